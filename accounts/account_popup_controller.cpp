/*
 * Gives a popup its backdrop and its slide in and out. The constructor makes the controller its
 * own transitioning delegate and installs the two animations as callbacks; PresentationController
 * builds the blur from the Backdrop settings. Both animations move AnimatedRect as the Motion says
 * and run the caller's callback on completion. Motion is read when an animation starts, so
 * SetShowFrom and SetHideTo affect the next one.
 */
#include "accounts/account_popup_controller.h"

#include "accounts/audio_event_ids.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/tween/tweening.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"

namespace Velmo::Connect {

using UI::UIAnimationExtension;

AccountPopupController::AccountPopupController(Motion motion, Backdrop backdrop)
    : motion_(std::move(motion)), backdrop_(backdrop) {
  SetSortingLayerName(kSortingLayer);
  transitioningDelegate = this;
  // AnimatedRect is looked up when these lambdas run, not here, so an override can return a view
  // made after construction.
  showAnimation = [this](Callback callback) { PopupShowAnimation(std::move(callback)); };
  hideAnimation = [this](Callback callback) { PopupHideAnimation(std::move(callback)); };
}

void AccountPopupController::ViewDidAppear() {
  UIViewController::ViewDidAppear();
  Engine::Debug::Log("[" + Engine::SimpleTypeName(typeid(*this)) + "] appeared" + AppearedDetail());
}

std::shared_ptr<UI::PresentationController> AccountPopupController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(backdrop_.dismissOnBackgroundTap, backdrop_.dismissOnIconTap);
  // Runs after the interactions are set, so an override can change them or add a click action.
  ConfigurePresentation(*blur);
  return blur;
}

void PresentOverTop(UI::UIViewController& controller, const std::shared_ptr<UI::UIViewController>& popup) {
  // Follows the chain to its end: if the controller presents A and A presents B, the popup goes on
  // B. With nothing presented it goes on the controller itself.
  std::shared_ptr<UI::UIViewController> over = controller.shared_from_this();
  while (auto presented = over->presentedViewController()) over = presented;
  over->Present(popup, true);
}

UI::RectFrame& AccountPopupController::AnimatedRect() { return MainView().RectFrame(); }

void AccountPopupController::PopupShowAnimation(Callback callback) {
  UI::RectFrame& rect = AnimatedRect();
  Engine::Tween move = motion_.showTo
                           ? UIAnimationExtension::AnimateAnchor(rect, motion_.showFrom, *motion_.showTo,
                                                                 motion_.showDuration, motion_.showEase)
                           : UIAnimationExtension::AnimateAnchorFrom(rect, motion_.showFrom, motion_.showDuration,
                                                                     motion_.showEase);
  Engine::Sequence sequence = Engine::Tweening::NewSequence().Append(move).SetLink(MainView().GetGameObject());
  if (!motion_.showId.empty()) sequence.SetId(motion_.showId);
  // The callback waits for the move to finish, and an empty one is skipped.
  sequence.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void AccountPopupController::PopupHideAnimation(Callback callback) {
  if (motion_.tickOnHide) AudioEventIds::PlayIfSet(AudioEventIds::Tick);
  Engine::Tween move = UIAnimationExtension::AnimateAnchorTo(AnimatedRect(), motion_.hideTo, motion_.hideDuration,
                                                             motion_.hideEase);
  Engine::Sequence sequence = Engine::Tweening::NewSequence().Append(move).SetLink(MainView().GetGameObject());
  if (!motion_.hideId.empty()) sequence.SetId(motion_.hideId);
  sequence.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

}  // namespace Velmo::Connect
