#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include "engine/text/font_asset.h"
#include "engine/text/font_library.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_utility.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Vector2;
using Engine::UI::Label;

// The fixed-metrics font: Latin characters 0.5 em wide, Chinese ones 1 em, lines 1.2 em.
class LabelTest : public Testing::UITest {
 protected:
  LabelTest() : canvas(RootCanvas()) {}
  Label& LabelOf(Vector2 size, const std::string& text, float fontSize, std::shared_ptr<Engine::FontAsset> font = fixed) {
    auto& label = MakeRect(canvas.GetTransform(), "label", size).GetGameObject().AddComponent<Label>();
    label.SetFont(std::move(font));
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
  }
  static inline const std::shared_ptr<Engine::FontAsset> fixed = Engine::FontAsset::Fixed();
  Engine::UI::Canvas& canvas;
};

TEST_F(LabelTest, PreferredSizesAndWrappingInEnglishAndChinese) {
  const struct {
    const char* text;
    float width;  // the label's width: where it wraps
    Vector2 unlimited;
    float heightAtWidth;
    int lines;
  } cases[] = {
      {"Hello world", 60, {110, 24}, 48, 2},           // breaks at the space
      {"Hello world", 200, {110, 24}, 24, 1},
      {"你好世界你好", 50, {120, 24}, 72, 3},          // two characters a line
      {"你好，世界。", 50, {120, 24}, 96, 4},          // no line starts with closing punctuation
      {"Mix 你好 and more", 90, {170, 24}, 48, 2},
      {"Line one\nLine two", 500, {80, 48}, 48, 2},    // line feeds always break
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Label& label = LabelOf({c.width, 100}, c.text, 20);
    EXPECT_EQ(label.GetPreferredValues(), c.unlimited);
    EXPECT_FLOAT_EQ(label.PreferredWidth(), c.unlimited.x);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), c.heightAtWidth);
    EXPECT_FLOAT_EQ(label.GetPreferredValues(c.width, 0).y, c.heightAtWidth);
    EXPECT_EQ(static_cast<int>(label.GetLayout().Lines().size()), c.lines);
    Engine::DestroyImmediate(&label.GetGameObject());
  }

  // Without wrapping the text stays on one line and overflows the rect.
  Label& unwrapped = LabelOf({60, 30}, "Hello world", 20);
  unwrapped.SetEnableWordWrapping(false);
  EXPECT_EQ(unwrapped.GetLayout().Lines().size(), 1u);
  EXPECT_TRUE(unwrapped.IsTextOverflowing());
  unwrapped.SetEnableWordWrapping(true);
  EXPECT_TRUE(unwrapped.IsTextOverflowing());  // two lines of 24 in 30
  unwrapped.GetRectTransform().SetSizeDelta({60, 48});
  EXPECT_FALSE(unwrapped.IsTextOverflowing());

  // Another text measured with the label's settings; rich text sizes count.
  EXPECT_EQ(unwrapped.GetPreferredValues("abcd", 1000, 0), (Vector2{40, 24}));
  EXPECT_EQ(unwrapped.GetPreferredValues("ab<size=40>cd</size>", 1000, 0), (Vector2{60, 48}));
  unwrapped.SetRichText(false);
  EXPECT_EQ(unwrapped.GetPreferredValues("<b>", 1000, 0), (Vector2{30, 24}));
}

TEST_F(LabelTest, AutoSizeChoosesTheLargestSizeThatFitsAndTheSizeIsReadable) {
  const struct {
    const char* text;
    Vector2 box;
    float min, max, expected;
  } cases[] = {
      {"Hello world", {110, 24}, 10, 40, 20},      // just fits on one line
      {"Hello world", {110, 80}, 10, 40, 33},      // two lines of 1.2 x 33 units fit in 80
      {"你好世界", {100, 30}, 5, 50, 25},
      {"你好世界", {100, 200}, 5, 30, 30},         // capped by the maximum
      {"Supercalifragilistic", {50, 50}, 8, 20, 8},  // never fits: the minimum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Label& label = LabelOf(c.box, c.text, 12);
    label.SetEnableAutoSizing(true);
    label.SetFontSizeMin(c.min);
    label.SetFontSizeMax(c.max);
    EXPECT_FLOAT_EQ(label.FontSize(), c.expected);
    Engine::DestroyImmediate(&label.GetGameObject());
  }

  // A hidden label on a disabled canvas still measures and auto-sizes.
  auto& hiddenRect = MakeRect(canvas.GetTransform(), "hidden", {100, 30});
  auto& hiddenCanvas = hiddenRect.GetGameObject().AddComponent<Engine::UI::Canvas>();
  auto& hidden = hiddenRect.GetGameObject().AddComponent<Label>();
  hidden.SetFont(fixed);
  hidden.SetText("你好世界");
  hidden.SetEnableAutoSizing(true);
  hidden.SetFontSizeMin(0);
  hidden.SetFontSizeMax(100);
  hiddenCanvas.SetEnabled(false);
  hidden.SetEnabled(false);
  hidden.ForceMeshUpdate();
  EXPECT_FLOAT_EQ(hidden.FontSize(), 25);
  hidden.SetEnableAutoSizing(false);
  hidden.SetFontSize(10);
  EXPECT_FLOAT_EQ(hidden.GetPreferredValues().x, 40);
}

