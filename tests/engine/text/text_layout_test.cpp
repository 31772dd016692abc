/*
 * Lays out short texts in boxes of known size and compares widths, line breaks, link rectangles,
 * alignment and auto-size with numbers worked out from the fonts. A test fills in settings, passes
 * them with the text to one layout engine held by the fixture, and reads lines, glyphs and links
 * from the returned layout. Layout coordinates start at the box's top-left corner with y pointing
 * up, so lines further down have more negative y. Two tests at the end use fixed metrics, where a
 * Latin character takes half an em and an ideograph a full one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/utf16.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::TextLayout;
using Engine::TextSettings;

// The installed DejaVu Sans and Noto Sans CJK SC: widths follow from their design units
// (DejaVu: 2048 per em, H 1540, e 1260, l 569, o 1253, A and V 1401 kerned by -131; CJK
// ideographs a full em).
class TextLayoutTest : public Testing::EngineTest {
 protected:
  TextLayout Lay(std::string_view text, TextSettings s) {
    TextLayout layout;
    engine.Layout(text, s, layout);
    return layout;
  }
  // The infinite default width leaves nothing to wrap at, so a text without line breaks stays on
  // one line and its natural width can be measured.
  static TextSettings Size(float size, float width = INFINITY) {
    TextSettings s;
    s.fontSize = size;
    s.width = width;
    return s;
  }
  // Rebuilds the text of each line from its glyphs. Trailing spaces show up in the result because
  // they have glyphs, while line breaks leave none.
  std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.Lines()) {
      std::string text;
      // A glyph holds the index of its line, and the distance of &line from the start of the array
      // is that index. The outer loop must therefore bind by reference: the address of a copy
      // would say nothing about the position.
      for (const auto& g : layout.Glyphs())
        if (g.line == &line - layout.Lines().data()) Engine::Utf16::AppendUtf8(text, g.code);
      out.push_back(text);
    }
    return out;
  }
  Engine::TextLayoutEngine engine;
};

TEST_F(TextLayoutTest, MeasuresEnglishAndChineseFromTheFontsDesignUnits) {
  struct Case {
    const char* text;
    float size;
    float width;
  };
  // "Hello" adds up to 1540 + 1260 + 2 * 569 + 1253 = 5191 units, about 50.69 at size 20.
  const Case cases[] = {
      {"Hello", 20, 5191 * 20 / 2048.0f},
      {"AV", 20, (1401 * 2 - 131) * 20 / 2048.0f},  // kerned
      {"你好世界", 20, 80},
      {"你好世界", 13, 52},
      {"Hello你好", 20, 5191 * 20 / 2048.0f + 40},
      {"Hello, world", 20, 118.4766f},
  };
  for (const Case& c : cases) {
    const auto layout = Lay(c.text, Size(c.size));
    EXPECT_NEAR(layout.Width(), c.width, 1e-3) << c.text << " at " << c.size;
    EXPECT_EQ(layout.Lines().size(), 1u) << c.text;
  }
  // One line is the Latin font's line height (ascent 1901 + descent 483 of 2048) at the size.
  EXPECT_NEAR(Lay("Hello", Size(20)).Height(), 2384 * 20 / 2048.0f, 1e-3);
  // Measures scale exactly with the size, so auto-size and layout agree at every size.
  EXPECT_FLOAT_EQ(Lay("Hello, world 你好", Size(40)).Width(), 2 * Lay("Hello, world 你好", Size(20)).Width());
}

TEST_F(TextLayoutTest, ChineseCharactersComeFromTheFallbackFont) {
  const auto layout = Lay("A中", Size(20));
  ASSERT_EQ(layout.Glyphs().size(), 2u);
  // One line of text may mix faces: each glyph carries the face it is drawn with, so the two must
  // differ here.
  EXPECT_NE(layout.Glyphs()[0].face, layout.Glyphs()[1].face);
  EXPECT_NE(layout.Glyphs()[1].face->Name().find("NotoSansCJK"), std::string::npos);
  EXPECT_NE(layout.Glyphs()[0].face->Name().find("DejaVuSans"), std::string::npos);
  const auto bold = Lay("<b>A中</b>", Size(20));
  EXPECT_NE(bold.Glyphs()[0].face->Name().find("DejaVuSans-Bold"), std::string::npos);
  EXPECT_NE(bold.Glyphs()[1].face->Name().find("NotoSansCJK-Bold"), std::string::npos);
}

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndChineseBetweenCharacters) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // At size 20 an ideograph is 20 wide, so three fill a box of 60 exactly and an exact fit must
  // not wrap. In the box of 80.5 four would fit, but the full stop would need 100. A line break at
  // the very end of a text opens one more, empty line, which is why the last case has four.
  const Case cases[] = {
      {"The quick brown fox jumps", 90, {"The ", "quick ", "brown ", "fox ", "jumps"}},
      {"The quick brown fox jumps", 100, {"The quick ", "brown fox ", "jumps"}},
      {"The quick brown fox jumps", 170, {"The quick brown ", "fox jumps"}},
      {"你好世界再见", 60, {"你好世", "界再见"}},
      // A full stop never starts a line: the character before it moves down with it.
      {"你好世界。再见", 80.5f, {"你好世", "界。再见"}},
      {"Hello 世界 again", 100, {"Hello 世界 ", "again"}},
      {"one\n\ntwo\n", 1000, {"one", "", "two", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(LineTexts(Lay(c.text, Size(20, c.width))), c.lines) << c.text;

  // Trailing spaces do not count: a text laid out in its own preferred width keeps its lines.
  const float preferred = Lay("The quick brown ", Size(20)).Width();
  EXPECT_NEAR(preferred, Lay("The quick brown", Size(20)).Width(), 1e-4);
  EXPECT_EQ(Lay("The quick brown fox", Size(20, preferred)).Lines().size(), 2u);
  // With wrapping off the width of 50 no longer breaks the line, although the text is wider than
  // that.
  TextSettings noWrap = Size(20, 50);
  noWrap.wrap = false;
  EXPECT_EQ(Lay("The quick brown fox", noWrap).Lines().size(), 1u);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsBrokenAndSaysSo) {
  const auto layout = Lay("Incomprehensibilities", Size(20, 60));
  EXPECT_TRUE(layout.BrokeWord());
  EXPECT_GT(layout.Lines().size(), 1u);
  // The small slack absorbs float rounding in the summed advances.
  for (const auto& line : layout.Lines()) EXPECT_LE(line.width, 60.001f);
  EXPECT_FALSE(Lay("Short words only", Size(20, 60)).BrokeWord());
}

TEST_F(TextLayoutTest, LinksGiveTheirRangeAndARectanglePerLine) {
  const auto layout = Lay("Read the <link=\"terms\">terms of use</link> now", Size(20, 200));
  ASSERT_EQ(layout.Links().size(), 1u);
  const auto& link = layout.Links()[0];
  EXPECT_EQ(link.id, "terms");
  // "Read the " has 9 characters and "terms of use" has 12; the line break inside the link does
  // not change the count.
  EXPECT_EQ(link.firstCharacterIndex, 9);
  EXPECT_EQ(link.characterCount, 12);
  // "terms of " ends the first line, "use" starts the second.
  ASSERT_EQ(link.rects.size(), 2u);
  const float lineHeight = 2384 * 20 / 2048.0f;
  // Width() leaves out a trailing space, so its advance of 651 units, about 6.36 at this size, is
  // added back to reach the pen position of the link's first letter.
  const float readThe = Lay("Read the ", Size(20)).Width() + 651 * 20 / 2048.0f;  // with its trailing space
  EXPECT_NEAR(link.rects[0].x, readThe, 1e-3);
  // The rectangle stops at the last visible character of its line: the space after "of", where the
  // line wraps, belongs to the link's range but not to its area.
  EXPECT_NEAR(link.rects[0].width, Lay("terms of", Size(20)).Width(), 1e-3);
  EXPECT_NEAR(link.rects[0].YMax(), 0, 1e-3);
  EXPECT_NEAR(link.rects[0].height, lineHeight, 1e-3);
  EXPECT_NEAR(link.rects[1].x, 0, 1e-3);
  EXPECT_NEAR(link.rects[1].width, Lay("use", Size(20)).Width(), 1e-3);
  EXPECT_NEAR(link.rects[1].YMax(), -lineHeight, 1e-3);

  EXPECT_EQ(layout.LinkAt({link.rects[0].x + 1, -5}), "terms");
  // The same link is found from its second rectangle: x = 10 lies within "use", and the y is 5
  // below the top of the second line.
  EXPECT_EQ(layout.LinkAt({10, -lineHeight - 5}), "terms");
  EXPECT_EQ(layout.FindLink({5, -5}), -1);               // "Read"
  EXPECT_EQ(layout.FindLink({link.rects[1].XMax() + 3, -lineHeight - 5}), -1);  // " now"
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
  TextSettings s = Size(20, 200);
  s.height = 100;
  s.horizontal = Engine::HorizontalAlignment::Center;
  s.vertical = Engine::VerticalAlignment::Middle;
  const auto centred = Lay("你好", s);
  ASSERT_EQ(centred.Lines().size(), 1u);
  // Two ideographs take 40 of the 200, so half of the remaining 160 lies to the left.
  EXPECT_NEAR(centred.Lines()[0].x, 80, 1e-3);
  // The free height is split evenly above and below; the sign is negative because the line lies
  // below the box's top edge at 0.
  EXPECT_NEAR(centred.Lines()[0].Top(), -(100 - centred.Height()) / 2, 1e-3);
  s.horizontal = Engine::HorizontalAlignment::Right;
  s.vertical = Engine::VerticalAlignment::Bottom;
  const auto right = Lay("你好", s);
  // The line starts at 200 - 40 = 160, and its second glyph is one ideograph further on.
  EXPECT_NEAR(right.Glyphs()[1].pen.x, 180, 1e-3);
  EXPECT_NEAR(right.Lines()[0].Bottom(), -100, 1e-3);
}

TEST_F(TextLayoutTest, PreferredSizesAndAutoSizeFollowTheBox) {
  TextSettings s = Size(20);
  const float oneLine = engine.PreferredWidth("The quick brown fox", s);
  EXPECT_NEAR(engine.PreferredHeight("The quick brown fox", s, oneLine), Lay("x", s).Height(), 1e-3);
  // Half the width of the single line must give exactly two lines, hence twice the height of one.
  EXPECT_NEAR(engine.PreferredHeight("The quick brown fox", s, oneLine / 2), 2 * Lay("x", s).Height(), 1e-3);

  // Box 100 x 30: a longer text is made smaller, never below the minimum.
  s.width = 100;
  s.height = 30;
  // The result must be the largest size that fits, to within one unit: the checks below lay the
  // text out at this size, where it fits, and at one more, where it does not. A broken word counts
  // as not fitting, even if width and height are within the box.
  const float size = engine.FindAutoSize("Hello world", s, 8, 40);
  EXPECT_GE(size, 8);
  TextSettings at = s;
  at.fontSize = size;
  EXPECT_LE(Lay("Hello world", at).Width(), 100.001f);
  EXPECT_LE(Lay("Hello world", at).Height(), 30.001f);
  at.fontSize = size + 1;
  const auto bigger = Lay("Hello world", at);
  EXPECT_TRUE(bigger.Width() > 100 || bigger.Height() > 30 || bigger.BrokeWord());
  // The search stays within its limits: a short text stops at the maximum, a text that fits at no
  // allowed size gets the minimum although it still overflows, and an empty text gets the maximum.
  EXPECT_EQ(engine.FindAutoSize("Hi", s, 8, 12), 12);
  EXPECT_EQ(engine.FindAutoSize("A text far too long for such a small box, much too long to fit", s, 8, 40), 8);
  EXPECT_EQ(engine.FindAutoSize("", s, 8, 40), 40);
}

TEST_F(TextLayoutTest, RichTextOffMeasuresTheTagsAsText) {
  TextSettings s = Size(20);
  s.richText = false;
  EXPECT_GT(Lay("<b>Hi</b>", s).Width(), Lay("<b>Hi</b>", Size(20)).Width());
  EXPECT_EQ(Lay("<b>Hi</b>", s).PlainText(), "<b>Hi</b>");
  // An empty text has no line at all, unlike the empty lines that line breaks make.
  EXPECT_EQ(Lay("", s).Lines().size(), 0u);
  EXPECT_EQ(Lay("", s).Height(), 0);
}

TEST_F(TextLayoutTest, MissingFontFilesFallBackToFixedMetricsWithAnError) {
  Engine::FontSettings settings;
  settings.latinPath = "/nonexistent/font.ttf";
  settings.cjkPath = "";
  Engine::FontLibrary::Get().Configure(settings);
  // The settings name no font, so the layout takes the library's own and must still return usable
  // widths when the file cannot be opened.
  const auto layout = Lay("ab你", Size(20));
  EXPECT_NEAR(layout.Width(), 10 + 10 + 20, 1e-4);  // half an em, a full em for CJK
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[FontLibrary] Cannot open the font /nonexistent/font.ttf"));
}

TEST_F(TextLayoutTest, FixedMetricsFontMeasuresWithoutFontFiles) {
  // At size 10 a Latin character is 5 wide and an ideograph 10. "aa bb" takes 25 and the three
  // ideographs 30, which exactly fills the box on a line of their own.
  TextSettings s = Size(10, 30);
  s.font = Engine::FontAsset::Fixed();
  const auto layout = Lay("aa bb 中文字", s);
  EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"aa bb ", "中文字"}));
  EXPECT_NEAR(layout.Width(), 30, 1e-4);
  EXPECT_NEAR(layout.Height(), 24, 1e-4);  // two lines of 1.2 em
}

}  // namespace
