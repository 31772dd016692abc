#pragma once
// FontStyle: the application's font-style names, in the order of the style definitions of
// "LocalizedFonts". A value's name is the style's name.
#include <optional>
#include <string_view>

namespace Velmo::Sparvo {

enum class FontStyle {
  ScriptThin = 0,
  ScriptLarge = 1,
  ScriptThinOutline_Colored = 2,
  ScriptLargeOutline_Colored = 3,
  LinealLight = 4,
  LinealMedium = 5,
  LinealBold = 6,
  LinealLight_Colored = 7,
  LinealMedium_Colored = 8,
  LinealBold_Colored = 9,
  LinealLargeOutline = 10,
  LinealLargeOutline_Colored = 11,
  ScriptLargeOutline = 12,
};

inline constexpr int kFontStyleCount = 13;

// "LinealBold"; empty for a value outside the enumeration.
std::string_view FontStyleName(FontStyle style);
std::optional<FontStyle> ParseFontStyle(std::string_view name);

}  // namespace Velmo::Sparvo
