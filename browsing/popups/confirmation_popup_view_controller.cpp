/*
 * Presents the confirmation card and passes the player's choice to the awaiter. The constructor
 * keeps the texts and colours until ViewDidLoad hands them to the view, and names this object as
 * the view's delegate, so button taps arrive at Cancel and Validate. Both the show and the hide
 * animation go through Fade, which changes the opacity of the card alone.
 */
#include "browsing/popups/confirmation_popup_view_controller.h"

#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {

ConfirmationPopupViewController::ConfirmationPopupViewController(UI::IValidationAwaiter& validationAwaiter,
                                                                 ConfirmationData data, Engine::Color textColor,
                                                                 Engine::Color topColor, Engine::Color botColor)
    : validationAwaiter(validationAwaiter), data(std::move(data)), textColor(textColor), topColor(topColor), botColor(botColor) {
  transitioningDelegate = this;
  // The base class runs these as its transitions; they capture this object, so they must not be
  // called after it is gone.
  showAnimation = [this](Callback callback) { FadeInShowAnimation(std::move(callback)); };
  hideAnimation = [this](Callback callback) { FadeOutHideAnimation(std::move(callback)); };
}

std::shared_ptr<UI::PresentationController> ConfirmationPopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(false, false);
  return blur;
}

void ConfirmationPopupViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  auto& view = UI::UIFactory::Create<ConfirmationPopupView>(nullptr);
  view.SetBackgroundActive(false);  // the blur shows around the card
  view.validationDelegate = this;
  view.SetData(data, textColor, topColor, botColor);
  AddSubView(view);
  choiceView = &view;
}

void ConfirmationPopupViewController::Cancel() { validationAwaiter.OnAnswer(*this, false); }

void ConfirmationPopupViewController::Validate() { validationAwaiter.OnAnswer(*this, true); }

void ConfirmationPopupViewController::FadeInShowAnimation(Callback callback) { Fade(1, ShowAnimationDuration(), std::move(callback)); }

void ConfirmationPopupViewController::FadeOutHideAnimation(Callback callback) { Fade(0, HideAnimationDuration(), std::move(callback)); }

void ConfirmationPopupViewController::Fade(float to, float duration, Callback callback) {
  // The callback still runs when there is no card to fade, so whoever waits for the animation is
  // not left hanging.
  if (!choiceView) {
    if (callback) callback();
    return;
  }
  Engine::UI::CanvasGroup& group = choiceView->CanvasGroup();
  // A fade-in starts from fully transparent; a fade-out starts from the current opacity, so it
  // does not jump if the card was still appearing.
  if (to > 0) group.SetAlpha(0);
  // The link ties the tween to the card's object, so it does not go on fading a destroyed card.
  Engine::DOFade(group, to, duration).SetLink(choiceView->GetGameObject()).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

}  // namespace Velmo::Sparvo
