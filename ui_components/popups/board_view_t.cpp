/*
 * Reads a popup board's settings from its asset and applies them to the board's background, inner
 * container and close cross. Layout goes in two halves around the children's own layout: the first
 * sizes the inner container from the safe-area container, the second can shrink or grow it to the
 * content's final height. SizeToSafeArea has to run before the first half, which measures the
 * container. Build creates the object tree and stores the references that the other functions
 * dereference, so it comes before all of them.
 */
#include "ui_components/popups/board_view_t.h"

#include "foundation/device/device_utility.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {

using UI::Extensions;
using Utility::DeviceUtility;

// RejectUnread has to come last, once every known field has been read. A derived parameter type
// can call ReadBoardView, read its own fields and only then reject the rest.
void ParamViewBoardViewT::Read(const Engine::AssetReader& r) {
  ReadBoardView(r);
  r.RejectUnread();
}

void ParamViewBoardViewT::ReadBoardView(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("UseBlurView", UseBlurView);
  r.Get("HasCrossClose", HasCrossClose);
  r.Get("CrossSize", CrossSize);
  r.Get("CrossTopLeftMargin", CrossTopLeftMargin);
  Assets::GetSprite(r, "CrossSprite", CrossSprite);
  r.Get("CrossColor", CrossColor);
  Assets::GetSprite(r, "SpriteBackground", SpriteBackground);
  r.Get("ColorBackgroundSprite", ColorBackgroundSprite);
  r.Get("AdaptToContentHeight", AdaptToContentHeight);
  Assets::Get(r, "InnerContainerMargin", InnerContainerMargin);
  Assets::Get(r, "ConstrainedInnerWidth", ConstrainedInnerWidth);
  Assets::Get(r, "ConstrainedInnerHeight", ConstrainedInnerHeight);
}

void BoardViewParts::InitBackground(const ParamViewBoardViewT& p) {
  // Without a sprite the image keeps the one it has, while the colour is applied either way.
  if (p.SpriteBackground) _ImageBackground->SetSprite(p.SpriteBackground);
  _ImageBackground->SetColor(p.ColorBackgroundSprite);
}

void BoardViewParts::InitCross(const ParamViewBoardViewT& p, std::function<void()> onClose) {
  _closeButtonImage->SetSprite(p.CrossSprite);
  _closeButtonImage->SetColor(p.CrossColor);
  // The handler is added to those already on the button, so a second call would make one click
  // close twice.
  _closeButton->OnClick += std::move(onClose);
  // Hides the cross as a whole object, so its image and button go together.
  _closeButtonRt->GetGameObject().SetActive(p.HasCrossClose);
}

// Fits the container to the safe area and keeps the vertical insets for the accessors. With insets
// of 44 at the top and 34 at the bottom, the container starts 44 below the top and the accessors
// return 44 and 34.
void BoardViewParts::SizeToSafeArea() {
  const Engine::Rect safe = DeviceUtility::SafeAreaRect();
  const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
  Extensions::SetSize(*_container, safe.width, safe.height);
  Extensions::MoveToTopMargin(*_container, inset.top);
  Extensions::MoveToLeftMargin(*_container, inset.left);
  _safeAreaTopMargin = inset.top;
  _safeAreaBottomMargin = inset.bottom;
}

void BoardViewParts::LayOutBeforeChildren(const ParamViewBoardViewT& p) {
  const Engine::Vector2 container = Extensions::Size(*_container);
  Extensions::SetSize(*_innerContainer,
                      p.ConstrainedInnerWidth.GetSize(p.InnerContainerMargin.GetPaddedWidth(container.x)),
                      p.ConstrainedInnerHeight.GetSize(p.InnerContainerMargin.GetPaddedHeight(container.y)));
  p.InnerContainerMargin.ApplyPaddingToAnchoredPosition(*_innerContainer);
  // The content rectangle first gets the inner container's height, so that the children have a
  // definite height to lay out in. LayOutAfterChildren then copies the height back the other way.
  if (p.AdaptToContentHeight && _viewRtForAdaptToContentHeight) {
    Extensions::SetHeight(*_viewRtForAdaptToContentHeight, Extensions::Height(*_innerContainer));
    Extensions::MoveToTopMargin(*_viewRtForAdaptToContentHeight, 0);
  }
  Extensions::SetSize(*_closeButtonRt, p.CrossSize);
  _closeButton->SetMinimumTouchSize(_closeButton->MinimumTouchSize());
  const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
  // With the default margin of 33 and a top inset of 44, the cross lies 77 below the top edge.
  Extensions::MoveToTopMargin(*_closeButtonRt, p.CrossTopLeftMargin.y + inset.top);
  Extensions::MoveToLeftMargin(*_closeButtonRt, p.CrossTopLeftMargin.x + inset.left);
}

// Takes over the height the children's layout left on the content rectangle: if an inner container
// of 400 holds content that ended at 250, it becomes 250. The padding offset is then applied again
// for the new size. Without the option or a content rectangle, the first half's result stands.
void BoardViewParts::LayOutAfterChildren(const ParamViewBoardViewT& p) {
  if (!p.AdaptToContentHeight || !_viewRtForAdaptToContentHeight) return;
  Extensions::SetHeight(*_innerContainer, Extensions::Height(*_viewRtForAdaptToContentHeight));
  Extensions::MoveToTopMargin(*_viewRtForAdaptToContentHeight, 0);
  p.InnerContainerMargin.ApplyPaddingToAnchoredPosition(*_innerContainer);
}

namespace BoardViewTemplates {

void Build(Engine::GameObject& root, BoardViewParts& view) {
  using namespace TemplateBuilding;
  auto& rect = Fill(Engine::UI::RequireRectTransform(root));
  // The sizes given here are only starting values: SizeToSafeArea, LayOutBeforeChildren and the
  // cross settings replace them.
  auto& container = At(rect, "Container", {0, 1}, {360, 640});
  container.SetPivot({0.5f, 0.5f});  // the inner container's padding offset is its local position
  auto& background = AddImage(container.GetGameObject(), nullptr, Engine::Color::White());
  background.SetRaycastTarget(true);  // the board takes the touches it does not pass on
  auto& inner = At(container, "InnerContainer", {0.5f, 0.5f}, {300, 400});
  // The cross lies in the root, measured from the screen's edges plus the safe-area insets.
  auto& cross = At(rect, "CloseButton", {0, 1}, {25, 25});
  auto& crossImage = AddImage(cross.GetGameObject(), nullptr, Engine::Color::White(), true);
  // The button is pressed through this image, so the image has to receive touches.
  crossImage.SetRaycastTarget(true);
  auto& button = cross.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&crossImage);
  view._container = &container;
  view._ImageBackground = &background;
  view._innerContainer = &inner;
  view._closeButtonRt = &cross;
  view._closeButton = &button;
  view._closeButtonImage = &crossImage;
}

}  // namespace BoardViewTemplates
}  // namespace Velmo::Components
