#pragma once
// LocalisationPackageExtensions: what screens use to show localized texts: the text of a key,
// and the expansion of the application's markup into the renderer's tags:
//   <title>Sparvo</title>           the tags of "TagsDefinition" ("<b><size=120%>Sparvo</size></b>")
//   <fontstyle=LinealBold>…</fontstyle>  the font and material of that style in the current
//                                        language ("<font=\"…\" material=\"…\">…</font>")
#include <string>
#include <string_view>

#include "foundation/localisation/localization_manager.h"

namespace Engine::UI {
class Label;
}

namespace Velmo::Loc {

class LocalisationPackageExtensions {
 public:
  // The empty text for an empty key (the term table is not touched), else
  // LocalizationManager::Localize(key, args...).
  template <class... Args>
  static std::string Localized(std::string_view key, const Args&... args) {
    if (key.empty()) return {};
    return LocalizationManager::Localize(key, args...);
  }
  // Localized(key), expanded by Analyze when interpretTag is true.
  static std::string Localized(std::string_view key, bool interpretTag);

  // The application's tags expanded, then the font-style tags.
  static std::string Analyze(std::string_view taggedString);
  // Font-style tags replaced by font tags (the pattern is case-sensitive).
  static std::string AnalyzeFontStyle(std::string_view input);
  // <font="<font asset>" material="<material>"> of the style in the current language.
  static std::string GetTagForFontStyle(std::string_view fontStyleName);

  // The label's text becomes Localized(key).
  static void SetLocalizedContent(Engine::UI::Label& component, std::string_view key);
  // The label takes the style's font, and its material when the style has one (else the
  // label keeps its material).
  static void SetFontStyle(Engine::UI::Label& component, std::string_view fontStyleKey);
};

}  // namespace Velmo::Loc
