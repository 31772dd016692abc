/*
 * Provides a horizontal carousel of special gem cards and registers the template that builds it.
 * The template makes a strip 150 high with the scrolling parts and the view; Init then gives the
 * view its layout, snapping and cell type.
 */
#include "gem_collection/my_gems/my_gems_special_gem_collection_view.h"

#include <stdexcept>

#include "engine/core/templates.h"
#include "engine/ui/rect_mask_2d.h"
#include "gem_collection/my_gems/my_gems_special_gem_cell.h"
#include "ui/collection/collection_template.h"

namespace Velmo::Sparvo {
namespace {

// A clear strip across the screen, hung from the top; its cards are not clipped.
const Engine::TemplateRegistration kTemplate("MyGemsSpecialGemCollectionView", [](Engine::GameObject& root) {
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 150});
  UI::AddScrollingListParts(root);
  root.AddComponent<MyGemsSpecialGemCollectionView>();
  root.SetActive(active);
});

}  // namespace

void MyGemsSpecialGemCollectionView::Init() {
  UICollectionView::Init();
  // SetPadding and SetLineSpacing write into the current layout, so they must be called after this
  // replacement or their values are lost.
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Horizontal);
  SetSnapMode(Mode::SnappingCenter);
  if (auto* mask = Mask()) mask->SetEnabled(false);
  // Registered here so that the list can make cells of this type.
  RegisterCellType<MyGemsSpecialGemCollectionViewCell>();
  eventDelegate = this;
}

void MyGemsSpecialGemCollectionView::DidScrollToPageAt(int /*page*/) {
  throw std::logic_error("MyGemsSpecialGemCollectionView.DidScrollToPageAt is not implemented");
}

}  // namespace Velmo::Sparvo
