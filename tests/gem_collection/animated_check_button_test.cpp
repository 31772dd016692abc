/*
 * Drives a check button through simulated touches and checks its click timing, haptics, squeeze,
 * label and highlight. Each test builds its button from the template through one helper, then
 * advances the engine frame by frame. The fixture keeps a clock that the frame loop moves forward,
 * and the button's check event writes that clock into a list, so the timing test resets the clock
 * between press and release and reads the delay from the list. Tests that build several buttons in
 * a loop destroy each one before making the next, so two never share the canvas.
 */
#include "gem_collection/check_button/animated_check_button.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/platform/device.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/ui_components/screenshot_test.h"

namespace {

using Velmo::Glyptar::AnimatedCheckButton;
using Velmo::Glyptar::AnimatedCheckButtonData;

class AnimatedCheckButtonTest : public Testing::UITest {
 protected:
  // Init, SetData and SetLayout run before the first frame, so that frame already shows the
  // finished state. The handler writes to the fixture's list, so checks from an earlier button
  // stay there until a test clears them.
  AnimatedCheckButton& MakeButton(bool checked, std::string text = "", std::string style = "") {
    Engine::GameObject& go = Engine::Templates::Instantiate("AnimatedCheckButton", &canvas.GetTransform());
    AnimatedCheckButton& button = *go.GetComponent<AnimatedCheckButton>();
    button.Init();
    AnimatedCheckButtonData data;
    data.IsChecked = checked;
    data.Text = std::move(text);
    data.TextFontStyleKey = std::move(style);
    data.OnCheckAudio = "";
    button.SetData(data);
    button.SetLayout();
    button.OnCheck += [this] { checks.push_back(elapsed); };
    Frame();
    return button;
  }
  // Frames of 1/60 s for the given time, counting it.
  void Run(float seconds) {
    // The half rounds to the nearest frame: 0.2 s gives 12 frames even if the float product falls
    // just under 12. A check raised inside a frame is stamped with the time before that frame is
    // added.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      Frame();
      elapsed += 1 / 60.0f;
    }
  }
  float Scale(AnimatedCheckButton& b) { return b.checkButton->GetTransform().LocalScale().x; }
  size_t Haptics() const { return Engine::Device::Current().Haptics().size(); }

  Engine::UI::Canvas& canvas = RootCanvas();
  const Engine::Vector2 centre = Px(100, 200);
  std::vector<float> checks;
  float elapsed = 0;
};

TEST_F(AnimatedCheckButtonTest, ACheckedButtonReportsAtOnceAnUncheckedOneAfterItsAnimation) {
  struct Case {
    bool checked;
    float earliest, latest;  // seconds after the release
    size_t haptics;
  };
  // The checked row allows about one frame of delay and no haptic; the unchecked row expects one
  // haptic and a report around 0.7 s.
  const Case cases[] = {{true, 0, 0.02f, 0}, {false, 0.65f, 0.75f, 1}};
  for (const Case& c : cases) {
    AnimatedCheckButton& button = MakeButton(c.checked);
    checks.clear();
    const size_t hapticsBefore = Haptics();
    Press(centre);
    elapsed = 0;
    Release(centre);
    Run(1.0f);
    ASSERT_EQ(checks.size(), 1u) << c.checked;
    EXPECT_GE(checks[0], c.earliest) << c.checked;
    EXPECT_LE(checks[0], c.latest) << c.checked;
    EXPECT_EQ(Haptics() - hapticsBefore, c.haptics) << c.checked;
    if (!c.checked) {  // the animation ends on the full, opaque mark
      EXPECT_FLOAT_EQ(Scale(button), 1);
      EXPECT_EQ(button.checkImage->Color(), Engine::Color::White());
      EXPECT_FLOAT_EQ(button.coloredEmbosseImage->Color().a, 1);
    }
    // One click only.
    Tap(centre);
    Run(1.0f);
    EXPECT_EQ(checks.size(), 1u) << c.checked;
    Engine::DestroyImmediate(&button.GetGameObject());
  }
}

TEST_F(AnimatedCheckButtonTest, APressSqueezesAndAPressEndingOutsideSpringsBackWithoutACheck) {
  AnimatedCheckButton& button = MakeButton(false);
  Press(centre);
  Run(0.2f);
  EXPECT_FLOAT_EQ(Scale(button), 0.75f);
  EXPECT_FLOAT_EQ(button.checkImage->Color().a, 0);
  EXPECT_FLOAT_EQ(button.coloredEmbosseImage->Color().a, 1);
  Move(Px(100, 20));
  Release(Px(100, 20));
  Run(0.3f);
  EXPECT_FLOAT_EQ(Scale(button), 1);
  EXPECT_FLOAT_EQ(button.checkImage->Color().a, 1);
  EXPECT_FLOAT_EQ(button.coloredEmbosseImage->Color().a, 0);
  EXPECT_TRUE(checks.empty());
}

TEST_F(AnimatedCheckButtonTest, TheLabelShowsOnlyWithATextAndAFontStyle) {
  struct Case {
    const char* text;
    const char* style;
    bool shown;
  };
  const Case cases[] = {{"gem.check", "LinealBold", true}, {"", "LinealBold", false}, {"gem.check", "", false}};
  Testing::Screenshots::InstallFonts("en");
  for (const Case& c : cases) {
    AnimatedCheckButton& button = MakeButton(false, c.text, c.style);
    EXPECT_EQ(button.checkText->GetGameObject().ActiveSelf(), c.shown) << c.text << "/" << c.style;
    Engine::DestroyImmediate(&button.GetGameObject());
  }
}

TEST_F(AnimatedCheckButtonTest, TheHighlightRunsFromTheShowUntilTheCheck) {
  AnimatedCheckButton& button = MakeButton(false);
  button.PrepareBeforeShow();
  EXPECT_FLOAT_EQ(Scale(button), 1.8f);
  button.Show(0.3f);
  Run(0.2f);
  // 0.2 s lies inside the 0.3 s show and 0.4 s lies past it, so the two readings bracket the start
  // of the highlight.
  EXPECT_FALSE(button.IsHighlighting());
  Run(0.2f);
  EXPECT_TRUE(button.IsHighlighting());
  EXPECT_FLOAT_EQ(Scale(button), 1);
  Tap(centre);
  Run(0.1f);
  EXPECT_FALSE(button.IsHighlighting());
}

}  // namespace
