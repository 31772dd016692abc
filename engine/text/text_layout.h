#pragma once
// Text layout: rich text set in a font, broken into lines, aligned in a box. The measures a
// label needs (preferred width and height for a width, auto-size between a minimum and a
// maximum size) come from here and depend only on the text, the settings and the fonts: the
// same machine with the same fonts gives the same numbers, whatever size the text is drawn at.
//
// Layout space: units of the label (its font size is in them), x to the right, y up, (0, 0)
// at the top-left corner of the box; lines go down from there.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_asset.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_material.h"

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// What happens to text that does not fit the box. Overflow lays every line out. Truncate drops
// the lines below the box height (the first line always stays) and, without wrapping, the
// characters of a line past the box's right edge. Ellipsis truncates too and ends every cut
// line in "…" (three full stops when the fonts have no glyph for it): characters are dropped
// from the end of the line, trailing spaces with them, until the line and the ellipsis fit.
// The measures of a layout (Width, Height) are those of the whole text in every mode.
enum class TextOverflow { Overflow, Truncate, Ellipsis };

struct TextSettings {
  std::shared_ptr<FontAsset> font;  // null: the library's default font
  // How glyphs are drawn (face colour, outline); null: in their colour, without outline.
  std::shared_ptr<const TextMaterial> material;
  float fontSize = 14;
  bool bold = false;
  Color32 color{255, 255, 255, 255};
  bool richText = true;  // off for user-supplied text
  bool wrap = true;      // break lines that are wider than `width`
  // The box: lines wrap at its width and align in it. An infinite width never wraps and
  // aligns to the widest line; a height of 0 aligns to the text's own height.
  float width = std::numeric_limits<float>::infinity();
  float height = 0;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  float lineSpacing = 0;  // added between lines, in em of the base size
  // With Truncate and Ellipsis the box height limits the lines (0: only the first line).
  TextOverflow overflow = TextOverflow::Overflow;
};

struct LayoutGlyph {
  char32_t code = 0;
  FontFace* face = nullptr;
  float size = 0;
  Vector2 pen;  // left end of the glyph on its baseline
  float advance = 0;
  Color32 color;
  const TextMaterial* material = nullptr;  // kept alive by the layout
  int charIndex = 0;  // -1 for an ellipsis the layout added
  int line = 0;
  bool underline = false;
};

// A drawn line. A line cut by truncation counts only the characters it keeps, and its width
// includes its ellipsis.
struct LayoutLine {
  int firstChar = 0;
  int charCount = 0;  // including trailing spaces and the line feed
  float width = 0;    // without trailing spaces
  float x = 0;        // left end after alignment
  float baseline = 0;
  float ascent = 0, descent = 0;
  float Top() const { return baseline + ascent; }
  float Bottom() const { return baseline - descent; }
};

struct LayoutLink {
  std::string id;
  int firstCharacterIndex = 0;  // in the characters of the text without tags
  int characterCount = 0;
  std::vector<Rect> rects;  // one per line the link is on, in layout space
};

class TextLayout {
 public:
  // Widest line and total height: the text's preferred size for the box width it was laid out in.
  float Width() const { return width_; }
  float Height() const { return height_; }
  Vector2 PreferredSize() const { return {width_, height_}; }
  // True when a word was broken because it was wider than the box on its own.
  bool BrokeWord() const { return brokeWord_; }
  float FontSize() const { return fontSize_; }

  // The drawn lines: with truncation, the ones that fit the box.
  const std::vector<LayoutLine>& Lines() const { return lines_; }
  // The drawn glyphs (spaces too, not line feeds or other control characters), ellipses included.
  const std::vector<LayoutGlyph>& Glyphs() const { return glyphs_; }
  // Rectangles over the drawn characters only: a link cut away has none.
  const std::vector<LayoutLink>& Links() const { return links_; }
  const std::string& PlainText() const { return plain_; }
  // Characters (code points) of the text without tags.
  int CharacterCount() const { return characterCount_; }
  // Of those, the ones the drawn lines keep (spaces and line feeds included); CharacterCount()
  // unless truncation cut some.
  int VisibleCharacterCount() const { return visibleCharacterCount_; }
  bool IsTruncated() const { return visibleCharacterCount_ < characterCount_; }

  // The index of the link whose rectangle holds the point (layout space), or -1.
  int FindLink(Vector2 point) const;
  // Its id, or empty.
  std::string_view LinkAt(Vector2 point) const;

 private:
  friend class TextLayoutEngine;
  float width_ = 0, height_ = 0, fontSize_ = 0;
  // What the glyphs point at: the fonts tags named, and the materials of the glyphs.
  std::vector<std::shared_ptr<FontAsset>> fonts_;
  std::vector<std::shared_ptr<const TextMaterial>> materials_;
  bool brokeWord_ = false;
  int characterCount_ = 0;
  int visibleCharacterCount_ = 0;
  std::vector<LayoutLine> lines_;
  std::vector<LayoutGlyph> glyphs_;
  std::vector<LayoutLink> links_;
  std::string plain_;
};

// Lays text out. An engine reuses its buffers: keep one per label (or per measuring pass) and
// layouts stop allocating once they have seen their longest text.
class TextLayoutEngine {
 public:
  void Layout(std::string_view text, const TextSettings& settings, TextLayout& out);

  // The preferred size for the settings' box width (wrapping as the settings say).
  Vector2 Measure(std::string_view text, const TextSettings& settings);
  // The preferred width with no width limit; the preferred height for a width.
  float PreferredWidth(std::string_view text, const TextSettings& settings);
  float PreferredHeight(std::string_view text, const TextSettings& settings, float width);

  // Auto-size: the largest whole font size from minSize to maxSize at which the text fits the
  // settings' box (no line wider than the box, no word broken when wrapping, total height
  // within the box height); minSize when none fits.
  float FindAutoSize(std::string_view text, const TextSettings& settings, float minSize, float maxSize);

 private:
  bool Fits(std::string_view text, const TextSettings& settings, float size);

  // An ellipsis that ends a cut line, drawn in the style of the character `styleChar`.
  struct Ellipsis {
    int line = 0;
    int styleChar = 0;
    FontFace* face = nullptr;
    bool dots = false;  // three full stops in place of "…"
    float x = 0;        // from the line's left end
    float width = 0;
  };
  Ellipsis MakeEllipsis(int styleChar, const FontAsset& font);
  // Cuts the lines that do not fit (TextSettings::overflow) and says how high the kept ones are.
  float Truncate(const TextSettings& settings, const FontAsset& font, TextLayout& out);

  ParsedText parsed_;
  std::vector<uint8_t> breaks_;
  std::vector<FontFace*> faces_;
  std::vector<float> advances_;
  std::vector<float> pens_;         // each character's pen from its line's left end
  std::vector<float> lineBottoms_;  // the text's height down to the bottom of each line
  std::vector<Ellipsis> ellipses_;
  TextLayout scratch_;
};

}  // namespace Engine
