#pragma once
// The validators of the standard fields. Each reads the text as typed (not trimmed); error
// texts are the localised terms of their keys.
//   EmailFieldDelegate            blank: "no.empty.email"; no match of MatchingRegex (case
//                                 ignored): "no.looklike.email"
//   PasswordFieldDelegate         blank or 5 UTF-16 units or fewer: "error.password.must.be.longer"
//   ConfirmPasswordFieldDelegate  not equal to the linked box's payload: "error.not.like.first.password"
//   RequiredTextFieldDelegate     blank: "required.info"
//   CheckboxFieldDelegate         unticked while the data needs it ticked (no error text);
//                                 payload "True" or "False"
#include <string>

#include "ui_components/forms/form_field.h"

namespace Velmo::Components {

class VelmoCheckbox;

class TextFieldDelegate : public IFieldDelegate<VelmoTextBox> {
 public:
  // The text of the box's input.
  std::string GetPayload(VelmoTextBox& field) override;
};

class EmailFieldDelegate : public TextFieldDelegate {
 public:
  static constexpr const char* kDefaultRegex = "^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}$";
  const std::string& MatchingRegex() const { return matchingRegex_; }
  void SetMatchingRegex(std::string regex) { matchingRegex_ = std::move(regex); }
  // A pattern that does not compile is logged and matches nothing.
  bool Verify(VelmoTextBox& field, std::string& error) override;

 private:
  std::string matchingRegex_ = kDefaultRegex;
};

class PasswordFieldDelegate : public TextFieldDelegate {
 public:
  bool Verify(VelmoTextBox& field, std::string& error) override;
};

class ConfirmPasswordFieldDelegate : public TextFieldDelegate {
 public:
  bool Verify(VelmoTextBox& field, std::string& error) override;
};

class RequiredTextFieldDelegate : public TextFieldDelegate {
 public:
  bool Verify(VelmoTextBox& field, std::string& error) override;
};

class CheckboxFieldDelegate : public IFieldDelegate<VelmoCheckbox> {
 public:
  bool Verify(VelmoCheckbox& field, std::string& error) override;
  std::string GetPayload(VelmoCheckbox& field) override;
};

}  // namespace Velmo::Components
