#pragma once
// VelmoForm: the fields of one screen under their labels (kept in the order they were added).
// Submit verifies every field with its error shown and hands either the payload table to the
// submit action or the failing fields to the error action; Verify stops at the first failing
// field. The form never logs its payload (passwords are in it).
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "ui_components/forms/form_field.h"

namespace Velmo::UI {
class VelmoButton;
}

namespace Velmo::Components {

class VelmoForm : public FormField::IFormFieldDelegate {
 public:
  struct ErrorField {
    FormField* Field = nullptr;
    std::string Error;  // localised; may be empty
  };
  // Label to payload, in the fields' order; the values are strings.
  using Payload = std::vector<std::pair<std::string, std::any>>;
  using SubmitAction = std::function<void(const Payload&, UI::VelmoButton*)>;
  using ErrorAction = std::function<void(const std::vector<ErrorField>&)>;

  VelmoForm(SubmitAction submitAction, ErrorAction errorAction);
  ~VelmoForm() override;
  VelmoForm(const VelmoForm&) = delete;
  VelmoForm& operator=(const VelmoForm&) = delete;

  // The fields that still exist, in order, with their labels.
  std::vector<std::pair<std::string, FormField*>> Fields() const;
  const SubmitAction& GetSubmitAction() const { return submitAction_; }
  void SetSubmitAction(SubmitAction action) { submitAction_ = std::move(action); }
  const ErrorAction& GetErrorAction() const { return errorAction_; }
  void SetErrorAction(ErrorAction action) { errorAction_ = std::move(action); }
  void SetOnPayloadChangeAction(std::function<void()> action) { onPayloadChangeAction_ = std::move(action); }

  // Throws std::invalid_argument for a label already in the form.
  void AddField(FormField& field, const std::string& label);
  bool Submit(UI::VelmoButton* velmoButton);
  bool Verify(bool silent);
  bool Verify(std::string& error, bool silent);
  void Clear();
  void PayloadChanged() override;

 private:
  SubmitAction submitAction_;
  ErrorAction errorAction_;
  std::function<void()> onPayloadChangeAction_;
  std::vector<std::pair<std::string, Engine::Ref<FormField>>> fields_;
};

// The payload's value under a label as text ("" when missing).
std::string PayloadText(const VelmoForm::Payload& payload, const std::string& label);

}  // namespace Velmo::Components
