// The playing modes' tray swipe: a vertical pan that starts in the palette's top band opens the
// tray downwards and closes it upwards; one below the band, or a horizontal one, never does.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game_screen/modes/game_gestures.h"
#include "tests/game_screen/modes_test_support.h"

namespace {

class GameGesturesTest : public Testing::ModesTest {
 protected:
  // A one-finger pan from `from` by `by` pixels over a dozen frames.
  void Pan(Engine::Vector2 from, Engine::Vector2 by) {
    auto& input = Engine::Input::Current();
    input.Press(0, from);
    Frame();
    for (int i = 1; i <= 12; ++i) {
      input.Move(0, from + by * (static_cast<float>(i) / 12));
      Frame();
    }
    input.Release(0, from + by);
    Frames(30);  // the toggle's slide
  }
  float BandMiddle() { return kHeight - Palette().TopContainerHeight() / 2; }
};

TEST_F(GameGesturesTest, AVerticalPanInTheTopBandTogglesTheTrayAndNowhereElse) {
  Open(GameMode::NumberColoring);
  ASSERT_NE(dynamic_cast<Velmo::Sparvo::GameGestures*>(controller->Game()->GestureDelegate()), nullptr);
  Frames(30);
  ASSERT_TRUE(Palette().IsShopDisplayed());
  struct Case {
    const char* what;
    Engine::Vector2 from, by;
    bool shownAfter;
  };
  const float band = BandMiddle();
  for (const Case& c : {Case{"up in the band closes", {180, band}, {0, 60}, false},
                        Case{"up again changes nothing", {180, band}, {0, 60}, false},
                        Case{"down below the band does not open", {180, 200}, {0, -120}, false},
                        Case{"sideways in the band does not open", {60, band}, {200, -10}, false},
                        Case{"down in the band opens", {180, band}, {0, -120}, true}}) {
    Pan(c.from, c.by);
    EXPECT_EQ(Palette().IsShopDisplayed(), c.shownAfter) << c.what;
  }
}

}  // namespace
