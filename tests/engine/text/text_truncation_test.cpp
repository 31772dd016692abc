/*
 * Lays out texts that do not fit their box and checks what is left of them: which characters are
 * drawn, what marks the cut and which measures stay those of the full text. The tests share one
 * engine and one layout that is filled again by each call, which is also what the last test relies
 * on when it counts allocations. A fixed-metrics face without an ellipsis makes the widths easy to
 * work out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/utf16.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::TextLayout;
using Engine::TextOverflow;
using Engine::TextSettings;

// The fixed-metrics face without "…".
class NoEllipsisFace final : public Engine::FontFace {
 public:
  NoEllipsisFace() : FontFace("NoEllipsis"), fixed_(FontFace::Fixed()) {}
  // Denying this one character forces the layout to find a substitute; the other calls go to the
  // fixed face, so widths stay at half an em for Latin text.
  bool HasGlyph(char32_t c) override { return c != U'\u2026'; }
  float Advance(char32_t c) override { return fixed_->Advance(c); }
  float Kerning(char32_t a, char32_t b) override { return fixed_->Kerning(a, b); }
  Engine::FontLineMetrics LineMetrics() const override { return fixed_->LineMetrics(); }
  bool Rasterize(char32_t c, int pixelSize, int outline, Engine::GlyphBitmap& out) override {
    return fixed_->Rasterize(c, pixelSize, outline, out);
  }

 private:
  std::shared_ptr<FontFace> fixed_;
};

class TextTruncationTest : public Testing::EngineTest {
 protected:
  static TextSettings Box(float width, float height, TextOverflow overflow, bool wrap = true) {
    TextSettings s;
    s.fontSize = 20;
    s.width = width;
    s.height = height;
    s.wrap = wrap;
    s.overflow = overflow;
    return s;
  }
  // Leaves its result in the shared layout, so checks that read lines or glyphs refer to the text
  // drawn last and must come before the next call.
  std::string Drawn(std::string_view text, const TextSettings& s) {
    engine.Layout(text, s, layout);
    std::string out;
    for (const auto& g : layout.Glyphs()) Engine::Utf16::AppendUtf8(out, g.code);
    return out;
  }
  Engine::TextLayoutEngine engine;
  TextLayout layout;
};

TEST_F(TextTruncationTest, WithoutAnEllipsisGlyphInTheFontsThreeFullStopsTakeItsPlace) {
  Engine::FontSettings settings;
  settings.cjkPath = "";  // no global fallback that has one
  Engine::FontLibrary::Get().Configure(settings);
  auto face = std::make_shared<NoEllipsisFace>();
  auto font = std::make_shared<Engine::FontAsset>("NoEllipsis", face, face);
  Engine::FontLibrary::Get().SetDefaultFont(font);

  TextSettings s = Box(60, 30, TextOverflow::Ellipsis, false);
  s.font = font;
  EXPECT_EQ(Drawn("Hello world", s), "Hel...");  // 30 units of text and 30 of dots
  EXPECT_EQ(layout.VisibleCharacterCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // The dots follow the three letters, at 30, 40 and 50. They stand for no character of the
    // text, hence the index of -1.
    const auto& dot = layout.Glyphs()[static_cast<size_t>(3 + i)];
    EXPECT_FLOAT_EQ(dot.pen.x, 30 + 10.0f * i);
    EXPECT_EQ(dot.charIndex, -1);
  }
  EXPECT_FLOAT_EQ(layout.Lines()[0].width, 60);

  // The installed fonts have it, for English and Chinese alike.
  s.font = nullptr;
  // Default settings bring the installed fonts back, and with no font set on the text the
  // library's own are used.
  Engine::FontLibrary::Get().Configure({});
  EXPECT_EQ(Drawn("Hello world, hello", s).substr(0, 3), "Hel");
  EXPECT_EQ(layout.Glyphs().back().code, U'\u2026');
  EXPECT_LE(layout.Lines()[0].width, 60.001f);
  // Three ideographs would fill the 60 units and leave no room for the ellipsis, so only two are
  // kept.
  EXPECT_EQ(Drawn("你好世界你好世界", s), "你好…");
  EXPECT_LE(layout.Lines()[0].width, 60.001f);
}

TEST_F(TextTruncationTest, MeasuresStayThoseOfTheWholeText) {
  const char* text = "The quick brown fox jumps over the lazy dog 你好世界";
  for (bool wrap : {true, false}) {
    TextLayout whole;
    // The layout that may overflow is the yardstick: cutting the text must change what is visible,
    // but not the preferred size, the broken-word flag or the auto-size found.
    engine.Layout(text, Box(100, 30, TextOverflow::Overflow, wrap), whole);
    for (TextOverflow overflow : {TextOverflow::Truncate, TextOverflow::Ellipsis}) {
      const TextSettings s = Box(100, 30, overflow, wrap);
      engine.Layout(text, s, layout);
      EXPECT_EQ(layout.PreferredSize(), whole.PreferredSize());
      EXPECT_EQ(layout.BrokeWord(), whole.BrokeWord());
      EXPECT_TRUE(layout.IsTruncated());
      EXPECT_LT(layout.VisibleCharacterCount(), whole.VisibleCharacterCount());
      EXPECT_EQ(engine.Measure(text, s), whole.PreferredSize());
      EXPECT_EQ(engine.FindAutoSize(text, s, 5, 40),
                engine.FindAutoSize(text, Box(100, 30, TextOverflow::Overflow, wrap), 5, 40));
    }
  }
}

TEST_F(TextTruncationTest, LayingOutAgainAllocatesNothing) {
  const TextSettings s = Box(90, 30, TextOverflow::Ellipsis);
  const char* texts[] = {"<color=#ff8000>Hello</color> world, a longer text", "你好世界，欢迎来到这里",
                         "Short"};
  // The first round lets the buffers grow to what these texts need, so the counter must start
  // after it. "Short" comes last, so the second round begins with a longer text and passes only if
  // the capacity was kept.
  for (const char* text : texts) engine.Layout(text, s, layout);
  Testing::AllocationCounter counter;
  for (const char* text : texts) engine.Layout(text, s, layout);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
