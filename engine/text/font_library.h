#pragma once
// FontLibrary: the running application's fonts: the default font, the global fallback list
// and the font files they come from (settings, so another machine or a language can point
// elsewhere). By default: DejaVu Sans for Latin text, with Noto Sans CJK (Simplified Chinese
// face) as the global fallback.
//
// It is also what <font="…" material="…"> tags resolve names through: named font assets
// (registered, or handed over by the font-asset request callback the first time a text names
// a font nobody registered) and text materials keyed by the hash of their name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/text/font_asset.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_material.h"

namespace Engine {

struct FontSettings {
  std::string latinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string latinBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string cjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  std::string cjkBoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  int cjkFaceIndex = 2;  // the collection's Simplified Chinese face
  // Where the device's system fonts are (searched recursively; see system_fonts.h).
  std::vector<std::string> systemFontFolders = {"/usr/share/fonts"};
};

class FontLibrary final : public Service, public RichTextResources {
 public:
  static FontLibrary& Get();

  // Replaces the settings; the default font and fallbacks are made again from them on next use.
  void Configure(FontSettings settings);
  const FontSettings& Settings() const { return settings_; }

  // The font of labels that name none: the Latin font of the settings with the CJK font as
  // global fallback. When a file cannot be opened, an error is logged and a fixed-metrics
  // font takes its place, so text still lays out.
  const std::shared_ptr<FontAsset>& DefaultFont();
  void SetDefaultFont(std::shared_ptr<FontAsset> font);
  // Searched, in order, after a font and its own fallbacks.
  std::vector<std::shared_ptr<FontAsset>>& GlobalFallbacks();

  // The font that draws a character for text set in `font`: the font itself, its fallbacks
  // (depth first, each font once), the global fallbacks, then the default font; `font` when
  // none has the character (it draws its missing-glyph box).
  const FontAsset& Resolve(const FontAsset& font, char32_t c);

  // Named font assets: a font registered under its name (again: replaced).
  void RegisterFont(std::shared_ptr<FontAsset> font);
  // Asked for a name that no registered font has, with TextHash(name) and the name; a font it
  // gives is registered under that name. It is asked once per name: its misses are kept until
  // another callback is set. A callback that throws counts as a miss (logged).
  using FontAssetRequest = std::function<std::shared_ptr<FontAsset>(int hash, std::string_view name)>;
  void SetFontAssetRequestCallback(FontAssetRequest callback);
  // The font of that name, registered or from the callback; null for an empty name or a name
  // nobody knows.
  std::shared_ptr<FontAsset> FindFont(std::string_view name) override;

  // Materials under TextHash of their name (again: replaced).
  void RegisterMaterial(std::shared_ptr<const TextMaterial> material);
  // Null for a name (or hash) no material has.
  std::shared_ptr<const TextMaterial> FindMaterial(std::string_view name) override;
  std::shared_ptr<const TextMaterial> FindMaterial(int hash) const;

  // Changes whenever a font or material is registered, the callback or default font is set or
  // the library is configured, in any application: cached layouts compare it to know they are stale.
  static uint64_t Generation();

 private:
  void EnsureDefaults();
  const FontAsset* Search(const FontAsset& font, char32_t c, std::vector<const FontAsset*>& seen);

  FontSettings settings_;
  bool defaultsMade_ = false;
  std::shared_ptr<FontAsset> default_;
  std::vector<std::shared_ptr<FontAsset>> fallbacks_;
  std::vector<const FontAsset*> seen_;

  std::map<std::string, std::shared_ptr<FontAsset>, std::less<>> fonts_;
  std::set<std::string, std::less<>> missing_;
  FontAssetRequest request_;
  std::unordered_map<int, std::shared_ptr<const TextMaterial>> materials_;
};

}  // namespace Engine
