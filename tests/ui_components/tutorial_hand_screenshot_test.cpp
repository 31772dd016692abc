// Headless screenshot of the tutorial hand mid-click on a button, in English and Chinese.
#include <gtest/gtest.h>

#include "tests/ui_components/screenshot_test.h"
#include "ui_components/tutorial/animated_tutorial_hand.h"

namespace {

using Testing::Screenshots::ScreenshotTest;
using Velmo::Components::Tutorial::AnimatedTutorialHand;

// The test parameter is the language code, which the base fixture receives before any screen is
// built.
class HandScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<const char*> {
 protected:
  HandScreenshotTest() : ScreenshotTest(GetParam()) {}
};

TEST_P(HandScreenshotTest, HandMidClick) {
  Engine::UI::Canvas& canvas = Screen(240, 200);
  auto& button = Button(canvas, "NextButton", {148, 48}, {0, 20});
  auto& hand = AnimatedTutorialHand::Create();
  hand.RectFrame().SetParent(&canvas.GetTransform(), false);
  hand.SetRenderingCanvas(&canvas);
  Frame();
  // The button's world rect is read after a frame has run, and the hand is placed as a share of
  // it, so it follows the button's real position.
  const Engine::Rect target = Velmo::UI::RectExtensions::GetWorldRect(button.RectFrame());
  hand.SetPosition({target.x + target.width * 0.84f, target.y + target.height * 0.45f, 0});
  hand.Show(0);
  hand.AnimateClick(0.6f);
  Frames(12);
  // This guards the picture: if the click ended before the twelfth frame, the image would show the
  // wrong moment.
  EXPECT_TRUE(hand.IsClicking());
  EXPECT_TRUE(Matches("tutorial_hand_click"));
}

// Test names may hold only letters, digits and underscores, so "zh-CN" is shortened. The parameter
// is a char pointer, hence the comparison through std::string.
INSTANTIATE_TEST_SUITE_P(Languages, HandScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
