#pragma once
// LocalizationManager: the language of the run, its term table and its culture.
//
// On first use it reads "SupportedLanguages", lets the device choose among their keys, and
// loads "LocalisationTextResources/<key>": a JSON object whose text members are terms, and
// whose object members give terms named outer + "." + inner (plural variants are written so:
// "gems": {"one": "{0} gem", "other": "{0} gems"}). The language stays for the run; changing
// it takes a restart.
//
// Lookups: Localize(term) gives the term's text, or the term itself when the table has none.
// With arguments, the text is a composite format ("{0}", "{1}"). When the first argument is an
// int, the plural variant of that number is looked up first: term.zero/one/two/three/four/
// five for 0 to 5, term.few for 6 to 10, term.many above, term.other for negatives; then
// term.other, then the term itself; when none exists the term itself is the text, as for any
// missing term. A text whose placeholders do not fit the arguments is logged and shown
// unformatted.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/dotnet_format.h"
#include "engine/text/font_asset.h"
#include "foundation/localisation/culture_info.h"
#include "foundation/localisation/language.h"

namespace Velmo::Loc {

class LocalizationManager {
 public:
  static constexpr std::string_view LTRFolderName = "LocalisationTextResources";

  template <class... Args>
  static std::string Localize(std::string_view term, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return LocalizeList(term, std::nullopt, {});
    } else {
      const Engine::DotNet::FormatArg list[] = {Engine::DotNet::FormatArg(args)...};
      return LocalizeList(term, PluralCount(args...), list);
    }
  }
  // The same with the arguments already gathered; pluralCount is the first argument when it
  // is an int.
  static std::string LocalizeList(std::string_view term, std::optional<int> pluralCount,
                                  std::span<const Engine::DotNet::FormatArg> args);

  // The variant word of a plural count ("zero" ... "five", "few", "many", "other").
  static std::string_view PluralVariant(int count);

  static const Language& CurrentLanguage();
  static const std::string& CurrentLanguageCode();
  static const CultureInfo& CurrentCulture();
  static const std::vector<Language>& SupportedLanguages();
  // Whether the term table has this key.
  static bool HasTerm(std::string_view key);

  // System-font fallback: one font of the device, for scripts the shipped fonts lack, added
  // at most once per run (the contact screen asks for it).
  //
  // The current language's "SystemFonts" names for this platform: on iOS the ios list when
  // present, else the android one; elsewhere the android list when present, else the ios one.
  static std::vector<std::string> GetCurrentPlatformSystemFonts();
  static std::vector<std::string> PlatformSystemFonts(const SystemFonts& fonts, bool ios);
  // Compared without regard to case.
  struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using FontPathLookup = std::map<std::string, std::string, CaseInsensitiveLess>;
  // File name and file name without extension -> path; the first path wins; empty paths and
  // names are skipped.
  static FontPathLookup BuildFontPathLookup(const std::vector<std::string>* paths);
  // A font made from the path the lookup gives for the name (or the name without its
  // extension); none when there is no such path, no such file, or the font does not load
  // (logged as a warning).
  static std::shared_ptr<Engine::FontAsset> TryCreateFallbackFontAsset(std::string_view name, const FontPathLookup& lookup);
  // Adds the first candidate that yields a font to the text library's global fallbacks: a
  // font file of the path list, else the operating-system font of that name at size 16.
  static void SetSystemFonts();
  static void EnsureSystemFontsAreSet();
  static bool systemFontsAreSet();
  // The device's system font files; by default the engine's list (Engine::SystemFonts::Paths).
  // Tests and the runner may set another list (none: the device reports no paths).
  static void SetSystemFontPaths(std::optional<std::vector<std::string>> paths);
  static const std::vector<std::string>* SystemFontPaths();

 private:
  template <class First, class... Rest>
  static std::optional<int> PluralCount(const First& first, const Rest&...) {
    if constexpr (std::is_same_v<First, int>)
      return first;
    else
      return std::nullopt;
  }
};

}  // namespace Velmo::Loc