TEST_F(LabelTest, LinksAreHitAtTheirCharacters) {
  // At the canvas centre; the rect is 300 x 60 units, its top-left corner at (-50, 230) in canvas units.
  Label& label = LabelOf({300, 60}, "Read the <link=\"terms\">terms</link> and <link=\"privacy\">policy</link>", 20);
  // "Read the " is 9 characters (90 units); the first line's glyphs go from 0 down to -20.
  EXPECT_EQ(label.FindLinkAt(Px(-50 + 95, 230 - 10)), std::optional<std::string>("terms"));
  EXPECT_EQ(label.FindLinkAt(Px(-50 + 139, 230 - 10)), std::optional<std::string>("terms"));
  EXPECT_EQ(label.FindLinkAt(Px(-50 + 141, 230 - 10)), std::nullopt);  // the space after it
  EXPECT_EQ(label.FindLinkAt(Px(-50 + 200, 230 - 10)), std::optional<std::string>("privacy"));
  EXPECT_EQ(label.FindLinkAt(Px(-50 + 95, 230 - 30)), std::nullopt);  // below the line
  label.SetAlignment(Engine::HorizontalAlignment::Right, Engine::VerticalAlignment::Top);
  EXPECT_EQ(label.FindLinkAt(Px(-50 + 95, 230 - 10)), std::nullopt);
}

TEST_F(LabelTest, LabelsReportTheirSizesToLayoutGroups) {
  auto& column = MakeRect(canvas.GetTransform(), "column", {60, 300});
  auto& group = column.GetGameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
  group.SetChildForceExpandHeight(false);
  auto& label = MakeRect(column, "label", {10, 10}).GetGameObject().AddComponent<Label>();
  label.SetFont(fixed);
  label.SetFontSize(20);
  label.SetText("Hello world");
  Frame();
  EXPECT_FLOAT_EQ(label.GetRectTransform().Size().x, 60);
  EXPECT_FLOAT_EQ(label.GetRectTransform().Size().y, 48);  // wrapped at the column's width
  label.SetText("Hi");
  Frame();
  EXPECT_FLOAT_EQ(label.GetRectTransform().Size().y, 24);
}

TEST_F(LabelTest, TheSystemFontsMeasureEnglishAndChinese) {
  // The default font: DejaVu Sans for Latin text, Noto Sans CJK for Chinese.
  Label& chinese = LabelOf({1000, 100}, "你好世界", 20, nullptr);
  EXPECT_NEAR(chinese.GetPreferredValues().x, 80, 0.5f);  // a full em each
  Label& english = LabelOf({1000, 100}, "Hello world", 20, nullptr);
  const float width = english.GetPreferredValues().x;
  EXPECT_GT(width, 90);
  EXPECT_LT(width, 130);
  english.SetFontSize(40);
  EXPECT_NEAR(english.GetPreferredValues().x, 2 * width, 0.01f);  // measures scale with the size
  // The mixed text falls back to the CJK font for its Chinese part.
  Label& mixed = LabelOf({1000, 100}, "Hello world你好", 20, nullptr);
  EXPECT_NEAR(mixed.GetPreferredValues().x, width + 40, 0.5f);
  // Wrapping a Chinese text breaks between characters.
  Label& narrow = LabelOf({50, 100}, "你好世界你好", 20, nullptr);
  EXPECT_EQ(narrow.GetLayout().Lines().size(), 3u);
  const float lineHeight = narrow.GetPreferredValues().y;
  EXPECT_NEAR(narrow.PreferredHeight(), 3 * lineHeight, 0.01f);
  // The real fonts were found (a missing file would fall back to fixed metrics, with an error).
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
  EXPECT_NE(Engine::FontLibrary::Get().DefaultFont()->Name(), "Fixed");
}

}  // namespace
