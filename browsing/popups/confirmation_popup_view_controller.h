#pragma once
// ConfirmationPopupViewController: asks the player to confirm a destructive action (restart a
// level, delete a creation). Only its two buttons answer, through the awaiter; the popup does
// not dismiss itself. It fades in and out over a blurred capture that taps do not dismiss.
#include <memory>

#include "browsing/popups/confirmation_popup_view.h"
#include "foundation/config/confirmation_data.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/controllers/validation_awaiter.h"

namespace Velmo::Sparvo {

class ConfirmationPopupViewController : public UI::UIViewController,
                                        public UI::TransitioningDelegate,
                                        public UI::IUIValidationDelegate {
 public:
  // Names the two uses; the controller does not read it.
  enum class ConfirmationType { Restart = 0, Delete = 1 };

  // The awaiter (the opener) must outlive the popup.
  ConfirmationPopupViewController(UI::IValidationAwaiter& validationAwaiter, ConfirmationData data, Engine::Color textColor,
                                  Engine::Color topColor, Engine::Color botColor);

  void ViewDidLoad() override;
  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;
  void Cancel() override;
  void Validate() override;

  ConfirmationPopupView* ChoiceView() const { return choiceView.Get(); }

 private:
  void FadeInShowAnimation(Callback callback);
  void FadeOutHideAnimation(Callback callback);
  void Fade(float to, float duration, Callback callback);

  UI::IValidationAwaiter& validationAwaiter;
  Engine::Ref<ConfirmationPopupView> choiceView;
  ConfirmationData data;
  Engine::Color textColor, topColor, botColor;
};

}  // namespace Velmo::Sparvo
