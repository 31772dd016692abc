/*
 * Places styled text in a box: parse, find break points, measure characters, split into lines,
 * stack the lines, cut what does not fit, align, and emit glyphs and link rectangles. Coordinates
 * start at the top left with y upward, so lines lie at negative y. The engine's per-character
 * arrays (faces_, advances_, pens_) and lineBottoms_ are filled by Layout and read by Truncate, so
 * Truncate makes sense only within a Layout call. Measuring and auto-sizing run the same Layout
 * into a scratch result, so they agree with what is drawn but overwrite those arrays.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf16.h"
#include "engine/text/font_library.h"
#include "engine/text/line_breaks.h"

namespace Engine {
namespace {

// Widths that equal the box within this much still fit, so a text measured and then laid out
// in its own preferred width keeps its lines.
constexpr float kFitTolerance = 1e-3f;
constexpr char32_t kEllipsis = U'\u2026';

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }
bool IsSpace(char32_t c) { return Utf16::IsWhiteSpace(c); }

}  // namespace

int TextLayout::FindLink(Vector2 point) const {
  // Edges count as inside, and where rectangles of two links touch or overlap the earlier link
  // wins.
  for (size_t i = 0; i < links_.size(); ++i)
    for (const Rect& r : links_[i].rects)
      if (point.x >= r.XMin() && point.x <= r.XMax() && point.y >= r.YMin() && point.y <= r.YMax())
        return static_cast<int>(i);
  return -1;
}

// The view points into this layout's own link ids, so it must not be kept past the next layout
// into the same object.
std::string_view TextLayout::LinkAt(Vector2 point) const {
  const int i = FindLink(point);
  return i < 0 ? std::string_view() : std::string_view(links_[static_cast<size_t>(i)].id);
}

void TextLayoutEngine::Layout(std::string_view text, const TextSettings& settings, TextLayout& out) {
  FontLibrary& library = FontLibrary::Get();
  const FontAsset& font = settings.font ? *settings.font : *library.DefaultFont();
  const float baseSize = settings.fontSize;
  ParseRichText(text, settings.richText, {baseSize, settings.color, settings.bold}, parsed_, &library);
  FindLineBreaks(parsed_, breaks_);
  const auto& chars = parsed_.chars;
  const int n = static_cast<int>(chars.size());

  out.lines_.clear();
  out.glyphs_.clear();
  out.links_.clear();
  out.plain_ = parsed_.plain;
  out.characterCount_ = n;
  out.visibleCharacterCount_ = n;
  out.brokeWord_ = false;
  out.fontSize_ = baseSize;
  // Glyphs carry raw material pointers, so the result shares ownership of the fonts and materials
  // the tags named, and of the settings' material below.
  out.fonts_ = parsed_.fonts;
  out.materials_ = parsed_.materials;
  if (settings.material) out.materials_.push_back(settings.material);
  auto fontOf = [&](const StyledChar& c) -> const FontAsset& {
    return c.font >= 0 ? *parsed_.fonts[static_cast<size_t>(c.font)] : font;
  };

  // The face and advance of every character.
  faces_.resize(static_cast<size_t>(n));
  advances_.resize(static_cast<size_t>(n));
  pens_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const StyledChar& c = chars[static_cast<size_t>(i)];
    // Control characters, line feeds included, get no face and no width but keep their place in
    // the arrays, so indexes still match the parsed characters.
    if (IsControl(c.code) && c.code != U'\t') {
      faces_[static_cast<size_t>(i)] = nullptr;
      advances_[static_cast<size_t>(i)] = 0;
      continue;
    }
    const char32_t shown = c.code == U'\t' ? U' ' : c.code;
    FontFace& face = library.Resolve(fontOf(c), shown).Face(c.bold);
    faces_[static_cast<size_t>(i)] = &face;
    // Advances are per unit of size. A tab is a space four times as wide: a space of 0.25 at size
    // 20 gives 0.25 * 20 * 4 = 20.
    advances_[static_cast<size_t>(i)] = face.Advance(shown) * c.size * (c.code == U'\t' ? 4.0f : 1.0f);
  }
  auto kerning = [&](int a, int b) {
    FontFace* fa = faces_[static_cast<size_t>(a)];
    const StyledChar &ca = chars[static_cast<size_t>(a)], &cb = chars[static_cast<size_t>(b)];
    // Pairs are kerned only within one face and one size. A null face on either side also gives 0.
    if (!fa || fa != faces_[static_cast<size_t>(b)] || ca.size != cb.size) return 0.0f;
    return fa->Kerning(ca.code, cb.code) * ca.size;
  };

  // Lines: greedy, breaking at the last opportunity before the character that overflows.
  const bool wrap = settings.wrap && std::isfinite(settings.width);
  const float limit = settings.width + kFitTolerance;
  for (int start = 0; start < n;) {
    int end = -1, next = -1, lastBreak = -1;
    float x = 0;
    for (int i = start; i < n; ++i) {
      const char32_t c = chars[static_cast<size_t>(i)].code;
      // The line feed belongs to the line it ends, so every character is in exactly one line and
      // the next line starts after it.
      if (c == U'\n') {
        end = next = i + 1;
        break;
      }
      // Taken before the overflow test, so the overflowing character may itself be the break
      // point. A break at the start is ignored, as it would give an empty line.
      if (i > start && breaks_[static_cast<size_t>(i)]) lastBreak = i;
      const float advance = advances_[static_cast<size_t>(i)] + (i > start ? kerning(i - 1, i) : 0.0f);
      // Spaces may hang over the edge. The i > start test gives each line at least one character
      // however narrow the box, which also keeps the outer loop moving.
      if (wrap && i > start && !IsSpace(c) && x + advance > limit) {
        // With advances of 10 and a width of 55, "aaa bbb" overflows at the second 'b' (50 + 10);
        // the last break is at index 4, so the line keeps "aaa " and the next starts with "bbb".
        if (lastBreak > start) {
          end = next = lastBreak;
        } else {
          end = next = i;
          // Fits reads this flag to reject sizes at which a word had to be split.
          out.brokeWord_ = true;
        }
        break;
      }
      x += advance;
    }
    if (end < 0) end = next = n;
    LayoutLine line;
    line.firstChar = start;
    line.charCount = end - start;
    out.lines_.push_back(line);
    start = next;
  }
  // A final line feed opens an empty last line.
  if (n > 0 && chars.back().code == U'\n') out.lines_.push_back({n, 0});

  // Widths, line heights and the box. Lines are as high as the text's font at their largest
  // size, or as a font a tag names where that is higher.
  const FontLineMetrics metrics = font.LineMetrics();
  thread_local std::vector<FontLineMetrics> tagMetrics;
  tagMetrics.clear();
  for (const auto& tagFont : parsed_.fonts) tagMetrics.push_back(tagFont->LineMetrics());
  float top = 0, widest = 0;
  lineBottoms_.clear();
  for (size_t l = 0; l < out.lines_.size(); ++l) {
    LayoutLine& line = out.lines_[l];
    float maxSize = 0, x = 0, width = 0, ascent = 0, descent = 0, lineHeight = 0;
    for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
      const StyledChar& c = chars[static_cast<size_t>(i)];
      // No kerning before the first character of a line, as in the breaking loop above. Pens are
      // measured from the start of the line, so alignment can shift a line without touching them.
      if (i > line.firstChar) x += kerning(i - 1, i);
      pens_[static_cast<size_t>(i)] = x;
      // The line feed itself is left out, so its size does not raise the line it ends.
      if (c.code == U'\n') continue;
      maxSize = std::max(maxSize, c.size);
      if (c.font >= 0) {
        const FontLineMetrics& m = tagMetrics[static_cast<size_t>(c.font)];
        ascent = std::max(ascent, m.ascent * c.size);
        descent = std::max(descent, m.descent * c.size);
        lineHeight = std::max(lineHeight, m.lineHeight * c.size);
      }
      x += advances_[static_cast<size_t>(i)];
      // Width ends at the last character that is not a space, so trailing spaces do not shift
      // centred or right-aligned lines.
      if (!IsSpace(c.code)) width = x;
    }
    if (maxSize == 0)  // an empty line takes the size in effect where it starts
      maxSize = line.firstChar < n ? chars[static_cast<size_t>(line.firstChar)].size : (n > 0 ? chars.back().size : baseSize);
    line.width = width;
    line.ascent = std::max(metrics.ascent * maxSize, ascent);
    line.descent = std::max(metrics.descent * maxSize, descent);
    line.baseline = top - line.ascent;
    top -= std::max(metrics.lineHeight * maxSize, lineHeight);
    lineBottoms_.push_back(-top);
    if (l + 1 < out.lines_.size()) top -= settings.lineSpacing * baseSize;
    widest = std::max(widest, width);
  }
  // Set before truncation, so width_ and height_ describe the whole text even when less is drawn.
  out.width_ = widest;
  out.height_ = -top;

  // What is drawn: every line, or the ones truncation keeps (aligned as a text of their own).
  ellipses_.clear();
  float drawnHeight = out.height_;
  if (settings.overflow != TextOverflow::Overflow && !out.lines_.empty()) {
    drawnHeight = Truncate(settings, font, out);
    widest = 0;
    int visible = 0;
    for (const LayoutLine& line : out.lines_) {
      widest = std::max(widest, line.width);
      visible += line.charCount;
    }
    out.visibleCharacterCount_ = visible;
  }

  // Without a finite width the widest drawn line serves as the box, and without a positive height
  // the drawn height does, which makes the vertical shift 0.
  const float boxWidth = std::isfinite(settings.width) ? settings.width : widest;
  const float boxHeight = settings.height > 0 ? settings.height : drawnHeight;
  float shiftY = 0;
  // Down is negative: 60 of text in a box of 100 moves by -20. Text of 140 moves by +20 and sticks
  // out equally at both ends.
  if (settings.vertical == VerticalAlignment::Middle) shiftY = -(boxHeight - drawnHeight) / 2;
  if (settings.vertical == VerticalAlignment::Bottom) shiftY = -(boxHeight - drawnHeight);

  auto materialOf = [&](const StyledChar& c) {
    return c.material >= 0 ? parsed_.materials[static_cast<size_t>(c.material)].get() : settings.material.get();
  };
  // Truncate adds ellipses in line order, at most one per line, so one forward index is enough.
  size_t nextEllipsis = 0;
  for (size_t l = 0; l < out.lines_.size(); ++l) {
    LayoutLine& line = out.lines_[l];
    if (settings.horizontal == HorizontalAlignment::Center) line.x = (boxWidth - line.width) / 2;
    if (settings.horizontal == HorizontalAlignment::Right) line.x = boxWidth - line.width;
    // Must precede the glyphs, whose pens use the baseline, and the link rectangles, which are
    // taken from the line.
    line.baseline += shiftY;
    for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
      const StyledChar& c = chars[static_cast<size_t>(i)];
      if (faces_[static_cast<size_t>(i)]) {
        LayoutGlyph g;
        g.code = c.code == U'\t' ? U' ' : c.code;
        g.face = faces_[static_cast<size_t>(i)];
        g.size = c.size;
        g.pen = {line.x + pens_[static_cast<size_t>(i)], line.baseline};
        g.advance = advances_[static_cast<size_t>(i)];
        g.color = c.color;
        g.material = materialOf(c);
        g.charIndex = i;
        g.line = static_cast<int>(l);
        g.underline = c.underline;
        out.glyphs_.push_back(g);
      }
    }
    if (nextEllipsis < ellipses_.size() && ellipses_[nextEllipsis].line == static_cast<int>(l)) {
      const Ellipsis& e = ellipses_[nextEllipsis++];
      const StyledChar& c = chars[static_cast<size_t>(e.styleChar)];
      LayoutGlyph g;
      g.code = e.dots ? U'.' : kEllipsis;
      g.face = e.face;
      g.size = c.size;
      g.advance = e.face->Advance(g.code) * c.size;
      g.color = c.color;
      g.material = materialOf(c);
      // No character stands behind an ellipsis; -1 keeps it out of the link ranges below, which
      // start at 0 or later.
      g.charIndex = -1;
      g.line = static_cast<int>(l);
      g.underline = c.underline;
      // Three dots are placed one step apart, kerning included, which matches the width
      // MakeEllipsis worked out.
      const float step = g.advance + (e.dots ? e.face->Kerning(U'.', U'.') * c.size : 0.0f);
      for (int k = 0; k < (e.dots ? 3 : 1); ++k) {
        g.pen = {line.x + e.x + static_cast<float>(k) * step, line.baseline};
        out.glyphs_.push_back(g);
      }
    }
  }

  // Links: one rectangle per line, over the link's characters (not the line's trailing spaces).
  for (const ParsedLink& parsed : parsed_.links) {
    LayoutLink link{parsed.id, parsed.firstCharacterIndex, parsed.characterCount, {}};
    const int first = parsed.firstCharacterIndex, last = first + parsed.characterCount;
    for (const LayoutLine& line : out.lines_) {
      float x0 = 0, x1 = 0;
      bool any = false;
      for (const LayoutGlyph& g : out.glyphs_) {
        // The pointer difference is the index of this line, compared with the line stored in the
        // glyph.
        if (g.line != &line - out.lines_.data() || g.charIndex < first || g.charIndex >= last) continue;
        if (IsSpace(g.code) && g.pen.x >= line.x + line.width) continue;
        if (!any) x0 = g.pen.x;
        x1 = std::max(x1, g.pen.x + g.advance);
        x0 = std::min(x0, g.pen.x);
        any = true;
      }
      if (any) link.rects.push_back(Rect::MinMax(x0, line.Bottom(), x1, line.Top()));
    }
    // Added even when truncation left it no rectangle, so a link's index here equals its index in
    // the parsed text.
    out.links_.push_back(std::move(link));
  }
}

// Builds the ellipsis in the font, weight and size of the given character; the caller fills in x
// and line. Resolve may return a font without the ellipsis character, hence the separate check.
// Three dots then stand in, with two kerning gaps: 0.3 per dot at size 20, unkerned, is 18 wide.
TextLayoutEngine::Ellipsis TextLayoutEngine::MakeEllipsis(int styleChar, const FontAsset& font) {
  const StyledChar& c = parsed_.chars[static_cast<size_t>(styleChar)];
  const FontAsset& own = c.font >= 0 ? *parsed_.fonts[static_cast<size_t>(c.font)] : font;
  FontLibrary& library = FontLibrary::Get();
  Ellipsis e;
  e.styleChar = styleChar;
  const FontAsset& withEllipsis = library.Resolve(own, kEllipsis);
  if (withEllipsis.HasCharacter(kEllipsis)) {
    e.face = &withEllipsis.Face(c.bold);
    e.width = e.face->Advance(kEllipsis) * c.size;
  } else {
    e.face = &library.Resolve(own, U'.').Face(c.bold);
    e.dots = true;
    e.width = (3 * e.face->Advance(U'.') + 2 * e.face->Kerning(U'.', U'.')) * c.size;
  }
  return e;
}

// Removes lines below the box, then shortens lines that are too wide, adding an ellipsis where
// asked. It changes the lines of out and returns the height still drawn. At least one line must
// exist, as the first is kept without a test.
float TextLayoutEngine::Truncate(const TextSettings& settings, const FontAsset& font, TextLayout& out) {
  const auto& chars = parsed_.chars;
  const int n = static_cast<int>(chars.size());
  auto isSpace = [&](int i) { return IsSpace(chars[static_cast<size_t>(i)].code); };
  auto inkEnd = [&](int i) { return pens_[static_cast<size_t>(i)] + advances_[static_cast<size_t>(i)]; };

  // Lines below the box go; the first one stays, however high it is.
  size_t kept = 1;
  while (kept < out.lines_.size() && lineBottoms_[kept] <= settings.height + kFitTolerance) ++kept;
  // Blank lines below do not call for an ellipsis: only hidden characters that show.
  bool textHidden = false;
  if (kept < out.lines_.size())
    for (int i = out.lines_[kept].firstChar; i < n && !textHidden; ++i) textHidden = !isSpace(i);
  out.lines_.resize(kept);

  const bool ellipsis = settings.overflow == TextOverflow::Ellipsis;
  // Wrapped lines were already broken to the width, so cutting applies only without wrapping.
  const bool cutsWidth = !settings.wrap && std::isfinite(settings.width);
  const float limit = settings.width + kFitTolerance;  // infinite without a width
  for (size_t l = 0; l < kept; ++l) {
    LayoutLine& line = out.lines_[l];
    const int first = line.firstChar;
    int end = first + line.charCount;
    bool cut = false;
    if (cutsWidth && line.width > limit)
      for (int i = first; i < end; ++i)
        if (!isSpace(i) && inkEnd(i) > limit) {
          end = i;
          cut = true;
          break;
        }
    // An ellipsis marks a line cut at the side, or the last kept line when visible text was
    // dropped below it.
    if (ellipsis && (cut || (l + 1 == kept && textHidden))) {
      // Drop characters from the end (spaces with them) until the line and its ellipsis fit.
      Ellipsis e;
      for (;;) {
        int last = end - 1;
        while (last >= first && isSpace(last)) --last;
        // Made anew each round, since the last character may now have another style and so another
        // ellipsis width. If nothing is left, the line's first character gives the style, held to
        // n - 1 because an empty last line starts at n.
        e = MakeEllipsis(last >= first ? last : std::min(first, n - 1), font);
        e.x = last >= first ? inkEnd(last) : 0.0f;
        end = last + 1;
        // With a limit of 100, characters 10 wide and an ellipsis of 15, the tries are 100 + 15,
        // 90 + 15 and 80 + 15, so 8 characters stay. With none left the ellipsis is kept even if
        // it is too wide.
        if (last < first || e.x + e.width <= limit) break;
        end = last;
      }
      e.line = static_cast<int>(l);
      ellipses_.push_back(e);
      line.width = e.x + e.width;
    } else if (cut) {
      // Without an ellipsis the width is taken again up to the last remaining character that is
      // not a space, so alignment uses what is drawn.
      line.width = 0;
      for (int i = end - 1; i >= first; --i)
        if (!isSpace(i)) {
          line.width = inkEnd(i);
          break;
        }
    }
    line.charCount = end - first;
  }
  // The bottom of the last kept line, which Layout then uses as the height to align.
  return lineBottoms_[kept - 1];
}

Vector2 TextLayoutEngine::Measure(std::string_view text, const TextSettings& settings) {
  TextSettings s = settings;
  s.overflow = TextOverflow::Overflow;  // measures are of the whole text
  Layout(text, s, scratch_);
  return scratch_.PreferredSize();
}

float TextLayoutEngine::PreferredWidth(std::string_view text, const TextSettings& settings) {
  TextSettings s = settings;
  // An infinite width turns wrapping off in Layout, so only line feeds split the text and the
  // longest such line decides.
  s.width = std::numeric_limits<float>::infinity();
  return Measure(text, s).x;
}

float TextLayoutEngine::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
  TextSettings s = settings;
  s.width = width;
  return Measure(text, s).y;
}

// Lays the text out in full at the size and compares it with the box. An infinite width or a
// height of 0 or less sets no bound on that side.
bool TextLayoutEngine::Fits(std::string_view text, const TextSettings& settings, float size) {
  TextSettings s = settings;
  s.fontSize = size;
  s.overflow = TextOverflow::Overflow;
  Layout(text, s, scratch_);
  if (std::isfinite(s.width) && scratch_.Width() > s.width + kFitTolerance) return false;
  if (s.wrap && scratch_.BrokeWord()) return false;
  if (s.height > 0 && scratch_.Height() > s.height + kFitTolerance) return false;
  return true;
}

// Binary search over whole sizes, relying on smaller sizes fitting whenever a larger one does.
// Bounds of 10.5 and 40.9 become 11 and 40. If there is no whole size between them, or even the
// smallest fails, minSize is returned as it was given, without a check that it fits.
float TextLayoutEngine::FindAutoSize(std::string_view text, const TextSettings& settings, float minSize, float maxSize) {
  int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
  lo = std::max(lo, 1);
  if (hi < lo || !Fits(text, settings, static_cast<float>(lo))) return minSize;
  while (lo < hi) {
    // Rounds up so that lo = mid makes progress: with 11 and 12 left, mid is 12, whereas rounding
    // down would give 11 again without end. From 10 to 20 with 14 the largest that fits, the tries
    // are 15, 12, 13 and 14.
    const int mid = lo + (hi - lo + 1) / 2;
    if (Fits(text, settings, static_cast<float>(mid)))
      lo = mid;
    else
      hi = mid - 1;
  }
  return static_cast<float>(lo);
}

}  // namespace Engine
