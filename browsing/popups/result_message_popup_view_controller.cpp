/*
 * Presents one result message and runs the caller's action when its button is tapped. The
 * constructor installs the show and hide animations and names this object as its own transitioning
 * delegate; ViewDidLoad then creates the card and routes its button to OnButtonClick. The
 * animations move the main view's frame, which carries the card with it, between a place below the
 * screen and the middle.
 */
#include "browsing/popups/result_message_popup_view_controller.h"

#include "engine/core/log.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {

// Lets the message decide on the cross: it appears exactly when ShouldAllowRetry holds, the same
// test that picks the button's "try again" label.
ResultMessagePopupViewController::ResultMessagePopupViewController(ResultMessage resultMessage, Engine::Color color,
                                                                   ButtonAction onButtonClicked)
    : ResultMessagePopupViewController(resultMessage, color, std::move(onButtonClicked),
                                       ResultMessageExtensions::ShouldAllowRetry(resultMessage)) {}

ResultMessagePopupViewController::ResultMessagePopupViewController(ResultMessage resultMessage, Engine::Color color,
                                                                   ButtonAction onButtonClicked, bool showCrossButton)
    : color(color), resultMessage(resultMessage), onButtonClicked(std::move(onButtonClicked)), showCrossButton(showCrossButton) {
  // Both animations capture this, so they must not be run after the controller is gone.
  showAnimation = [this](Callback callback) { ShowPopup(std::move(callback)); };
  hideAnimation = [this](Callback callback) { HidePopup(std::move(callback)); };
  transitioningDelegate = this;
}

void ResultMessagePopupViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  auto& view = UI::UIFactory::Create<ResultMessagePopupView>(nullptr);
  AddSubView(view);
  restoreResultView = &view;
  // The view gets a handler of this controller rather than the caller's action, so that the tap
  // also dismisses the popup.
  view.SetData(color, resultMessage, [this] { OnButtonClick(); });
  Engine::Debug::Log("[ResultMessagePopupViewController] shown: " + ResultMessageExtensions::LocalisationKey(resultMessage));
}

std::shared_ptr<UI::PresentationController> ResultMessagePopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(true, showCrossButton);
  return blur;
}

void ResultMessagePopupViewController::ShowPopup(Callback callback) {
  auto& frame = MainView().RectFrame();
  // The callback goes to the animation and is not called here, so whoever waits for the popup to
  // be shown depends on the animation reporting its end. OutBack overshoots the middle slightly
  // before settling.
  UI::UIAnimationExtension::CreateAnchorsAnimation(
      UI::UIAnimationExtension::GetWorldPositionFor(frame, UI::UIAnimationPosition::OffscreenBottom), frame,
      UI::UIAnimationExtension::GetWorldPositionFor(frame, UI::UIAnimationPosition::Middle), ShowAnimationDuration(),
      Engine::Ease::OutBack, std::move(callback));
}

void ResultMessagePopupViewController::HidePopup(Callback callback) {
  UI::UIAnimationExtension::AnimateAnchorTo(MainView().RectFrame(), UI::UIAnimationPosition::OffscreenBottom,
                                            HideAnimationDuration(), Engine::Ease::InBack, std::move(callback));
}

void ResultMessagePopupViewController::OnButtonClick() {
  // The action runs before the dismissal starts, so it finds the popup still presented. An empty
  // action leaves a button that just closes.
  if (onButtonClicked) onButtonClicked(resultMessage);
  Dismiss(true);
}

}  // namespace Velmo::Sparvo
