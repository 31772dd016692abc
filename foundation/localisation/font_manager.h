#pragma once
// FontManager: the font styles of the current language. Start-up loads the language's font
// bundle and calls Init with its LanguageStyleFont; from then on every text takes its font
// and material through StyleAssetFor.
//
// Init installs the fonts in the text library: the first distinct font of the styles, in
// style order, becomes the default font, and the others join the global fallback list
// (without repeats). HandleFontAssetRequest becomes the library's font-asset request callback
// and the styles' materials join its material table, so the <font="…" material="…"> tags that
// font-style tags expand into draw in the style's font and material. Labels resolve style
// names (Label::SetFontStyle) through StyleAssetFor.
#include <memory>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_asset.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/language_style_font.h"

namespace Velmo::Loc {

class FontManager {
 public:
  // The manager of this run; null before Init.
  static FontManager* Instance();
  // Builds the manager once per run; later calls change nothing.
  static void Init(const LanguageStyleFont& languageStyleFont);

  // The style of that name in the current language. A name the language lacks gets the
  // language's default style (its first style with a font), with a warning the first time.
  // Throws std::logic_error before Init.
  static const StyleFontAsset& StyleAssetFor(std::string_view fontStyleKey);
  static const StyleFontAsset& StyleAssetFor(Velmo::Sparvo::FontStyle style);

  // The font a text names that the text library does not know: the font of the first style
  // whose font has exactly that name; null for an empty or unknown name.
  static std::shared_ptr<Engine::FontAsset> HandleFontAssetRequest(int hash, std::string_view name);
  // A material the styles registered; null when none has that name.
  static std::shared_ptr<const FontMaterial> MaterialNamed(std::string_view name);

  std::map<std::string, StyleFontAsset, std::less<>> fontStyleDictionnary;

  explicit FontManager(const LanguageStyleFont& languageStyleFont);

 private:
  static void InstallLabelStyles();

  std::vector<StyleFontAsset> styles_;  // in the asset's order
  std::map<std::string, std::shared_ptr<const FontMaterial>, std::less<>> materials_;
  std::vector<std::string> warned_;
};

}  // namespace Velmo::Loc
