/*
 * Builds the gem tab's vertical list from a template, sets up its layout and cell types, and
 * offers two resets. One returns the shown rows to their first gem, the other returns the list
 * itself to the top.
 */
#include "gem_collection/my_gems/my_gems_collection_view.h"

#include "engine/core/templates.h"
#include "gem_collection/my_gems/my_gems_gem_count_view_cell.h"
#include "gem_collection/my_gems/my_gems_gem_row.h"
#include "gem_collection/my_gems/my_gems_title_view_cell.h"
#include "ui/collection/collection_template.h"

namespace Velmo::Sparvo {
namespace {

// A clear touch area filling the screen that clips what it scrolls vertically.
const Engine::TemplateRegistration kTemplate("MyGemsCollectionView", [](Engine::GameObject& root) {
  const bool active = root.ActiveSelf();
  // The root is switched off while its parts are added, then given back the state it came with, so
  // an inactive root stays inactive.
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  UI::AddScrollingListParts(root);
  root.AddComponent<MyGemsCollectionView>();
  root.SetActive(active);
});

}  // namespace

void MyGemsCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
  if (auto* scroll = ScrollRect()) {
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
  }
  RegisterCellType<MyGemsTitleViewCell>();
  RegisterCellType<MyGemsCategoryCollectionViewCell>();
  RegisterCellType<MyGemsGemCountViewCell>();
  eventDelegate = this;
}

void MyGemsCollectionView::ResetVisiblePositions() {
  if (!dataSource) return;
  const int sections = dataSource->NumberOfSections(*this);
  // The last section holds the count and has no row, so with 4 sections only 0 to 2 are visited. A
  // null or different cell fails the cast and is skipped.
  for (int section = 0; section + 1 < sections; ++section)
    if (auto* row = dynamic_cast<MyGemsCategoryCollectionViewCell*>(VisibleCellAt(UI::IndexPath(section, 1))))
      row->FocusOnItemAt(UI::IndexPath(0, 0), 0, nullptr);
}

void MyGemsCollectionView::ResetScroll() {
  Content().SetAnchoredPosition({0, 0});
  UpdateCells();
}

}  // namespace Velmo::Sparvo
