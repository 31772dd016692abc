/*
 * Builds and fills the list of tip cards. Two static registrations supply the templates for the
 * list and its cell, and the cell template wires the picture and caption references that SetData
 * and SetLayout work on. SetData gives a cell its content, while SetLayout derives the caption's
 * box and largest font size from the picture's height.
 */
#include "shell/popups/tips_popup_collection_view.h"

#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/collection/collection_template.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/layout/extensions.h"
#include "ui/theming/theme_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;
using Cell = TipsPopupCollectionViewCell;

const Engine::TemplateRegistration kListTemplate("TipsPopupCollectionView", [](Engine::GameObject& root) {
  Engine::UI::RequireRectTransform(root).SetSizeDelta({320, 480});
  UI::AddScrollingListParts(root);
  root.AddComponent<TipsPopupCollectionView>();
});

// The cell's top-left corner is its anchor; Picture > Caption.
const Engine::TemplateRegistration kCellTemplate("TipsPopupCollectionViewCell", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({320, 160});
  auto& cell = root.AddComponent<Cell>();
  auto& picture = Stretched(root.GetTransform(), "Picture");
  auto& image = picture.GetGameObject().AddComponent<Engine::UI::RawImage>();
  // The picture takes no raycasts, so it does not catch touches meant for what lies behind it.
  image.SetRaycastTarget(false);
  // As a child of the picture, the caption is placed relative to the inset picture and not to the
  // whole cell.
  auto& caption = Child(picture, "Caption");
  auto& label = AddLabel(caption.GetGameObject(), 20, Engine::Color::White());
  label.SetEnableWordWrapping(true);
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(10);
  cell.background = &image;
  cell.text = &label;
});

}  // namespace

// Each part is filled only if its reference is set, so a cell with just one of them still shows
// it; SetLayout needs both.
void TipsPopupCollectionViewCell::SetData(const TipsData& tip) {
  if (text) {
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*text, tip.TitleLocKey);
    Loc::LocalisationPackageExtensions::SetFontStyle(*text, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  }
  if (background) background->SetTexture(UI::ThemeAssets::LoadTexture(tip.ImageName));
}

void TipsPopupCollectionViewCell::SetLayout() {
  if (!background || !text) return;
  UI::RectFrame& picture = background->GetRectTransform();
  Extensions::SetFullScreen(picture);
  picture.SetOffsetMin({kPictureInset, kPictureInset / 2});
  picture.SetOffsetMax({-kPictureInset, -kPictureInset / 2});
  // Read after the offsets are applied, since the caption depends on the inset height. A 320 x 160
  // item gives a 296 x 148 picture, a caption 272 wide and 44.4 high, and a largest font size of
  // about 20.
  const float height = Extensions::Height(picture);
  UI::RectFrame& caption = text->GetRectTransform();
  caption.SetAnchorMin({0, 0});
  caption.SetAnchorMax({1, 0});
  caption.SetPivot({0.5f, 0});
  // The anchors span the picture's width, so the negative width narrows the caption by one inset
  // on each side.
  caption.SetSizeDelta({-2 * kPictureInset, height * kCaptionBand});
  caption.SetAnchoredPosition({0, 0});
  text->SetFontSizeMax(height * kCaptionBand * 0.45f);
}

void TipsPopupCollectionView::Init() {
  UICollectionView::Init();
  // The layout refers back to this view, which owns it.
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
  RegisterCellType<TipsPopupCollectionViewCell>();
}

}  // namespace Velmo::Sparvo
