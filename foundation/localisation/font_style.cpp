/*
 * Converts font styles to their names and back through one table indexed by the enumerator's
 * value.
 */
#include "foundation/localisation/font_style.h"

namespace Velmo::Sparvo {
namespace {

// The order must follow the enumerators: entry 6 is "LinealBold", which FontStyle::LinealBold = 6
// prints as and parses back from.
constexpr std::string_view kNames[kFontStyleCount] = {
    "ScriptThin",  "ScriptLarge",  "ScriptThinOutline_Colored", "ScriptLargeOutline_Colored", "LinealLight",
    "LinealMedium", "LinealBold", "LinealLight_Colored",       "LinealMedium_Colored",       "LinealBold_Colored",
    "LinealLargeOutline", "LinealLargeOutline_Colored", "ScriptLargeOutline",
};

}  // namespace

std::string_view FontStyleName(FontStyle style) {
  const int index = static_cast<int>(style);
  return index >= 0 && index < kFontStyleCount ? kNames[index] : std::string_view();
}

std::optional<FontStyle> ParseFontStyle(std::string_view name) {
  for (int i = 0; i < kFontStyleCount; ++i)
    if (kNames[i] == name) return static_cast<FontStyle>(i);
  return std::nullopt;
}

}  // namespace Velmo::Sparvo
