#include <gtest/gtest.h>

#include <string>

#include "engine/core/utf16.h"
#include "engine/render/renderer.h"
#include "engine/text/font_asset.h"
#include "engine/ui/label.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/reference_image.h"

namespace {

using Engine::Vector2;
using Engine::UI::Label;
using Mode = Engine::UI::Label::OverflowMode;

// The fixed-metrics font at size 20: Latin characters (and "…") 10 units wide, Chinese ones
// 20, lines 24 high.
class LabelOverflowTest : public Testing::UITest {
 protected:
  LabelOverflowTest() : canvas(RootCanvas()) {}
  Label& LabelOf(Vector2 size, const std::string& text, Mode mode, bool wrap = true) {
    auto& label = MakeRect(canvas.GetTransform(), "label", size).GetGameObject().AddComponent<Label>();
    label.SetFont(Engine::FontAsset::Fixed());
    label.SetFontSize(20);
    label.SetEnableWordWrapping(wrap);
    label.SetOverflow(mode);
    label.SetText(text);
    return label;
  }
  // The drawn glyphs, line by line, lines joined by "|".
  static std::string Drawn(Label& label) {
    std::string out;
    int line = 0;
    for (const Engine::LayoutGlyph& g : label.GetLayout().Glyphs()) {
      for (; line < g.line; ++line) out += "|";
      Engine::Utf16::AppendUtf8(out, g.code);
    }
    for (int l = line + 1; l < static_cast<int>(label.GetLayout().Lines().size()); ++l) out += "|";
    return out;
  }
  Engine::UI::Canvas& canvas;
};

TEST_F(LabelOverflowTest, TruncateAndEllipsisKeepWhatFitsTheRect) {
  const struct {
    const char* text;
    Vector2 rect;
    bool wrap;
    const char* truncated;  // drawn with Truncate
    int truncatedCount;
    const char* ellipsis;  // drawn with Ellipsis
    int ellipsisCount;
  } cases[] = {
      // Four wrapped lines, two fit; "world…" fits 60 exactly, not 55.
      {"Hello world foo bar", {60, 50}, true, "Hello |world ", 12, "Hello |world…", 11},
      {"Hello world foo bar", {55, 50}, true, "Hello |world ", 12, "Hello |worl…", 10},
      // Without wrapping a line is cut at the last whole character inside the rect.
      {"Hello world", {60, 30}, false, "Hello ", 6, "Hello…", 5},
      {"Helloworld", {45, 30}, false, "Hell", 4, "Hel…", 3},
      {"Hello world\nHi", {60, 100}, false, "Hello |Hi", 8, "Hello…|Hi", 7},
      // Chinese breaks and cuts per character.
      {"你好世界你好世界", {45, 50}, true, "你好|世界", 4, "你好|世…", 3},
      {"你好世界", {45, 30}, false, "你好", 2, "你…", 1},
      {"你好，世界。再见", {65, 30}, true, "你好，", 3, "你好…", 2},
      {"Hi 你好 and more", {200, 30}, false, "Hi 你好 and more", 14, "Hi 你好 and more", 14},
      // The first line stays however low the rect; nothing more hidden, no ellipsis.
      {"Hello world", {200, 10}, true, "Hello world", 11, "Hello world", 11},
      {"Hello\nworld", {200, 10}, true, "Hello", 6, "Hello…", 5},
      // Blank lines below call for no ellipsis; a rect narrower than any character keeps none.
      {"Hi\n\n\n", {200, 30}, true, "Hi", 3, "Hi", 3},
      {"Hello world", {5, 30}, false, "", 0, "…", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Label& overflowing = LabelOf(c.rect, c.text, Mode::Overflow, c.wrap);
    const Vector2 preferred = overflowing.GetPreferredValues();
    const float preferredHeight = overflowing.PreferredHeight();
    const bool overflows = overflowing.IsTextOverflowing();
    const int all = overflowing.GetLayout().CharacterCount();
    EXPECT_EQ(overflowing.VisibleCharacterCount(), all);
    for (Mode mode : {Mode::Truncate, Mode::Ellipsis}) {
      Label& label = LabelOf(c.rect, c.text, mode, c.wrap);
      const bool ellipsis = mode == Mode::Ellipsis;
      EXPECT_EQ(Drawn(label), ellipsis ? c.ellipsis : c.truncated) << (ellipsis ? "Ellipsis" : "Truncate");
      EXPECT_EQ(label.VisibleCharacterCount(), ellipsis ? c.ellipsisCount : c.truncatedCount);
      // What is measured is the whole text.
      EXPECT_EQ(label.GetPreferredValues(), preferred);
      EXPECT_FLOAT_EQ(label.PreferredHeight(), preferredHeight);
      EXPECT_EQ(label.IsTextOverflowing(), overflows);
      Engine::DestroyImmediate(&label.GetGameObject());
    }
    Engine::DestroyImmediate(&overflowing.GetGameObject());
  }
}

TEST_F(LabelOverflowTest, ModeChangesRedrawAndAutoSizeComesFirst) {
  // At its smallest size the text still needs four lines: three are drawn.
  Label& label = LabelOf({60, 80}, "Hello world foo bar", Mode::Overflow);
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(20);
  label.SetFontSizeMax(40);
  EXPECT_EQ(Drawn(label), "Hello |world |foo |bar");
  label.SetOverflow(Mode::Ellipsis);
  EXPECT_EQ(Drawn(label), "Hello |world |foo…");
  EXPECT_FLOAT_EQ(label.FontSize(), 20);
  label.SetOverflow(Mode::Truncate);
  EXPECT_EQ(label.VisibleCharacterCount(), 16);
  // A text that fits at a larger size is drawn whole at that size.
  label.SetText("Hi you");
  EXPECT_FLOAT_EQ(label.FontSize(), 33);  // two lines of 39.6 in 80
  EXPECT_EQ(Drawn(label), "Hi |you");
  label.GetRectTransform().SetSizeDelta({50, 40});  // fits at no size: two lines of 24 at the minimum
  EXPECT_FLOAT_EQ(label.FontSize(), 20);
  EXPECT_EQ(Drawn(label), "Hi ");
}

TEST_F(LabelOverflowTest, RichTextKeepsItsStylesAndCutLinksAreNotHit) {
  // "Red " 40 units, "big" at size 30 45 more, a space: the link starts at 95 and is cut at 100.
  Label& label = LabelOf({100, 40}, "<color=#ff0000>Red</color> <size=30>big</size> <link=\"more\">more</link>",
                         Mode::Truncate, false);
  EXPECT_EQ(Drawn(label), "Red big ");
  label.SetOverflow(Mode::Ellipsis);
  EXPECT_EQ(Drawn(label), "Red big…");  // the ellipsis in the style of the last kept character
  const auto& glyphs = label.GetLayout().Glyphs();
  ASSERT_EQ(glyphs.size(), 8u);
  for (int i : {0, 1, 2}) EXPECT_EQ(glyphs[i].color, (Engine::Color32{255, 0, 0, 255}));
  for (int i : {4, 5, 6, 7}) {
    EXPECT_FLOAT_EQ(glyphs[i].size, 30);
    EXPECT_EQ(glyphs[i].color, (Engine::Color32{255, 255, 255, 255}));
  }
  EXPECT_FLOAT_EQ(glyphs[7].pen.x, 85);
  EXPECT_EQ(glyphs[7].charIndex, -1);
  EXPECT_EQ(label.GetLayout().PlainText(), "Red big more");  // the text itself is whole

  // Links: the rect is 120 x 40 units, its top-left corner at (40, 220) in canvas units.
  Label& links = LabelOf({120, 40}, "<link=\"a\">first</link> <link=\"b\">second</link>", Mode::Overflow, false);
  const auto at = [&](float x) { return links.FindLinkAt(Px(40 + x, 220 - 10)); };
  EXPECT_EQ(at(25), std::optional<std::string>("a"));
  EXPECT_EQ(at(85), std::optional<std::string>("b"));
  EXPECT_EQ(at(115), std::optional<std::string>("b"));
  links.GetRectTransform().SetSizeDelta({90, 40});  // "first sec": the top-left corner moves to (55, 220)
  links.SetOverflow(Mode::Truncate);
  EXPECT_EQ(links.FindLinkAt(Px(55 + 25, 210)), std::optional<std::string>("a"));
  EXPECT_EQ(links.FindLinkAt(Px(55 + 85, 210)), std::optional<std::string>("b"));  // "c", still drawn
  EXPECT_EQ(links.FindLinkAt(Px(55 + 95, 210)), std::nullopt);                     // "o", cut away
  links.SetOverflow(Mode::Overflow);
  EXPECT_EQ(links.FindLinkAt(Px(55 + 95, 210)), std::optional<std::string>("b"));

  // A link on a line below the rect cannot be hit where it would have been.
  Label& below = LabelOf({120, 30}, "Read this\n<link=\"hidden\">here</link>", Mode::Ellipsis);
  EXPECT_EQ(Drawn(below), "Read this…");
  EXPECT_EQ(below.FindLinkAt(Px(40 + 10, 215 - 34)), std::nullopt);
  below.SetOverflow(Mode::Overflow);
  EXPECT_EQ(below.FindLinkAt(Px(40 + 10, 215 - 34)), std::optional<std::string>("hidden"));
}

TEST_F(LabelOverflowTest, KeptLinesAlignInTheRect) {
  Label& label = LabelOf({60, 60}, "Hello world foo bar", Mode::Ellipsis);
  label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
  EXPECT_EQ(Drawn(label), "Hello |world…");
  const auto& lines = label.GetLayout().Lines();
  EXPECT_FLOAT_EQ(lines[0].Top(), -6);   // 48 of text in the middle of 60
  EXPECT_FLOAT_EQ(lines[0].x, 5);        // "Hello" 50 wide
  EXPECT_FLOAT_EQ(lines[1].x, 0);        // "world…" 60 wide
  EXPECT_FLOAT_EQ(lines[1].width, 60);
  label.SetEnableWordWrapping(false);
  label.SetAlignment(Engine::HorizontalAlignment::Right, Engine::VerticalAlignment::Bottom);
  EXPECT_EQ(Drawn(label), "Hello…");
  EXPECT_FLOAT_EQ(label.GetLayout().Glyphs().back().pen.x, 50);
  EXPECT_FLOAT_EQ(lines[0].Bottom(), -56);  // 60 down, less the 4 units of leading under the glyphs
}

// A 200 x 120 pixel screen at scale 2: a canvas of 100 x 60 units.
class LabelOverflowDrawingTest : public Testing::UITest {
 protected:
  LabelOverflowDrawingTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Device::Current().SetResolution(200, 120);
    renderer.CreateHeadless(200, 120);
    renderer.SetClearColor({0.1f, 0.1f, 0.15f, 1});
    canvas = &RootCanvas();
  }
  Label& Placed(float y, float height, const std::string& text, Mode mode, bool wrap) {
    auto& rect = MakeRect(canvas->GetTransform(), text, {92, height});
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({4, -y});
    auto& label = rect.GetGameObject().AddComponent<Label>();
    label.SetFontSize(10);
    label.SetEnableWordWrapping(wrap);
    label.SetOverflow(mode);
    label.SetText(text);
    return label;
  }
  Engine::Render::Renderer& renderer;
  Engine::UI::Canvas* canvas = nullptr;
};

TEST_F(LabelOverflowDrawingTest, EnglishAndChineseEllipsesDrawAsTheReference) {
  // The system fonts: DejaVu Sans and Noto Sans CJK.
  Label& english =
      Placed(2, 14, "The quick <color=#ffcc00>brown fox</color> jumps over the lazy dog", Mode::Ellipsis, false);
  Label& chinese =
      Placed(18, 26, "你好，世界。欢迎来到<color=#80ff80>宝石</color>拼图的世界，祝你玩得开心！", Mode::Ellipsis, true);
  Label& cut = Placed(46, 12, "Truncated 截断的文字 text that goes on", Mode::Truncate, false);
  Frame();
  for (Label* label : {&english, &chinese, &cut}) EXPECT_TRUE(label->IsTextOverflowing());
  EXPECT_EQ(english.GetLayout().Glyphs().back().code, U'\u2026');
  EXPECT_EQ(chinese.GetLayout().Glyphs().back().code, U'\u2026');
  EXPECT_EQ(chinese.GetLayout().Lines().size(), 2u);
  auto screen = renderer.CaptureScreen();
  ASSERT_TRUE(screen);
  // Nothing is drawn right of the rects (they end at 96 units: pixel 192).
  const auto background = screen->GetPixel32(199, 0);
  for (int y = 0; y < 120; ++y)
    for (int x = 193; x < 200; ++x) ASSERT_EQ(screen->GetPixel32(x, y), background) << x << "," << y;
  EXPECT_TRUE(Testing::MatchesReference(*screen, "ui/label_overflow.png"));
}

}  // namespace
