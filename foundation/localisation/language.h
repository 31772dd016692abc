#pragma once
// The languages the game ships, as the JSON resource "SupportedLanguages" lists them:
//   {"_comments": "...", "languages": [{"key": "zh-CN", "assetBundle": "fonts_zh",
//                                       "label": "简体中文", "isDefault": true}, ...]}
// and the system fonts each language may fall back on ("SystemFonts": language key ->
// {"ios": [...], "android": [...]}).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmo::Loc {

struct SystemFonts {
  // Font names or file names, in order of preference; none when the resource leaves it out.
  std::optional<std::vector<std::string>> ios;
  std::optional<std::vector<std::string>> android;
};

struct Language {
  std::string key;          // the language code, also a culture name
  std::string assetBundle;  // the bundle of the language's font styles
  std::string label;        // the display name
  bool isDefault = false;

  bool operator==(const Language&) const = default;

  // This language's entry of "SystemFonts"; both lists absent when it has none.
  SystemFonts GetSystemFonts() const;
};

struct SupportedLanguages {
  std::vector<Language> languages;

  // Reads the resource text; std::runtime_error naming "SupportedLanguages" when it is not in
  // that shape.
  static SupportedLanguages Read(std::string_view text);
};

}  // namespace Velmo::Loc
