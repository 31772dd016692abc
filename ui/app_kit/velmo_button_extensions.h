#pragma once
// VelmoButtonExtensions: localised content of styled buttons: the label's font style, its
// text (the term of a key), or both; each then asks the button for a deferred layout pass.
#include <string_view>

#include "foundation/localisation/font_style.h"
#include "ui/buttons/velmo_button.h"

namespace Velmo::UI {

class VelmoButtonExtensions {
 public:
  static void SetLocalizedContent(VelmoButton& button, Velmo::Sparvo::FontStyle style);
  static void SetLocalizedContent(VelmoButton& button, std::string_view key, Velmo::Sparvo::FontStyle style);
  static void SetLocalizedContent(VelmoButton& button, std::string_view key);
};

}  // namespace Velmo::UI
