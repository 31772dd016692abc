/*
 * Shows a message with a single button and reports back when the popup has gone. The constructor
 * stores the texts, colours and callback; once the main view loads, ViewDidLoad merges them with
 * the named parameter set and builds the card from the result. The controller is its own
 * transitioning delegate, which is how it supplies the blur behind the card. A click on the button
 * starts the dismissal, and the end of that runs the callback.
 */
#include "ui_components/popups/message_popup_controller.h"

#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_background_view.h"

namespace Velmo::Components {

void ParamControllerMessagePopup::Read(const Engine::AssetReader& r) {
  ReadParamController(r);
  r.GetName("MessagePopupViewTemplate", MessagePopupViewTemplate, "template");
  r.GetReference("ParamViewMessagePopup", ParamViewMessagePopup);
  // Has to come after every read, since it objects to keys nobody has asked for; a new field must
  // be read above it.
  r.RejectUnread();
}

MessagePopupController::MessagePopupController(const std::string& paramControllerName,
                                               std::optional<std::string> messageTitle,
                                               std::optional<std::string> messageText,
                                               std::optional<std::string> buttonText,
                                               std::optional<Engine::Color> colorOverride,
                                               std::optional<Engine::Color> buttonTextColorOverride,
                                               std::function<void()> onCloseAnimationComplete)
    : ControllerT(paramControllerName),
      _messageTitle(std::move(messageTitle)),
      _messageText(std::move(messageText)),
      _buttonText(std::move(buttonText)),
      _onCloseAnimationComplete(std::move(onCloseAnimationComplete)),
      _colorOverride(colorOverride),
      _buttonTextColorOverride(buttonTextColorOverride) {
  // Without this the PresentationController override below would not be asked for the blur.
  transitioningDelegate = this;
}

std::shared_ptr<UI::PresentationController> MessagePopupController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(false, false);
  return blur;
}

void MessagePopupController::ViewDidLoad() {
  ControllerT::ViewDidLoad();
  // The main view's own background would cover the blur.
  MainView().SetBackgroundActive(false);
  const ParamControllerMessagePopup& params = *Params();
  const auto textParams = [&](const std::optional<std::string>& text) {
    auto dynamic = std::make_shared<DynamicParamsTextView>();
    dynamic->Text = text;
    dynamic->Color = _colorOverride;
    return dynamic;
  };
  auto buttonParams = std::make_shared<VelmoButtonT::DynamicParamVelmoButtonT>();
  buttonParams->ButtonText = _buttonText;
  // Top and bottom get the same override, so an overridden button loses its gradient and turns one
  // flat colour. Without an override both stay unset.
  buttonParams->TopColor = _colorOverride;
  buttonParams->BottomColor = _colorOverride;
  buttonParams->TextColor = _buttonTextColorOverride;
  const auto& viewParams = params.ParamViewMessagePopup;
  MessagePopupView& view = MessagePopupView::CreateInstance<MessagePopupView>(
      params.MessagePopupViewTemplate, viewParams, this, [&](UI::UIView& instance) {
        auto& popup = static_cast<MessagePopupView&>(instance);
        TextView::SetupSubInstance(*popup._title, viewParams->TitleParams, textParams(_messageTitle), this);
        TextView::SetupSubInstance(*popup._text, viewParams->TextParams, textParams(_messageText), this);
        VelmoButtonT::SetupSubInstance(*popup._button, viewParams->ButtonParams, buttonParams, this);
      });
  _messageView = &view;
  AddSubView(view);
}

void MessagePopupController::OnButtonClick(VelmoButtonT& /*button*/) {
  // The dismissal captures a copy of the callback and not the controller, so it can still run if
  // the controller is gone by the time the animation ends. An empty callback is allowed.
  std::function<void()> onClose = _onCloseAnimationComplete;
  Dismiss(true, [onClose] {
    if (onClose) onClose();
  });
}

}  // namespace Velmo::Components
