#pragma once
// FormField: a view of a form that verifies itself, shows or clears its error and gives its
// value as a string (its payload). The validators (IFieldDelegate) decide what is valid;
// VelmoForm (velmo_form.h) becomes each field's Delegate when it is added, and hears of every
// change of a field's value through it.
//
// The factories make the standard fields from their templates, already given their data:
// MailField, PasswordField, LinkedPasswordField, TextField, MultilineField, CheckboxField and
// CreateHiddenField. Each text box is made without a parent; the caller places it.
#include <string>

#include "ui/controllers/ui_view.h"

namespace Velmo::Components {

class ClassicVelmoTextBox;
class ClassicMultilineVelmoTextBox;
class ClassicVelmoCheckbox;
class ClassicVelmoTextBoxData;
class ClassicMultilineVelmoTextBoxData;
class CheckboxData;
class VelmoTextBox;
class HiddenField;

// The validator of a field of type T.
template <class T>
class IFieldDelegate {
 public:
  virtual ~IFieldDelegate() = default;
  // Sets `error` (a localised text, "" when valid) and answers whether the field is valid.
  virtual bool Verify(T& field, std::string& error) = 0;
  virtual std::string GetPayload(T& field) = 0;
};

class FormField : public UI::UIView {
 public:
  class IFormFieldDelegate {
   public:
    virtual ~IFormFieldDelegate() = default;
    virtual void PayloadChanged() = 0;
  };

  // The form the field belongs to; null until it is added to one (the form clears it when it
  // goes first).
  IFormFieldDelegate* Delegate = nullptr;

  // Unless `silent`, the field shows the outcome (its error look, or its normal one).
  virtual bool Verify(std::string& error, bool silent) = 0;
  virtual std::string GetPayload() = 0;
  virtual void Clear() = 0;
  virtual void SetError(const std::string& error) = 0;

  bool Verify(bool silent) {
    std::string error;
    return Verify(error, silent);
  }

  // An e-mail box; `regex` replaces the validator's pattern unless it is empty.
  static ClassicVelmoTextBox& MailField(const std::string& titleLocKey, const std::string& defaultText,
                                        const std::string& regex = "");
  // A hidden password with the show/hide eye.
  static ClassicVelmoTextBox& PasswordField(const std::string& titleLocKey);
  // A password that must repeat the text of `linkedField`.
  static ClassicVelmoTextBox& LinkedPasswordField(const std::string& titleLocKey, VelmoTextBox& linkedField);
  static ClassicVelmoTextBox& TextField(const std::string& titleLocKey, const std::string& defaultText);
  static ClassicMultilineVelmoTextBox& MultilineField(const std::string& titleLocKey, const std::string& defaultText);
  static ClassicVelmoCheckbox& CheckboxField(const std::string& titleLocKey);
  // A value carried in the form without a view (made without a template).
  static HiddenField& CreateHiddenField();

  static ClassicVelmoTextBox& CreateClassicTextBox(const ClassicVelmoTextBoxData& data);
  static ClassicMultilineVelmoTextBox& CreateClassicMultilineTextBox(const ClassicMultilineVelmoTextBoxData& data);
  static ClassicVelmoCheckbox& CreateClassicCheckbox(const CheckboxData& data);

 protected:
  // Tells the form that the value changed.
  void NotifyPayloadChanged() {
    if (Delegate) Delegate->PayloadChanged();
  }
};

// A value a screen carries in its form without showing it: always valid, never in error.
class HiddenField : public FormField {
 public:
  std::string Payload;

  using FormField::Verify;
  bool Verify(std::string& error, bool) override {
    error.clear();
    return true;
  }
  std::string GetPayload() override { return Payload; }
  void Clear() override {}
  void SetError(const std::string&) override {}
};

}  // namespace Velmo::Components
