#pragma once
// FontLibrary: the running application's fonts: the default font, the global fallback list
// and the font files they come from (settings, so another machine or a language can point
// elsewhere). By default: DejaVu Sans for Latin text, with Noto Sans CJK (Simplified Chinese
// face) as the global fallback.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/text/font_asset.h"

namespace Engine {

struct FontSettings {
  std::string latinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string latinBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string cjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  std::string cjkBoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  int cjkFaceIndex = 2;  // the collection's Simplified Chinese face
};

class FontLibrary final : public Service {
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

 private:
  void EnsureDefaults();
  const FontAsset* Search(const FontAsset& font, char32_t c, std::vector<const FontAsset*>& seen);

  FontSettings settings_;
  bool defaultsMade_ = false;
  std::shared_ptr<FontAsset> default_;
  std::vector<std::shared_ptr<FontAsset>> fallbacks_;
  std::vector<const FontAsset*> seen_;
};

}  // namespace Engine
