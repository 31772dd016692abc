// Play in the game's window through the windowed runner's SDL event handling: a mouse drag
// paints and the wheel zooms about the pointer (SDL's dummy video driver here; tools/test.sh
// runs the same under Xvfb with SDL_VIDEODRIVER=x11).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/app/windowed_runner.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "tests/gameplay/play/play_test_support.h"
#include "tests/support/sdl_events.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;

class WindowedPlayTest : public Testing::PlayTest {
 protected:
  WindowedPlayTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  // Window points of a screen point.
  void ToWindow(Engine::Vector2 screen, int& x, int& y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(runner->Window(), &w, &h);
    x = static_cast<int>(screen.x / kWidth * w);
    y = static_cast<int>((kHeight - screen.y) / kHeight * h);
  }
  void Mouse(Uint32 type, Engine::Vector2 screen) {
    int x = 0, y = 0;
    ToWindow(screen, x, y);
    Push(Testing::LeftMouseEvent(type, x, y));
    runner->Step(1.0 / 60);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner->Step(1.0 / 60);
  }

  Engine::RunnerOptions options;
  std::unique_ptr<Engine::WindowedRunner> runner;
};

TEST_F(WindowedPlayTest, AMouseDragPaintsAndTheWheelZoomsAboutThePointer) {
  ByNumbersSteps steps;
  Boot(Tutorial(steps));
  runner = std::make_unique<Engine::WindowedRunner>(app, options);
  ASSERT_TRUE(runner->Open());
  game->Start(std::make_shared<ByNumbersMode>(steps, ByNumbersMode::Config{}));
  Steps(40);

  const std::vector<BoardSlot*> slots = Board().GetSlotsById(steps[0].placements());
  ASSERT_GE(slots.size(), 4u);
  Mouse(SDL_MOUSEBUTTONDOWN, ScreenOf(*slots[0]));
  for (size_t i = 1; i < 4; ++i) {
    Mouse(SDL_MOUSEMOTION, (ScreenOf(*slots[i - 1]) + ScreenOf(*slots[i])) / 2);
    Mouse(SDL_MOUSEMOTION, ScreenOf(*slots[i]));
  }
  Mouse(SDL_MOUSEBUTTONUP, ScreenOf(*slots[3]));
  Steps(90);
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(Board().Pairs.contains(slots[i]->Index())) << "slot " << i;

  // Two wheel steps away from the user over a slot: the board grows and the slot stays put.
  const Engine::Vector2 pointer = ScreenOf(*slots[10]);
  const float before = Board().Scale();
  int x = 0, y = 0;
  ToWindow(pointer, x, y);
  SDL_WarpMouseInWindow(runner->Window(), x, y);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  Push(wheel);
  Steps(2);
  EXPECT_GT(Board().Scale(), before * 1.15f);
  EXPECT_NEAR(ScreenOf(*slots[10]).x, pointer.x, 2);
  EXPECT_NEAR(ScreenOf(*slots[10]).y, pointer.y, 2);
  Steps(60);
  EXPECT_GT(Board().Scale(), before * 1.15f) << "the zoom stays once the wheel is still";
}

}  // namespace
