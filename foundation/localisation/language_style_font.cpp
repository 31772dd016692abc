#include "foundation/localisation/language_style_font.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/io/editor_asset.h"
#include "foundation/localisation/localized_fonts_def.h"

namespace Velmo::Loc {
namespace {

// The bytes of the bundle's font files, each entry read once however many fonts use it; the
// fonts keep them in memory.
using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The caller owns the map, so sharing lasts for one load. Two fonts that use different faces of
// one .ttc file get the same byte buffer.
FontBytes ReadFont(Engine::AssetBundle& bundle, const std::string& entry, std::map<std::string, FontBytes>& read) {
  auto it = read.find(entry);
  if (it == read.end()) it = read.emplace(entry, std::make_shared<const std::vector<uint8_t>>(bundle.ReadBytes(entry))).first;
  return it->second;
}

struct FontDefinition {
  std::string name, file, boldFile;
  int faceIndex = 0, boldFaceIndex = 0;
  std::vector<std::string> fallbacks;
};

}  // namespace

std::map<std::string, StyleFontAsset, std::less<>> LanguageStyleFont::ToDictionnary() const {
  std::map<std::string, StyleFontAsset, std::less<>> map;
  // emplace leaves an existing key alone, which is what makes the first style of a name win.
  for (const StyleFontAsset& style : styleFontAssets) map.emplace(style.styleName, style);
  return map;
}

// Each style that matches a definition crosses its name off the list, so what is left in names
// afterwards are the styles to add.
void LanguageStyleFont::CheckStyles() {
  std::vector<std::string> names = LocalizedFontsDef::Load().Styles();
  // Walking from the end keeps the indices still to be visited valid after an erase. It also means
  // that of two styles with one name the later one stays: the earlier finds its name already
  // crossed off and is removed.
  for (size_t i = styleFontAssets.size(); i-- > 0;) {
    // A copy, because the warning below still needs the name after the element has been erased.
    const std::string name = styleFontAssets[i].styleName;
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) {
      names.erase(it);
    } else {
      styleFontAssets.erase(styleFontAssets.begin() + static_cast<std::ptrdiff_t>(i));
      Engine::Debug::LogWarning("Useless style " + name + " were removed from " + LanguageCode + " LocalizedFonts file.");
    }
  }
  const auto fallback = std::find_if(styleFontAssets.begin(), styleFontAssets.end(),
                                     [](const StyleFontAsset& s) { return s.languagefontAsset != nullptr; });
  // Copied out of the vector, since the push_back below may reallocate it and invalidate the
  // iterator. When no style has a font, the added ones get an empty file name and null pointers.
  const StyleFontAsset defaults = fallback != styleFontAssets.end() ? *fallback : StyleFontAsset{};
  for (const std::string& name : names) {
    // A name can still be present here if the definitions list it twice, as the first loop crosses
    // off one occurrence per style.
    const bool present = std::any_of(styleFontAssets.begin(), styleFontAssets.end(),
                                     [&](const StyleFontAsset& s) { return s.styleName == name; });
    if (present) continue;
    styleFontAssets.push_back({name, defaults.fontFileName, defaults.languagefontAsset, defaults.languageMaterial});
    Engine::Debug::LogWarning("Missing style " + name + " was added to " + LanguageCode + " LocalizedFonts file.");
  }
}

