#pragma once
// LocalizedFontsDef: the style definitions, packaged as the asset "LocalizedFonts":
//   {"codeNamespace": "Velmo.Sparvo", "generatedFileDestination": "foundation/localisation",
//    "styles": [{"Name": "ScriptThin", "Description": "..."}],
//    "languageCodes": [{"languageCode": "zh-CN", "fileID": "fonts_zh"}]}
// The FontStyle enumeration is written by hand from "styles" (a test keeps them equal).
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/editor_asset.h"

namespace Velmo::Loc {

class LanguageStyleFont;

struct FontStyleAsset {
  std::string Name;
  std::string Description;
};

struct LanguageFile {
  std::string languageCode;
  std::string fileID;
};

class LocalizedFontsDef : public Engine::EditorAsset {
 public:
  static constexpr std::string_view FILENAME = "LocalizedFonts";
  static constexpr std::string_view ENUMNAME = "FontStyle";

  std::string codeNamespace = "Velmo.Project";
  std::string generatedFileDestination;
  std::vector<FontStyleAsset> styles;
  std::vector<LanguageFile> languageCodes;

  // The packaged definitions (loaded once per run).
  static const LocalizedFontsDef& Load();

  std::vector<std::string> Styles() const;
  // The fileID of the first entry with that code; empty when none.
  std::string IdFor(std::string_view languageCode) const;
  // A style name as an enumeration member: spaces become '_'.
  static std::string ValidateEnumValue(std::string_view value);

  // True when every style of the asset has a non-empty name among the definitions; else logs
  // "Incoherent style name <name> in <code> language font" and gives false.
  bool CheckLoadedStyles(const LanguageStyleFont& languageStyleFont) const;
  // Appends a style with only its name for each definition the asset lacks.
  void AddMissingStyles(LanguageStyleFont& languageFont) const;

  // Rejects a style without a name and two styles with one name.
  void Read(const Engine::AssetReader& reader) override;
};

}  // namespace Velmo::Loc
