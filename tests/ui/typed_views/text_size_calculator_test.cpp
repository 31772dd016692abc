#include "ui/typed_views/text_size_calculator.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/text/font_asset.h"
#include "engine/text/font_library.h"
#include "engine/ui/ui_behaviour.h"
#include "foundation/localisation/font_manager.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Vector2;
using Velmo::Components::TextSizeCalculator;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Measures in a font of fixed metrics: Latin characters 0.5 em wide, Chinese ones 1 em, lines
// 1.2 em high; and one style in a real font to tell the styles apart.
class TextSizeCalculatorTest : public Testing::EngineTest {
 protected:
  TextSizeCalculatorTest() {
    Velmo::Loc::LanguageStyleFont language;
    language.styleFontAssets = {{"LinealBold", "", fixed, nullptr},
                                {"ScriptLarge", "", Engine::FontLibrary::Get().DefaultFont(), nullptr}};
    Velmo::Loc::FontManager::Init(language);
  }
  // A label laid out by a view: its own rect, font, wrapping and size limits.
  Engine::UI::Label& ViewLabel(std::string text, Vector2 size, bool wrap) {
    Engine::GameObject& go = Engine::UI::CreateUIObject("View label");
    Engine::UI::RequireRectTransform(go).SetSizeDelta(size);
    auto& label = go.AddComponent<Engine::UI::Label>();
    label.SetText(std::move(text));
    label.SetFont(fixed);
    label.SetEnableWordWrapping(wrap);
    label.SetFontSizeMax(10);
    return label;
  }

  std::shared_ptr<Engine::FontAsset> fixed = Engine::FontAsset::Fixed("Fixed SDF");
};

TEST_F(TextSizeCalculatorTest, PreferredSizesInEnglishAndChinese) {
  TextSizeCalculator& calculator = TextSizeCalculator::Instance();
  struct Case {
    const char* text;
    float width;
    Vector2 size;
  };
  const Case cases[] = {
      {"Hello world", 10000, {110, 24}},
      {"Hello world", 60, {50, 48}},  // wrapped after the space
      {"Hello world", 30, {30, 96}},  // words broken where nothing else fits
      {"你好世界你好", 10000, {120, 24}},
      {"你好世界你好", 50, {40, 72}},  // Chinese breaks between any two characters
      {"", 100, {0, 0}},
  };
  for (const Case& c : cases) {
    const Vector2 size = calculator.GetPreferredValues(c.text, c.width, 1, 20, "LinealBold");
    EXPECT_NEAR(size.x, c.size.x, 1e-3) << c.text << " in " << c.width;
    EXPECT_NEAR(size.y, c.size.y, 1e-3) << c.text << " in " << c.width;
  }
  EXPECT_NEAR(calculator.GetPreferredHeight("Hello world", 60, 10, "LinealBold"), 12, 1e-3);
  EXPECT_NEAR(calculator.GetPreferredHeight("Hello world", 40, 10, "LinealBold"), 24, 1e-3);
  EXPECT_NEAR(calculator.GetPreferredWidth("你好世界", 24, 10, "LinealBold", 25), 20, 1e-3);
}

TEST_F(TextSizeCalculatorTest, OneLineAtTheAutomaticSize) {
  TextSizeCalculator& calculator = TextSizeCalculator::Instance();
  struct Case {
    const char* text;
    float height, maxWidth, width;
  };
  const Case cases[] = {
      {"Hello", 24, 1000, 50},          // size 20: the height decides
      {"Hello", 24, 30, 30},            // size 12: the width decides
      {"Hello world", 100, 60, 55},     // one line, never wrapped: size 10
      {"你好", 24, 30, 30},              // size 15
      {"你好世界", 200, 1000, 400},       // at most size 100
  };
  for (const Case& c : cases)
    EXPECT_NEAR(calculator.GetPreferredWidth(c.text, c.height, "LinealBold", c.maxWidth), c.width, 1e-3) << c.text;
}