std::shared_ptr<LanguageStyleFont> LanguageStyleFont::LoadFromBundle(Engine::AssetBundle& bundle, const std::string& path,
                                                                     std::vector<uint8_t> bytes) {
  const std::string assetName = bundle.Name() + "/" + path;
  const Engine::Json::Value document =
      Engine::EditorAssets::Parse(assetName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!document.is_object()) throw Engine::AssetError(assetName, "", "expected a JSON object");
  const Engine::AssetReader r(assetName, document);

  // The asset is named after the file without folder or extension: "LanguageStyleFont.json" gives
  // "LanguageStyleFont".
  auto asset = std::make_shared<LanguageStyleFont>(std::filesystem::path(path).stem().string());
  r.Require("LanguageCode", asset->LanguageCode);

  std::vector<FontDefinition> definitions;
  std::map<std::string, std::shared_ptr<Engine::FontAsset>, std::less<>> fonts;
  std::map<std::string, FontBytes> fontFiles;
  std::vector<Engine::AssetReader> fontReaders = r.Elements("fontAssets");
  for (const Engine::AssetReader& f : fontReaders) {
    FontDefinition d;
    f.Require("name", d.name);
    f.Require("file", d.file);
    f.Get("faceIndex", d.faceIndex);
    f.Get("boldFile", d.boldFile);
    f.Get("boldFaceIndex", d.boldFaceIndex);
    f.Get("fallbacks", d.fallbacks);
    // Comes after the last member has been asked for, because a member read later would still
    // count as unread.
    f.RejectUnread();
    if (fonts.count(d.name) != 0) f.Fail("name", "the font asset '" + d.name + "' is defined twice");
    // The loop runs over the addresses of the two strings so that the comparison can tell which
    // member to name in the error. An empty boldFile is skipped, as the bold face is optional.
    for (const std::string* file : {&d.file, &d.boldFile})
      if (!file->empty() && !bundle.Contains(*file)) f.Fail(file == &d.file ? "file" : "boldFile", "unknown reference '" + *file + "'");
    FontBytes regular = ReadFont(bundle, d.file, fontFiles);
    FontBytes bold = d.boldFile.empty() ? nullptr : ReadFont(bundle, d.boldFile, fontFiles);
    fonts[d.name] = Engine::FontAsset::FromMemory(d.name, std::move(regular), d.faceIndex, std::move(bold), d.boldFaceIndex);
    definitions.push_back(std::move(d));
  }
  // Fallbacks are linked in a second pass so that a font may name one defined further down the
  // list. definitions and fontReaders share their indices, one definition being pushed per reader,
  // so an error is reported on the right element.
  for (size_t i = 0; i < definitions.size(); ++i) {
    for (const std::string& name : definitions[i].fallbacks) {
      auto it = fonts.find(name);
      if (it == fonts.end()) fontReaders[i].Fail("fallbacks", "unknown font asset '" + name + "'");
      fonts[definitions[i].name]->fallbacks.push_back(it->second);
    }
  }

  std::map<std::string, std::shared_ptr<const FontMaterial>, std::less<>> materials;
  for (const Engine::AssetReader& m : r.Elements("materials")) {
    auto material = std::make_shared<FontMaterial>();
    m.Require("name", material->name);
    m.Get("faceColor", material->faceColor);
    m.Get("outlineColor", material->outlineColor);
    m.Get("outlineWidth", material->outlineWidth);
    m.RejectUnread();
    if (!materials.emplace(material->name, material).second)
      m.Fail("name", "the material '" + material->name + "' is defined twice");
  }

  std::set<std::string> styleNames;
  for (const Engine::AssetReader& s : r.Elements("styleFontAssets")) {
    StyleFontAsset style;
    s.Require("styleName", style.styleName);
    s.Get("fontFileName", style.fontFileName);
    // The font is required and must resolve, so each style read here has one; the material may be
    // left out and then stays null.
    const std::string font = s.Required<std::string>("languagefontAsset");
    auto fontIt = fonts.find(font);
    if (fontIt == fonts.end()) s.Fail("languagefontAsset", "unknown font asset '" + font + "'");
    style.languagefontAsset = fontIt->second;
    if (auto material = s.Optional<std::string>("languageMaterial", ""); !material.empty()) {
      auto materialIt = materials.find(material);
      if (materialIt == materials.end()) s.Fail("languageMaterial", "unknown material '" + material + "'");
      style.languageMaterial = materialIt->second;
    }
    s.RejectUnread();
    if (!styleNames.insert(style.styleName).second)
      s.Fail("styleName", "the style '" + style.styleName + "' is defined twice");
    asset->styleFontAssets.push_back(std::move(style));
  }
  r.RejectUnread();
  // Needs the complete style list, since it takes its defaults from the first style with a font.
  asset->CheckStyles();
  return asset;
}

}  // namespace Velmo::Loc
