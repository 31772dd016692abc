/*
 * Provides the faces that text is measured and drawn with: one backed by SDL_ttf and one with
 * made-up metrics. The SDL_ttf face measures with a single large font and divides by its size to
 * get em values, while drawing opens a further font for each pixel size and outline asked for.
 * Opened faces are remembered through weak pointers, so callers share a face while someone holds
 * it and its fonts close with the last owner. The caches have no locking, so calls must stay on
 * one thread.
 */
#include "engine/text/font_face.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/text/glyph_atlas.h"

namespace Engine {
namespace {

// Metrics are read at a size where one pixel is one design unit of common fonts, so rounding
// to whole pixels loses nothing that shows.
constexpr int kMetricPixelSize = 2048;

// Starts SDL_ttf on the first call and remembers the result, so after a failed start each later
// call throws again without another try.
void InitTtf() {
  static const bool ok = TTF_Init() == 0;
  if (!ok) throw FontError(std::string("Cannot start the font rasteriser: ") + TTF_GetError());
}

// Where a face's font data comes from: a file, or bytes in memory.
struct FontSource {
  std::string path;
  // When set, the data comes from here and path is not used. Holding the pointer keeps the buffer
  // alive for the fonts that read from it.
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  std::string name;  // for messages
  int faceIndex = 0;
};

// A face over SDL_ttf fonts. metrics_ is opened in the constructor, so a bad source throws there,
// and the drawing fonts in raster_ follow on demand.
class TrueTypeFace final : public FontFace {
 public:
  TrueTypeFace(FontSource source, bool bold)
      : FontFace(source.name + (bold ? " (bold)" : "")), source_(std::move(source)), bold_(bold) {
    // Without hinting the advances are not fitted to the pixel grid, so they scale evenly to other
    // sizes.
    metrics_ = Open(kMetricPixelSize, 0, TTF_HINTING_NONE);
    const float em = static_cast<float>(kMetricPixelSize);
    line_.ascent = static_cast<float>(TTF_FontAscent(metrics_)) / em;
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned to
    // match FontLineMetrics.
    line_.descent = static_cast<float>(-TTF_FontDescent(metrics_)) / em;
    line_.lineHeight = static_cast<float>(TTF_FontLineSkip(metrics_)) / em;
  }
  ~TrueTypeFace() override {
    // Sizes that failed to open are stored as null and have nothing to close.
    for (auto& [key, font] : raster_)
      if (font) TTF_CloseFont(font);
    TTF_CloseFont(metrics_);
  }

  bool HasGlyph(char32_t c) override { return Metric(c).provided; }
  float Advance(char32_t c) override { return Metric(c).advance; }
  float Kerning(char32_t left, char32_t right) override {
    // Control characters such as line breaks take no part in kerning.
    if (left < 0x20 || right < 0x20) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(metrics_, left, right)) / kMetricPixelSize;
  }
  FontLineMetrics LineMetrics() const override { return line_; }

