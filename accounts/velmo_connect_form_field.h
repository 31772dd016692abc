#pragma once
// VelmoConnectFormField: the account module's own form fields.
#include <string>

#include "ui_components/forms/velmo_checkbox.h"

namespace Velmo::Connect {

struct VelmoConnectFormField {
  // The small newsletter opt-out box: unticked at start, not required; payload "True" or "False".
  static Components::ClassicVelmoCheckbox& NewsletterCheckboxField(const std::string& titleLocKey);
};

}  // namespace Velmo::Connect
