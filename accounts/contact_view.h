#pragma once
// ContactView: the support form: a title, an e-mail field with a privacy note under it, a
// message field that fills the rest of the screen, and the send button, which looks disabled
// until the form is valid (a press on an invalid form shows the field errors and sends nothing).
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "accounts/account_screen_view.h"
#include "ui_components/forms/velmo_form.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Connect {

class ContactView : public AccountScreenView {
 public:
  struct ContactViewConfig {
    std::string TitleFont = "ScriptLargeOutline_Colored";
    std::string EmailTipsFont = "LinealLight";
    std::string SubmitButtonFont = "ScriptLarge";
  };
  static constexpr const char* kEmailPattern = "^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{1,}$";
  static constexpr float kButtonHeight = 50;

  Engine::Color enabledTopColor{0.447f, 0.851f, 0.592f, 1}, enabledBottomColor{0.243f, 0.643f, 0.388f, 1},
      enabledTextColor{1, 1, 1, 1};
  Engine::Color disabledTopColor{0.847f, 0.906f, 0.855f, 1}, disabledBottomColor{0.804f, 0.867f, 0.82f, 1},
      disabledTextColor{0.953f, 0.937f, 0.937f, 1};

  // Template parts.
  Engine::Ref<UI::RectFrame> ratio;
  Engine::Ref<UI::RectFrame> safeAreaContainer;
  Engine::Ref<UI::RectFrame> paddingContainer;
  Engine::Ref<UI::RectFrame> header;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> emailTips;
  Engine::Ref<Components::ClassicVelmoTextBox> emailField;
  Engine::Ref<Components::ClassicMultilineVelmoTextBox> descriptionField;
  Engine::Ref<UI::RectFrame> submitButtonContainer;
  Engine::Ref<UI::VelmoButton> submitButton;
  Engine::Ref<UI::RectFrame> submitShadow;

  ContactViewConfig config;
  Engine::Event<const Components::VelmoForm::Payload&, UI::VelmoButton*> OnPointerClickSubmitEvent;

  ContactView() : form(std::make_unique<Components::VelmoForm>(nullptr, nullptr)) {}
  Components::VelmoForm& Form() { return *form; }
  // Whether the button shows its enabled look.
  bool SubmitLooksEnabled() const { return submitEnabled; }

  void Init() override;
  void SetLayout() override;
  void UpdateSubmitButtonState();

 private:
  std::unique_ptr<Components::VelmoForm> form;
  bool submitEnabled = false;
};

}  // namespace Velmo::Connect