TEST_F(TextSizeCalculatorTest, AViewLabelIsMeasuredWithItsFontAndWrappingButNotItsSizeLimits) {
  TextSizeCalculator& calculator = TextSizeCalculator::Instance();
  Engine::UI::Label& label = ViewLabel("Hello", {10, 36}, false);
  EXPECT_FLOAT_EQ(calculator.GetPreferredFontSize(label, 100), 30);
  EXPECT_FLOAT_EQ(calculator.GetPreferredFontSize(label, 50), 20);
  EXPECT_NEAR(calculator.GetPreferredWidth(label, 50), 50, 1e-3);
  // With its wrapping a label of two words fits on two lines at a larger size.
  Engine::UI::Label& wrapped = ViewLabel("Hello world", {10, 100}, true);
  EXPECT_FLOAT_EQ(calculator.GetPreferredFontSize(wrapped, 60), 24);
  EXPECT_NEAR(calculator.GetPreferredWidth(wrapped, 60), 60, 1e-3);
  // The view's labels are left as they were.
  EXPECT_EQ(label.GetRectTransform().Size(), (Vector2{10, 36}));
  EXPECT_FLOAT_EQ(label.FontSizeMax(), 10);
  EXPECT_FALSE(label.EnableAutoSizing());
}

TEST_F(TextSizeCalculatorTest, NothingOfOneMeasurementLeaksIntoTheNext) {
  TextSizeCalculator& calculator = TextSizeCalculator::Instance();
  const float fixedWidth = calculator.GetPreferredValues("Hello", kInfinity, 1, 20, "LinealBold").x;
  const float realWidth = calculator.GetPreferredValues("Hello", kInfinity, 1, 20, "ScriptLarge").x;
  EXPECT_FLOAT_EQ(fixedWidth, 50);
  EXPECT_NE(realWidth, fixedWidth);
  // A copied wrapping, an automatic size and a copied font are all undone by the next call.
  Engine::UI::Label& wrapped = ViewLabel("Hello world", {10, 100}, true);
  calculator.GetPreferredFontSize(wrapped, 60);
  EXPECT_NEAR(calculator.GetPreferredWidth("Hello world", 100, "LinealBold", 60), 55, 1e-3);
  calculator.GetPreferredWidth("Hello", 24, "ScriptLarge", 1000);
  EXPECT_FLOAT_EQ(calculator.GetPreferredValues("Hello", kInfinity, 1, 20, "ScriptLarge").x, realWidth);
  calculator.GetPreferredWidth(wrapped, 60);
  EXPECT_NEAR(calculator.GetPreferredValues("Hello world", 60, 1, 20, "LinealBold").y, 48, 1e-3);
}

TEST_F(TextSizeCalculatorTest, TheMeasurerIsOneHiddenObjectMadeAgainWhenDestroyed) {
  Engine::GameObject& root = Engine::UI::CreateUIObject("MainCanvas_Generated");
  root.SetTag("MainCanvas");
  TextSizeCalculator& first = TextSizeCalculator::Instance();
  EXPECT_EQ(&TextSizeCalculator::Instance(), &first);
  EXPECT_EQ(first.GetGameObject().Name(), "Velmo.Components.TextSizeCalculator");
  EXPECT_EQ(first.GetTransform().Parent(), &root.GetTransform());
  EXPECT_FALSE(first.canvasComponent->Enabled());
  EXPECT_FALSE(first.textComponent->Enabled());
  first.GetPreferredWidth("Hello", 24, "LinealBold", 1000);
  EXPECT_FALSE(first.canvasComponent->Enabled());
  EXPECT_FALSE(first.textComponent->Enabled());

  Engine::DestroyImmediate(&first.GetGameObject());
  TextSizeCalculator& second = TextSizeCalculator::Instance();
  EXPECT_NEAR(second.GetPreferredValues("Hello", kInfinity, 1, 20, "LinealBold").x, 50, 1e-3);
  EXPECT_EQ(second.textComponent->FontSizeMax(), 100);
}

// Before the font manager exists the default fonts measure: the Chinese face's characters are
// one em wide.
TEST(TextSizeCalculatorWithoutStylesTest, TheDefaultFontsMeasure) {
  Engine::Application app;
  TextSizeCalculator& calculator = TextSizeCalculator::Instance();
  const Vector2 line = calculator.GetPreferredValues("你好世界", kInfinity, 1, 20, "LinealBold");
  EXPECT_NEAR(line.x, 80, 0.01);
  const Vector2 wrapped = calculator.GetPreferredValues("你好世界", 50, 1, 20, "LinealBold");
  EXPECT_NEAR(wrapped.x, 40, 0.01);
  EXPECT_NEAR(wrapped.y, 2 * line.y, 0.5);
  EXPECT_GT(calculator.GetPreferredValues("Hello", kInfinity, 1, 20, "").x,
            calculator.GetPreferredValues("Hell", kInfinity, 1, 20, "").x);
}

}  // namespace
