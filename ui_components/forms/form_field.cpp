/*
 * Makes the standard form fields by pairing each kind of box with its validator, content type and
 * keyboard. The field factories fill a data object and pass it to one of three Create functions,
 * which build the view and then call SetData. The hidden field takes neither path, having no
 * template and no data.
 */
#include "ui_components/forms/form_field.h"

#include "engine/core/game_object.h"
#include "ui/controllers/ui_factory.h"
#include "ui_components/forms/field_delegates.h"
#include "ui_components/forms/velmo_checkbox.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Components {
namespace {

using ContentType = Engine::UI::InputField::ContentType;
using KeyboardType = Engine::UI::InputField::KeyboardType;

}  // namespace

// The data must be complete at the call, as it is handed over here; the box has no parent until
// the caller gives it one.
ClassicVelmoTextBox& FormField::CreateClassicTextBox(const ClassicVelmoTextBoxData& data) {
  auto& box = UI::UIFactory::Create<ClassicVelmoTextBox>(nullptr);
  box.SetData(data);
  return box;
}

ClassicMultilineVelmoTextBox& FormField::CreateClassicMultilineTextBox(const ClassicMultilineVelmoTextBoxData& data) {
  auto& box = UI::UIFactory::Create<ClassicMultilineVelmoTextBox>(nullptr);
  box.SetData(data);
  return box;
}

ClassicVelmoCheckbox& FormField::CreateClassicCheckbox(const CheckboxData& data) {
  auto& box = UI::UIFactory::Create<ClassicVelmoCheckbox>(nullptr);
  box.SetData(data);
  return box;
}

ClassicVelmoTextBox& FormField::MailField(const std::string& titleLocKey, const std::string& defaultText,
                                          const std::string& regex) {
  // Each field gets its own validator, so a special pattern does not reach other mail fields. An
  // empty pattern keeps the validator's default.
  auto validator = std::make_shared<EmailFieldDelegate>();
  if (!regex.empty()) validator->SetMatchingRegex(regex);
  return CreateClassicTextBox(ClassicVelmoTextBoxData(titleLocKey, defaultText, "", validator,
                                                      ContentType::EmailAddress, KeyboardType::EmailAddress, 0));
}

ClassicVelmoTextBox& FormField::PasswordField(const std::string& titleLocKey) {
  ClassicVelmoTextBoxData data(titleLocKey, "", "", std::make_shared<PasswordFieldDelegate>(), ContentType::Password,
                               KeyboardType::Default, 0);
  // Set before the box is created, because SetData receives the data during that call.
  data.HasIcon = true;
  return CreateClassicTextBox(data);
}

ClassicVelmoTextBox& FormField::LinkedPasswordField(const std::string& titleLocKey, VelmoTextBox& linkedField) {
  ClassicVelmoTextBoxData data(titleLocKey, "", "", std::make_shared<ConfirmPasswordFieldDelegate>(),
                               ContentType::Password, KeyboardType::Default, 0);
  // The box itself is linked, not its text: the validator asks for its payload at each check, so
  // later edits of the first password count.
  data.LinkedTextBox = &linkedField;
  data.HasIcon = true;
  return CreateClassicTextBox(data);
}

ClassicVelmoTextBox& FormField::TextField(const std::string& titleLocKey, const std::string& defaultText) {
  return CreateClassicTextBox(ClassicVelmoTextBoxData(titleLocKey, defaultText, "",
                                                      std::make_shared<RequiredTextFieldDelegate>(), ContentType::Name,
                                                      KeyboardType::Default, 0));
}

// Shares the validator of TextField, so a blank text is refused here too.
ClassicMultilineVelmoTextBox& FormField::MultilineField(const std::string& titleLocKey, const std::string& defaultText) {
  return CreateClassicMultilineTextBox(ClassicMultilineVelmoTextBoxData(
      titleLocKey, defaultText, "", std::make_shared<RequiredTextFieldDelegate>(), ContentType::Standard));
}

ClassicVelmoCheckbox& FormField::CheckboxField(const std::string& titleLocKey) {
  return CreateClassicCheckbox(ClassicCheckboxData(titleLocKey, std::make_shared<CheckboxFieldDelegate>()));
}

HiddenField& FormField::CreateHiddenField() {
  auto& object = Engine::GameObject::Create("HiddenField", nullptr);
  // Built by hand, so the rect transform a template would bring is ensured here before the view is
  // added.
  Engine::UI::RequireRectTransform(object);
  return object.AddComponent<HiddenField>();
}

}  // namespace Velmo::Components
