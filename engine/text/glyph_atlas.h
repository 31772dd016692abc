#pragma once
// GlyphAtlas: the glyph cache of one font face. Glyphs are rasterised at the pixel size they
// are drawn at, on first use, and packed into 512 x 512 textures (white, coverage in alpha);
// a new page is added when one is full.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Engine {

class FontFace;

struct AtlasGlyph {
  int page = -1;       // -1: nothing to draw (a space, or a glyph the face lacks)
  Rect uv;             // in the page texture
  float width = 0, height = 0;  // pixels
  float left = 0, top = 0;      // from the pen and above the baseline, pixels
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 512;
  static constexpr int kMaxPixelSize = 256;  // larger text is drawn from glyphs of this size
  static constexpr int kMaxOutline = 64;     // pixels

  explicit GlyphAtlas(FontFace& face) : face_(face) {}

  // The glyph at the pixel size (clamped to 1..kMaxPixelSize), rasterised when first asked;
  // with an outline (pixels, clamped to 0..kMaxOutline), the glyph's outline picture.
  const AtlasGlyph& Get(char32_t c, int pixelSize, int outline = 0);
  const std::shared_ptr<Texture2D>& Page(int index) const { return pages_.at(static_cast<size_t>(index)); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  size_t GlyphCount() const { return glyphs_.size(); }

 private:
  AtlasGlyph Add(char32_t c, int pixelSize, int outline);

  FontFace& face_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  std::vector<std::shared_ptr<Texture2D>> pages_;
  int cursorX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // packing of the last page, rows from the top
};

}  // namespace Engine
