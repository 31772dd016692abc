/*
 * Holds the table of font styles and language codes, and compares other font assets with it. Read
 * fills both lists and fails on an unnamed or repeated style, so styles can be looked up by name
 * alone. CheckLoadedStyles and AddMissingStyles work in opposite directions: the first finds names
 * in a language's asset that the table lacks, the second adds table names that the language lacks.
 */
#include "foundation/localisation/localized_fonts_def.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "foundation/localisation/language_style_font.h"

namespace Velmo::Loc {

const LocalizedFontsDef& LocalizedFontsDef::Load() { return *Engine::EditorAssets::Load<LocalizedFontsDef>(FILENAME); }

std::vector<std::string> LocalizedFontsDef::Styles() const {
  std::vector<std::string> names;
  names.reserve(styles.size());
  for (const FontStyleAsset& style : styles) names.push_back(style.Name);
  return names;
}

std::string LocalizedFontsDef::IdFor(std::string_view languageCode) const {
  for (const LanguageFile& file : languageCodes)
    if (file.languageCode == languageCode) return file.fileID;
  return {};
}

std::string LocalizedFontsDef::ValidateEnumValue(std::string_view value) {
  std::string out(value);
  // Spaces alone are changed: "Script Thin" becomes "Script_Thin", while a hyphen or a leading
  // digit stays.
  std::replace(out.begin(), out.end(), ' ', '_');
  return out;
}

bool LocalizedFontsDef::CheckLoadedStyles(const LanguageStyleFont& languageStyleFont) const {
  const std::vector<std::string> names = Styles();
  for (const StyleFontAsset& style : languageStyleFont.StyleFontAssets()) {
    // The first bad style ends the check, so one call logs at most one error.
    if (style.styleName.empty() || std::find(names.begin(), names.end(), style.styleName) == names.end()) {
      Engine::Debug::LogError("Incoherent style name " + style.styleName + " in " + languageStyleFont.LanguageCode +
                              " language font");
      return false;
    }
  }
  return true;
}

void LocalizedFontsDef::AddMissingStyles(LanguageStyleFont& languageFont) const {
  // A reference, so push_back below changes the language's own list; a second call then finds each
  // name present and adds nothing.
  auto& assets = languageFont.StyleFontAssets();
  for (const FontStyleAsset& style : styles) {
    const bool present =
        std::any_of(assets.begin(), assets.end(), [&](const StyleFontAsset& s) { return s.styleName == style.Name; });
    if (!present) assets.push_back(StyleFontAsset{style.Name, {}, nullptr, nullptr});
  }
}

void LocalizedFontsDef::Read(const Engine::AssetReader& r) {
  r.Get("codeNamespace", codeNamespace);
  r.Get("generatedFileDestination", generatedFileDestination);
  std::set<std::string> names;
  for (const Engine::AssetReader& s : r.Elements("styles")) {
    FontStyleAsset style;
    s.Require("Name", style.Name);
    s.Get("Description", style.Description);
    s.RejectUnread();
    if (style.Name.empty()) s.Fail("Name", "a style needs a name");
    // The comparison is exact, so "Title" and "title" count as two styles.
    if (!names.insert(style.Name).second) s.Fail("Name", "the style '" + style.Name + "' is defined twice");
    styles.push_back(std::move(style));
  }
  for (const Engine::AssetReader& l : r.Elements("languageCodes")) {
    LanguageFile file;
    l.Require("languageCode", file.languageCode);
    l.Get("fileID", file.fileID);
    l.RejectUnread();
    // Repeated codes are accepted here; IdFor then answers with the earlier entry.
    languageCodes.push_back(std::move(file));
  }
  r.RejectUnread();
}

}  // namespace Velmo::Loc
