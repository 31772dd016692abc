/*
 * Collects fields under unique labels and runs verification, submission and clearing over them in
 * the order they were added. The form holds references without owning the fields, and each pass
 * goes through Fields(), which leaves out those destroyed since. It also makes itself each field's
 * delegate, through which PayloadChanged passes changes on to an optional action.
 */
#include "ui_components/forms/velmo_form.h"

#include <stdexcept>

namespace Velmo::Components {

VelmoForm::VelmoForm(SubmitAction submitAction, ErrorAction errorAction)
    : submitAction_(std::move(submitAction)), errorAction_(std::move(errorAction)) {}

// A field may outlive the form or have been given another delegate since, so only pointers to this
// form are cleared.
VelmoForm::~VelmoForm() {
  for (auto& [label, field] : fields_)
    if (FormField* f = field.Get(); f && f->Delegate == this) f->Delegate = nullptr;
}

std::vector<std::pair<std::string, FormField*>> VelmoForm::Fields() const {
  std::vector<std::pair<std::string, FormField*>> out;
  for (const auto& [label, field] : fields_)
    if (FormField* f = field.Get()) out.emplace_back(label, f);
  return out;
}

void VelmoForm::AddField(FormField& field, const std::string& label) {
  // Checked before anything is changed, so a throw leaves both the form and the field as they
  // were.
  for (const auto& entry : fields_)
    if (entry.first == label) throw std::invalid_argument("VelmoForm: a field is already labelled '" + label + "'");
  field.Delegate = this;
  fields_.emplace_back(label, Engine::Ref<FormField>(&field));
}

bool VelmoForm::Submit(UI::VelmoButton* velmoButton) {
  std::vector<ErrorField> errors;
  // Goes on after a failure so that every invalid field shows its error at once.
  for (auto& [label, field] : Fields()) {
    std::string error;
    if (!field->Verify(error, false)) errors.push_back({field, error});
  }
  if (!errors.empty()) {
    if (errorAction_) errorAction_(errors);
    return false;
  }
  Payload payload;
  // Payloads are read only once all fields have passed. The result is true even when no submit
  // action is set.
  for (auto& [label, field] : Fields()) payload.emplace_back(label, std::any(field->GetPayload()));
  if (submitAction_) submitAction_(payload, velmoButton);
  return true;
}

bool VelmoForm::Verify(bool silent) {
  std::string error;
  return Verify(error, silent);
}

// On failure `error` keeps the first failing field's text, and the fields after it are not
// verified.
bool VelmoForm::Verify(std::string& error, bool silent) {
  for (auto& [label, field] : Fields()) {
    if (!field->Verify(error, silent)) return false;
  }
  error.clear();
  return true;
}

void VelmoForm::Clear() {
  for (auto& [label, field] : Fields()) field->Clear();
}

void VelmoForm::PayloadChanged() {
  if (onPayloadChangeAction_) onPayloadChangeAction_();
}

// A matching entry that doesn't hold a std::string is passed over, which gives "" unless a later
// one fits.
std::string PayloadText(const VelmoForm::Payload& payload, const std::string& label) {
  for (const auto& [key, value] : payload)
    if (key == label) {
      if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    }
  return {};
}

}  // namespace Velmo::Components
