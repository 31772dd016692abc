/*
 * Checks the contents of text boxes and checkboxes and turns them into payload strings. Each
 * Verify clears the error first, so that no message from an earlier check outlives a pass, then
 * judges the field's present state. The text validators inherit one GetPayload, so the text they
 * check is the text handed on.
 */
#include "ui_components/forms/field_delegates.h"

#include <regex>

#include "engine/core/log.h"
#include "engine/core/utf16.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui_components/forms/velmo_checkbox.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Components {
namespace {

std::string Term(const char* key) { return Loc::LocalisationPackageExtensions::Localized(key); }

}  // namespace

std::string TextFieldDelegate::GetPayload(VelmoTextBox& field) { return field.Input().Text(); }

bool EmailFieldDelegate::Verify(VelmoTextBox& field, std::string& error) {
  error.clear();
  const std::string& text = field.Input().Text();
  if (Engine::Utf16::IsNullOrWhiteSpace(text)) {
    error = Term("no.empty.email");
    return false;
  }
  bool matches = false;
  try {
    // The whole text must match, even if a pattern has no anchors. It is compiled at each check,
    // so a new pattern applies from the next one.
    matches = std::regex_match(text, std::regex(matchingRegex_, std::regex::ECMAScript | std::regex::icase));
  } catch (const std::regex_error& e) {
    Engine::Debug::LogError("[EmailFieldDelegate] The pattern '" + matchingRegex_ + "' does not compile: " + e.what());
  }
  if (!matches) error = Term("no.looklike.email");
  return matches;
}

bool PasswordFieldDelegate::Verify(VelmoTextBox& field, std::string& error) {
  error.clear();
  const std::string& text = field.Input().Text();
  // "abcde" fails and "abcdef" passes; six spaces fail as blank.
  if (!Engine::Utf16::IsNullOrWhiteSpace(text) && Engine::Utf16::Length(text) > 5) return true;
  error = Term("error.password.must.be.longer");
  return false;
}

bool ConfirmPasswordFieldDelegate::Verify(VelmoTextBox& field, std::string& error) {
  error.clear();
  // Without data or a linked box the first password counts as empty, so only an empty text passes.
  VelmoTextBox* linked = field.Data() ? field.Data()->LinkedTextBox.Get() : nullptr;
  const std::string first = linked ? linked->GetPayload() : std::string();
  if (field.Input().Text() == first) return true;
  error = Term("error.not.like.first.password");
  return false;
}

bool RequiredTextFieldDelegate::Verify(VelmoTextBox& field, std::string& error) {
  error.clear();
  if (!Engine::Utf16::IsNullOrWhiteSpace(field.Input().Text())) return true;
  error = Term("required.info");
  return false;
}

bool CheckboxFieldDelegate::Verify(VelmoCheckbox& field, std::string& error) {
  error.clear();
  // Fails without a message, so callers must go by the result.
  return !(field.Data() && field.Data()->NeedToBeChecked && !field.Checked());
}

std::string CheckboxFieldDelegate::GetPayload(VelmoCheckbox& field) { return field.Checked() ? "True" : "False"; }

}  // namespace Velmo::Components
