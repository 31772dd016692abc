#pragma once
// FontAsset: a named font as labels use it: a regular face, a bold face (a bold file, or the
// regular one emboldened) and its own fallback fonts, searched in order for characters the
// font lacks, before the library's global fallbacks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_face.h"

namespace Engine {

class FontAsset {
 public:
  // Throws FontError when the regular file cannot be opened. An empty bold path emboldens
  // the regular file; a bold file that cannot be opened does the same, with a warning.
  static std::shared_ptr<FontAsset> FromFile(std::string name, const std::string& path, int faceIndex = 0,
                                             const std::string& boldPath = "", int boldFaceIndex = 0);
  // The same from font files in memory (a bundle's entries), shared with the faces that use
  // them. Null bold bytes embolden the regular font; bold bytes that do not open do the same,
  // with a warning. Throws FontError when the regular bytes are not a font.
  static std::shared_ptr<FontAsset> FromMemory(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                               int faceIndex = 0,
                                               std::shared_ptr<const std::vector<uint8_t>> boldBytes = nullptr,
                                               int boldFaceIndex = 0);
  // A font of fixed metrics (see FontFace::Fixed): deterministic measuring without font files.
  static std::shared_ptr<FontAsset> Fixed(std::string name = "Fixed");

  FontAsset(std::string name, std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold);

  const std::string& Name() const { return name_; }
  FontFace& Face(bool bold) const { return bold ? *bold_ : *regular_; }
  bool HasCharacter(char32_t c) const { return regular_->HasGlyph(c); }
  FontLineMetrics LineMetrics() const { return regular_->LineMetrics(); }

  // Searched in order (each with its own fallbacks) when this font lacks a character.
  std::vector<std::shared_ptr<FontAsset>> fallbacks;

 private:
  std::string name_;
  std::shared_ptr<FontFace> regular_, bold_;
};

}  // namespace Engine
