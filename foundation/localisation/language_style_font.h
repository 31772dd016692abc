#pragma once
// A language's fonts for the named font styles: LanguageStyleFont, the asset of that name in
// the language's font bundle, maps every style to a font asset and a text material.
//
// Its JSON (LanguageStyleFont.json in the bundle):
//   {"LanguageCode": "zh-CN",
//    "fontAssets": [{"name": "NotoSansSC-Regular", "file": "fonts/NotoSansCJK-Regular.ttc",
//                    "faceIndex": 2, "boldFile": "...", "boldFaceIndex": 2,
//                    "fallbacks": ["DejaVuSans"]}],
//    "materials": [{"name": "NotoSansSC Outline Pink", "faceColor": "#FFFFFF",
//                   "outlineColor": "#E7769C", "outlineWidth": 0.2}],
//    "styleFontAssets": [{"styleName": "LinealMedium", "fontFileName": "NotoSansCJK-Regular.ttc",
//                         "languagefontAsset": "NotoSansSC-Regular",
//                         "languageMaterial": "NotoSansSC-Regular Material"}]}
// Font files are entries of the same bundle, opened from memory. When the asset is loaded its styles are checked
// against the style definitions ("LocalizedFonts"): undefined styles are removed and missing
// ones added, each with a warning; an added style takes the font and material of the
// language's default style (the first style with a font), so no style is ever without a font.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/loaded_asset.h"
#include "engine/text/font_asset.h"
#include "engine/text/text_material.h"

namespace Velmo::Loc {

// How a style's glyphs are drawn: the face colour and an outline (width in em), as the text
// engine draws them.
using FontMaterial = Engine::TextMaterial;

struct StyleFontAsset {
  std::string styleName;
  std::string fontFileName;  // the source font file, for the record
  std::shared_ptr<Engine::FontAsset> languagefontAsset;
  std::shared_ptr<const FontMaterial> languageMaterial;  // may be empty
};

class LanguageStyleFont : public Engine::LoadedAsset {
 public:
  explicit LanguageStyleFont(std::string name = "LanguageStyleFont") : Engine::LoadedAsset(std::move(name)) {}

  std::string LanguageCode;

  std::vector<StyleFontAsset>& StyleFontAssets() { return styleFontAssets; }
  const std::vector<StyleFontAsset>& StyleFontAssets() const { return styleFontAssets; }
  // The styles by name; the first of two styles with one name wins.
  std::map<std::string, StyleFontAsset, std::less<>> ToDictionnary() const;

  // Removes styles the definitions do not name and adds the missing ones (see above).
  void CheckStyles();

  // Reads the asset and its fonts from the bundle, then runs CheckStyles. Throws
  // Engine::AssetError for an authoring error and Engine::FontError for a font that does
  // not open.
  static std::shared_ptr<LanguageStyleFont> LoadFromBundle(Engine::AssetBundle& bundle, const std::string& path,
                                                           std::vector<uint8_t> bytes);

  std::vector<StyleFontAsset> styleFontAssets;

 protected:
  void ReleasePayload() override { std::vector<StyleFontAsset>().swap(styleFontAssets); }
};

}  // namespace Velmo::Loc
