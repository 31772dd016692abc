/*
 * Presents the card described by a record and turns its clicks and background taps into one of two
 * delegate calls. The controller is its own transitioning delegate: it supplies the blur behind
 * the card and the slide animations, while ViewDidLoad creates the view and fills it. The record
 * decides both the card's content and which background taps count, so it is stored at construction
 * and not changed afterwards.
 */
#include "browsing/library/popups/duzorozu_popup_view_controller.h"

#include "engine/core/log.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {

DuzorozuPopupViewController::DuzorozuPopupViewController(DuzorozuPopupData value) : data(std::move(value)) {
  SetSortingLayerName(SortingLayer);
  transitioningDelegate = this;
  showAnimation = [this](Callback callback) { ShowPopup(std::move(callback)); };
  hideAnimation = [this](Callback callback) { HidePopup(std::move(callback)); };
}

DuzorozuPopupData DuzorozuPopupViewController::PresentationData(const std::string& mainColor, const std::string& topColor,
                                                                const std::string& bottomColor) {
  // ButtonRefuseKey stays empty, so HasRefuseButton is false; PresentationController relies on
  // that to let the background decline.
  DuzorozuPopupData data;
  data.Title = "sparvo.matchcollection.popup.title";
  data.TitleColor = mainColor;
  data.Subtitle = "sparvo.matchcollection.popup.description";
  data.SubtitleColor = "#5F5F5F";
  data.ButtonAcceptKey = "sparvo.matchcollection.popup.button";
  data.ButtonAcceptTopColor = topColor;
  data.ButtonAcceptBottomColor = bottomColor;
  data.ClickableBackground = true;
  data.ClickableCross = true;
  return data;
}

void DuzorozuPopupViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  // Made under the main view: its canvas is a nested one from the start.
  auto& view = UI::UIFactory::Create<DuzorozuPopupView>(&MainView().RectFrame());
  view.OnButtonAcceptClickAction = [this] { OnButtonAcceptClickAction(); };
  view.OnButtonRefuseClickAction = [this] { OnButtonDeclineClickAction(); };
  view.SetData(data);
  AddSubView(view);
  duzorozuPopupView = &view;
  if (view.canvas && MainViewCanvas()) {
    // The nested canvas needs its own sorting switched on before it can be ordered relative to the
    // main view's canvas.
    view.canvas->SetOverrideSorting(true);
    UI::CanvasExtensions::DisplayOver(*view.canvas, *MainViewCanvas(), ViewSortingOffset);
  }
}

std::shared_ptr<UI::PresentationController> DuzorozuPopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  const bool refuse = data.HasRefuseButton();
  // A refuse button overrides ClickableBackground: with both present the first argument is false,
  // and the user has to answer through a button or the cross.
  blur->SetBackgroundInteractions(data.ClickableBackground && !refuse, data.ClickableCross);
  if (!refuse) {
    // The weak pointer keeps the click action from prolonging the controller's life. Locking it
    // holds the controller for the whole call, which matters because declining may dismiss the
    // popup.
    std::weak_ptr<UI::UIViewController> weak = weak_from_this();
    blur->SetClickAction([weak] {
      if (auto self = std::static_pointer_cast<DuzorozuPopupViewController>(weak.lock())) self->OnButtonDeclineClickAction();
    });
  }
  return blur;
}

void DuzorozuPopupViewController::OnButtonAcceptClickAction() {
  if (LogicDeleguate) return LogicDeleguate->OnSuccess();
  OnMissingLogicDeleguate();
}

void DuzorozuPopupViewController::OnButtonDeclineClickAction() {
  if (LogicDeleguate) return LogicDeleguate->OnDecline();
  OnMissingLogicDeleguate();
}

void DuzorozuPopupViewController::OnMissingLogicDeleguate() {
  Dismiss(true);
  Engine::Debug::LogWarning("This DuzorozuPopupViewController has no LogicDeleguate set, it will be dismissed by default");
}

void DuzorozuPopupViewController::ShowPopup(Callback callback) {
  // With no view there is nothing to animate, but the callback still has to run so that whoever
  // waits for the end of the transition can go on. An empty callback is accepted.
  if (!duzorozuPopupView) return callback ? callback() : void();
  auto& frame = duzorozuPopupView->RectFrame();
  // Slides from below the screen to the middle; OutBack goes slightly past the target and then
  // settles.
  UI::UIAnimationExtension::CreateAnchorsAnimation(
      UI::UIAnimationExtension::GetWorldPositionFor(frame, UI::UIAnimationPosition::OffscreenBottom), frame,
      UI::UIAnimationExtension::GetWorldPositionFor(frame, UI::UIAnimationPosition::Middle), ShowAnimationDuration(),
      Engine::Ease::OutBack, std::move(callback));
}

void DuzorozuPopupViewController::HidePopup(Callback callback) {
  if (!duzorozuPopupView) return callback ? callback() : void();
  // Takes only a target, unlike the show animation, which is also given a start position. InBack
  // draws back a little before the card leaves.
  UI::UIAnimationExtension::AnimateAnchorTo(duzorozuPopupView->RectFrame(), UI::UIAnimationPosition::OffscreenBottom,
                                            HideAnimationDuration(), Engine::Ease::InBack, std::move(callback));
}

}  // namespace Velmo::Sparvo
