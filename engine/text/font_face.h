#pragma once
// FontFace: one font file in one style, as the text layout and the glyph atlas see it.
// Metrics are in em (units of the font size), so measuring scales exactly with the size and
// does not depend on the pixel size text is drawn at. Main thread only.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class GlyphAtlas;

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Vertical metrics in em; descent is positive below the baseline.
struct FontLineMetrics {
  float ascent = 0.8f;
  float descent = 0.2f;
  float lineHeight = 1.0f;  // baseline to baseline
};

// A glyph's coverage at one pixel size: `left` is the bitmap's left edge from the pen,
// `top` its top edge above the baseline, both in pixels; rows from the top.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> alpha;
};

class FontFace {
 public:
  virtual ~FontFace();
  const std::string& Name() const { return name_; }

  virtual bool HasGlyph(char32_t c) = 0;
  virtual float Advance(char32_t c) = 0;
  virtual float Kerning(char32_t left, char32_t right) = 0;
  virtual FontLineMetrics LineMetrics() const = 0;
  // False when the face cannot draw the glyph at that size (the bitmap is then empty). With an
  // outline (pixels), the coverage is the glyph grown by that much on every side: the outline
  // drawn behind the glyph.
  virtual bool Rasterize(char32_t c, int pixelSize, int outline, GlyphBitmap& out) = 0;

  // Where this face's glyphs are drawn from.
  GlyphAtlas& Atlas();

  // A TrueType or OpenType file (a collection with the face index), optionally emboldened
  // by the rasteriser. Faces are shared: opening one file and style twice gives one face.
  // Throws FontError when the file cannot be read as a font.
  static std::shared_ptr<FontFace> OpenFile(const std::string& path, int faceIndex = 0, bool syntheticBold = false);
  // The same from the bytes of a font file in memory (a bundle's entry), kept by the face for
  // as long as it lives; `name` names the face in messages. One buffer, face index and style
  // opened twice give one face. Throws FontError when the bytes are not a font.
  static std::shared_ptr<FontFace> OpenMemory(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name,
                                              int faceIndex = 0, bool syntheticBold = false);
  // A face with fixed metrics for tests and as the last resort: every character is provided,
  // 0.5 em wide (1 em for wide East Asian characters), ascent 0.8, descent 0.2, line 1.2;
  // glyphs draw as filled boxes.
  static std::shared_ptr<FontFace> Fixed(std::string name = "Fixed");

 protected:
  explicit FontFace(std::string name);

 private:
  std::string name_;
  std::unique_ptr<GlyphAtlas> atlas_;
};

// Whether a character takes a full em in East Asian text (CJK ideographs, kana, hangul,
// full-width forms and punctuation).
bool IsWideCharacter(char32_t c);

}  // namespace Engine