  bool Rasterize(char32_t c, int pixelSize, int outline, GlyphBitmap& out) override {
    out = {};
    outline = std::max(0, outline);
    // The plain font is needed even for an outlined glyph, because the top edge below is computed
    // from its ascent.
    TTF_Font* plain = RasterFont(pixelSize, 0);
    TTF_Font* font = outline > 0 ? RasterFont(pixelSize, outline) : plain;
    if (!plain || !font || !TTF_GlyphIsProvided32(font, c)) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    // Rendering in white puts the coverage into the alpha channel, the only channel read
    // afterwards.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    // The fixed pixel format guarantees that alpha is the top byte of each pixel, which alphaAt
    // takes with its shift by 24.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return false;
    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
      return static_cast<uint8_t>(static_cast<const Uint32*>(static_cast<const void*>(
                                      static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch))[x] >>
                                  24);
    };
    // The box starts inside out and grows around each pixel with coverage. A blank glyph such as a
    // space leaves x1 at -1, so the bitmap stays empty and the call still succeeds.
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        if (alphaAt(x, y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    if (x1 >= x0) {
      out.width = x1 - x0 + 1;
      out.height = y1 - y0 + 1;
      // The rendered glyph starts at the pen (or at its left bearing when that is negative) and
      // its top row is the font's ascent line. An outlined glyph is the plain one grown by the
      // outline on every side: its picture starts that much further left and up.
      out.left = std::min(0, minx) + x0 - outline;
      // With an ascent of 30, an outline of 2 and the first covered row at 5, the top edge lies 30
      // + 2 - 5 = 27 pixels above the baseline.
      out.top = TTF_FontAscent(plain) + outline - y0;
      out.alpha.resize(static_cast<size_t>(out.width) * out.height);
      for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
  }

 private:
  struct GlyphMetric {
    bool provided = false;
    float advance = 0;
  };

  // Opens the source at one size and applies the style, so measuring and drawing fonts share the
  // same bold setting. Throws FontError on failure and never returns null; the caller owns the
  // font.
  TTF_Font* Open(int pixelSize, int outline, int hinting) {
    InitTtf();
    TTF_Font* font = nullptr;
    if (source_.bytes) {
      // The stream reads the buffer in place instead of copying it, so source_ must outlive the
      // font. The cast to int holds because OpenMemory refuses larger buffers.
      SDL_RWops* stream = SDL_RWFromConstMem(source_.bytes->data(), static_cast<int>(source_.bytes->size()));
      // The 1 hands the stream to SDL_ttf, which closes it together with the font.
      if (stream) font = TTF_OpenFontIndexRW(stream, 1, pixelSize, source_.faceIndex);
    } else {
      font = TTF_OpenFontIndex(source_.path.c_str(), pixelSize, source_.faceIndex);
    }
    if (!font)
      throw FontError("Cannot open the font " + source_.name + " (face " + std::to_string(source_.faceIndex) +
                      "): " + TTF_GetError());
    TTF_SetFontHinting(font, hinting);
    TTF_SetFontKerning(font, 1);
    if (bold_) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
  }

  // Returns the drawing font for a size and outline, or null when it cannot be opened. The null is
  // stored too, so a failing size is not tried again for each glyph.
  TTF_Font* RasterFont(int pixelSize, int outline) {
    // Packs both numbers into one key: size 32 with outline 2 gives 32770. Keys stay distinct
    // while the outline is below 1024.
    const int key = pixelSize * 1024 + outline;
    auto it = raster_.find(key);
    if (it != raster_.end()) return it->second;
    TTF_Font* font = nullptr;
    try {
      font = Open(pixelSize, outline, TTF_HINTING_LIGHT);
    } catch (const FontError&) {
      font = nullptr;
    }
    raster_.emplace(key, font);
    return font;
  }

  // Looks a character up once and keeps the answer, also for characters the font lacks, whose
  // advance stays 0. The returned reference survives later insertions, since an unordered_map does
  // not move its elements.
  const GlyphMetric& Metric(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    GlyphMetric m;
    m.provided = TTF_GlyphIsProvided32(metrics_, c) != 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (m.provided && TTF_GlyphMetrics32(metrics_, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
      m.advance = static_cast<float>(advance) / kMetricPixelSize;
    return glyphs_.emplace(c, m).first->second;
  }

  FontSource source_;
  bool bold_;
  TTF_Font* metrics_ = nullptr;
  FontLineMetrics line_;
  std::unordered_map<char32_t, GlyphMetric> glyphs_;
  std::map<int, TTF_Font*> raster_;  // by pixel size and outline
};

// Computes metrics and boxes from the character code and size alone, so results are the same on
// each machine.
class FixedFace final : public FontFace {
 public:
  explicit FixedFace(std::string name) : FontFace(std::move(name)) {}
  bool HasGlyph(char32_t) override { return true; }
  float Advance(char32_t c) override {
    if (c == U'\n' || c == U'\r') return 0;
    return IsWideCharacter(c) ? 1.0f : 0.5f;
  }
  float Kerning(char32_t, char32_t) override { return 0; }
  FontLineMetrics LineMetrics() const override { return {0.8f, 0.2f, 1.2f}; }
  bool Rasterize(char32_t c, int pixelSize, int outline, GlyphBitmap& out) override {
    out = {};
    // Controls, the space and the ideographic space U+3000 draw nothing, yet count as success with
    // an empty bitmap.
    if (c <= U' ' || c == 0x3000) return true;
    outline = std::max(0, outline);
    const int width = std::max(1, static_cast<int>(std::lround(Advance(c) * pixelSize * 0.8f)));
    const int height = std::max(1, static_cast<int>(std::lround(pixelSize * 0.7f)));
    // At 20 pixels a narrow character has a box of 8 by 14, one pixel from the pen. An outline of
    // 2 makes it 12 by 18, with left at -1 and top at 16.
    out.width = width + 2 * outline;
    out.height = height + 2 * outline;
    out.left = std::max(0, static_cast<int>(std::lround(Advance(c) * pixelSize * 0.1f))) - outline;
    out.top = height + outline;
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 255);
    return true;
  }
};

}  // namespace

FontFace::FontFace(std::string name) : name_(std::move(name)) {}
// Defined here because destroying the atlas needs the complete GlyphAtlas type, which the header
// only declares.
FontFace::~FontFace() = default;

// Made on first use, so a face that only measures text never gets an atlas. The atlas is given a
// reference to this face, which owns it.
GlyphAtlas& FontFace::Atlas() {
  if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>(*this);
  return *atlas_;
}

// Shares faces by path text, index and style; two spellings of one path give two faces. An entry
// whose face is gone is overwritten by the new one.
std::shared_ptr<FontFace> FontFace::OpenFile(const std::string& path, int faceIndex, bool syntheticBold) {
  static std::map<std::tuple<std::string, int, bool>, std::weak_ptr<FontFace>> open;
  const auto key = std::make_tuple(path, faceIndex, syntheticBold);
  if (auto it = open.find(key); it != open.end())
    if (auto face = it->second.lock()) return face;
  auto face = std::make_shared<TrueTypeFace>(FontSource{path, nullptr, path, faceIndex}, syntheticBold);
  open[key] = face;
  return face;
}

std::shared_ptr<FontFace> FontFace::OpenMemory(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name,
                                               int faceIndex, bool syntheticBold) {
  if (!bytes || bytes->empty()) throw FontError("Cannot open the font " + name + ": no font data");
  if (bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw FontError("Cannot open the font " + name + ": too large");
  // A face keeps its buffer alive, so a live entry's address cannot belong to another buffer.
  static std::map<std::tuple<const void*, int, bool>, std::weak_ptr<FontFace>> open;
  // The key is the buffer's address, not its content, so equal bytes in two buffers give two
  // faces. It must be taken before bytes is moved into the face.
  const auto key = std::make_tuple(static_cast<const void*>(bytes.get()), faceIndex, syntheticBold);
  if (auto it = open.find(key); it != open.end())
    if (auto face = it->second.lock()) return face;
  // Drops entries of faces that are gone, so the map does not grow with each buffer ever opened.
  for (auto it = open.begin(); it != open.end();) it = it->second.expired() ? open.erase(it) : std::next(it);
  auto face = std::make_shared<TrueTypeFace>(FontSource{"", std::move(bytes), name, faceIndex}, syntheticBold);
  open[key] = face;
  return face;
}

std::shared_ptr<FontFace> FontFace::Fixed(std::string name) { return std::make_shared<FixedFace>(std::move(name)); }

// Tests inclusive code point ranges. Halfwidth katakana such as U+FF71 lie just past the range
// ending at U+FF60, so they count as narrow.
bool IsWideCharacter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x2FFFD) ||
         (c >= 0x30000 && c <= 0x3FFFD);
}

}  // namespace Engine
