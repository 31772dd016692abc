#pragma once
// ResultMessagePopupViewController: shows a ResultMessage in a card that rises from the bottom
// of the screen over a blurred capture. A tap on the blur dismisses it; the close cross does so
// only when showCrossButton (by default: when a retry makes sense). The button calls
// onButtonClicked with the message, then dismisses; the other ways out do not call it.
#include <functional>
#include <memory>

#include "browsing/launcher/result_message.h"
#include "browsing/popups/result_message_popup_view.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class ResultMessagePopupViewController : public UI::UIViewController, public UI::TransitioningDelegate {
 public:
  using ButtonAction = std::function<void(ResultMessage)>;

  ResultMessagePopupViewController(ResultMessage resultMessage, Engine::Color color, ButtonAction onButtonClicked);
  ResultMessagePopupViewController(ResultMessage resultMessage, Engine::Color color, ButtonAction onButtonClicked,
                                   bool showCrossButton);

  float ShowAnimationDuration() override { return 0.4f; }
  float HideAnimationDuration() override { return 0.3f; }
  void ViewDidLoad() override;
  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  ResultMessagePopupView* View() const { return restoreResultView.Get(); }
  bool ShowsCrossButton() const { return showCrossButton; }

 private:
  void ShowPopup(Callback callback);
  void HidePopup(Callback callback);
  void OnButtonClick();

  Engine::Ref<ResultMessagePopupView> restoreResultView;
  Engine::Color color;
  ResultMessage resultMessage;
  ButtonAction onButtonClicked;
  bool showCrossButton;
};

}  // namespace Velmo::Sparvo
