#pragma once
// StringUtilityExtensions: capitalisation of display texts.
#include <string>
#include <string_view>

namespace Velmo::Utility {

class StringUtilityExtensions {
 public:
  // The text with its first character upper-cased in the current culture (the process's locale)
  // and the rest unchanged; "" stays "".
  static std::string CapitalizeFirstLetter(std::string_view str);
  // The same in the given ICU locale ("tr", "fr_FR").
  static std::string CapitalizeFirstLetter(std::string_view str, const char* locale);
};

}  // namespace Velmo::Utility
