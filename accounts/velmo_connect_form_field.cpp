/*
 * Fills in the look of the newsletter opt-out box and has the shared form-field factory create it.
 */
#include "accounts/velmo_connect_form_field.h"

#include <memory>

#include "foundation/util/color_extensions.h"
#include "ui_components/forms/field_delegates.h"

namespace Velmo::Connect {

Components::ClassicVelmoCheckbox& VelmoConnectFormField::NewsletterCheckboxField(const std::string& titleLocKey) {
  using Utility::ColorExtensions;
  Components::ClassicCheckboxData data(titleLocKey, std::make_shared<Components::CheckboxFieldDelegate>());
  data.TextMargin = 9;
  data.TextColor = ColorExtensions::ToColor("#B9B9B9");
  data.CheckColor = ColorExtensions::ToColor("#BFBFBF");
  data.TextFontSize = 12;
  data.CheckboxVerticalCenterOnText = true;
  data.CheckboxSize = {14, 14};
  // Styling has to be set on `data` before this call. The caller gets a reference, which the
  // sign-in screen keeps as a pointer to read the tick.
  return Components::FormField::CreateClassicCheckbox(data);
}

}  // namespace Velmo::Connect
