/*
 * Sets up a vertically scrolling list and the text cell that can close it. The templates build the
 * objects, and each class's Init then adds behaviour: the list gets its flow layout and its two
 * cell types, the text cell its font and wording. Colour is left to SetColor, because it depends
 * on the category shown and not on the cell.
 */
#include "browsing/library/category_grid_collection_view.h"

#include "browsing/cells/sparvo_view_cell.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;

// A clear touch area that clips and scrolls its content vertically.
const Engine::TemplateRegistration kGrid("CategoryGridCollectionView", [](Engine::GameObject& root) {
  // Keeps the half-built list inactive until its scroll directions are set; the former state
  // returns at the end.
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  Engine::UI::RequireRectTransform(root).SetSizeDelta({400, 800});
  root.AddComponent<Engine::UI::Image>().SetColor({1, 1, 1, 0});
  root.AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = root.AddComponent<UI::VelmoScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);
  root.AddComponent<CategoryGridCollectionView>();
  root.SetActive(active);
});

const Engine::TemplateRegistration kComingSoon("BottomGridComingSoonViewCell", [](Engine::GameObject& root) {
  // The height comes from the class constant, so code that sizes this cell can use the same
  // number.
  Engine::UI::RequireRectTransform(root).SetSizeDelta({400, BottomGridComingSoonViewCell::Height});
  auto& cell = root.AddComponent<BottomGridComingSoonViewCell>();
  cell.text = &TB::AddLabel(TB::Stretched(root.GetTransform(), "Text").GetGameObject(), 26, Engine::Color::Black());
});

}  // namespace

void CategoryGridCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
  SetBackgroundActive(true);
  // Both types are registered up front, so the data source can mix artwork cells with the closing
  // line.
  RegisterCellType<SparvoViewCell>();
  RegisterCellType<BottomGridComingSoonViewCell>();
}

void BottomGridComingSoonViewCell::Init() {
  UICollectionViewCell::Init();
  // A cell without a label is tolerated here and in SetColor; it simply shows no text.
  if (!text) return;
  Loc::LocalisationPackageExtensions::SetFontStyle(*text, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  // The wording is the same for each category, so it is set once here.
  Loc::LocalisationPackageExtensions::SetLocalizedContent(*text, "sparvo.matchcollection.comingsoon");
}

void BottomGridComingSoonViewCell::SetColor(Engine::Color color) {
  if (text) text->SetColor(color);
}

}  // namespace Velmo::Sparvo
