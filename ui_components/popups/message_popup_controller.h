#pragma once
// MessagePopupController: the one-button message popup: a card with an optional title, a
// message and a styled button over a blurred capture of the screen. Only its button closes it
// (the blur and its cross do nothing); the callback runs once the hide animation is over.
// Texts come already localised; a null text falls back to the parameter set's key. The colour
// override tints the title, the message and the button's pill; the label has its own override.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controllers/presentation_controller.h"
#include "ui/typed_views/controller_t.h"
#include "ui/typed_views/param_controller.h"
#include "ui_components/popups/message_popup_view.h"

namespace Velmo::Components {

class ParamControllerMessagePopup : public UI::ParamController {
 public:
  std::string MessagePopupViewTemplate = "MessagePopupView";
  std::shared_ptr<Components::ParamViewMessagePopup> ParamViewMessagePopup;
  void Read(const Engine::AssetReader& r) override;
};

class MessagePopupController : public UI::ControllerT<ParamControllerMessagePopup>,
                               public UI::TransitioningDelegate,
                               public MessagePopupView::IMessagePopupViewEvents,
                               public TextView::ITextViewEvents,
                               public VelmoButtonT::IVelmoButtonTEvents {
 public:
  // KeyNotFoundError when the bank has no parameter set of that name.
  MessagePopupController(const std::string& paramControllerName, std::optional<std::string> messageTitle,
                         std::optional<std::string> messageText, std::optional<std::string> buttonText,
                         std::optional<Engine::Color> colorOverride, std::optional<Engine::Color> buttonTextColorOverride,
                         std::function<void()> onCloseAnimationComplete);

  MessagePopupView* View() const { return _messageView.Get(); }

  void ViewDidLoad() override;
  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;
  void OnButtonClick(VelmoButtonT& button) override;

 private:
  Engine::Ref<MessagePopupView> _messageView;
  std::optional<std::string> _messageTitle;
  std::optional<std::string> _messageText;
  std::optional<std::string> _buttonText;
  std::function<void()> _onCloseAnimationComplete;
  std::optional<Engine::Color> _colorOverride;
  std::optional<Engine::Color> _buttonTextColorOverride;
};

}  // namespace Velmo::Components
