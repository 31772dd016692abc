/*
 * Packs rasterised glyphs into square pages row by row, like books on shelves. Get looks a glyph
 * up by a packed key and calls Add on a miss; Add writes the coverage into the last page and moves
 * the cursor the next call starts from. Earlier pages are not touched again, so uv rectangles
 * already handed out stay right.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include "engine/text/font_face.h"

namespace Engine {
namespace {
constexpr int kPadding = 1;  // empty texels around each glyph, so bilinear sampling stays inside
}

const AtlasGlyph& GlyphAtlas::Get(char32_t c, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outline = std::clamp(outline, 0, kMaxOutline);
  // Outline and size get 10 bits each, enough for their clamped maxima of 64 and 256, so keys
  // cannot collide: 'A' at size 32 with outline 2 gives (65 << 20) + 2048 + 32.
  const uint64_t key = (static_cast<uint64_t>(c) << 20) | (static_cast<uint64_t>(outline) << 10) |
                       static_cast<uint64_t>(pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Add(c, pixelSize, outline)).first->second;
}

AtlasGlyph GlyphAtlas::Add(char32_t c, int pixelSize, int outline) {
  GlyphBitmap bitmap;
  AtlasGlyph glyph;
  // The default glyph has page -1. Get stores it as well, so a space or a missing glyph is
  // rasterised once.
  if (!face_.Rasterize(c, pixelSize, outline, bitmap) || bitmap.width <= 0 || bitmap.height <= 0) return glyph;
  const int w = bitmap.width + 2 * kPadding, h = bitmap.height + 2 * kPadding;
  if (pages_.empty() || cursorX_ + w > kPageSize) {
    shelfY_ += shelfHeight_;
    cursorX_ = 0;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || shelfY_ + h > kPageSize) {
    auto page = Texture2D::Create(kPageSize, kPageSize);
    page->SetName(face_.Name() + " glyphs " + std::to_string(pages_.size()));
    // White everywhere, coverage in alpha, so the vertex colour tints the glyphs.
    page->Fill({255, 255, 255, 0});
    page->Apply();
    pages_.push_back(std::move(page));
    cursorX_ = shelfY_ = shelfHeight_ = 0;
  }
  Texture2D& page = *pages_.back();
  const int x = cursorX_ + kPadding, top = shelfY_ + kPadding;
  uint8_t* data = page.MutableData();
  for (int row = 0; row < bitmap.height; ++row)
    for (int col = 0; col < bitmap.width; ++col)
      data[(static_cast<size_t>(top + row) * kPageSize + x + col) * 4 + 3] =
          bitmap.alpha[static_cast<size_t>(row) * bitmap.width + col];
  // With top 1 and height 20, bottomY is 512 - 21 = 491.
  const int bottomY = kPageSize - (top + bitmap.height);  // from the bottom, as texture space counts
  page.ApplyRegion(x, bottomY, bitmap.width, bitmap.height);
  cursorX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);

  const float size = static_cast<float>(kPageSize);
  glyph.page = static_cast<int>(pages_.size()) - 1;
  glyph.uv = {x / size, bottomY / size, bitmap.width / size, bitmap.height / size};
  glyph.width = static_cast<float>(bitmap.width);
  glyph.height = static_cast<float>(bitmap.height);
  glyph.left = static_cast<float>(bitmap.left);
  glyph.top = static_cast<float>(bitmap.top);
  return glyph;
}

}  // namespace Engine
