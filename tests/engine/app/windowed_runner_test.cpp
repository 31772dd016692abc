/*
 * Drives the windowed runner through real SDL windows and events on a driver that shows nothing.
 * Tests push events into SDL's queue, advance the runner by a frame and read the outcome from the
 * TouchLog component, the device, the renderer or the application. The order matters: the window
 * must be open before its size is read, and pushed events take effect in the next step. Positions
 * are given in window units and checked in screen pixels, whose y axis runs the other way.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/app/windowed_runner.h"
#include "engine/core/game_object.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/screen_rotation.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_test.h"
#include "tests/support/sdl_events.h"

namespace {

using Engine::TouchPhase;

struct TouchLog : Engine::Component {
  // Each update replaces what the last one stored, so a test has to look after every step whose
  // input it cares about.
  void Update() override {
    touches.assign(Engine::Input::Touches().begin(), Engine::Input::Touches().end());
    back = Engine::Input::GetBackKeyDown();
  }
  std::vector<Engine::Touch> touches;
  bool back = false;
};

// SDL's dummy video driver: real windows and events, nothing on a screen.
class WindowedRunnerTest : public Testing::EngineTest {
 protected:
  WindowedRunnerTest() : touches(Engine::GameObject::Create("Log").AddComponent<TouchLog>()) {
    // The final 0 leaves a driver already set in the environment alone. The variable has to be set
    // before the runner opens SDL video.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    options.screenWidth = 400;
    options.screenHeight = 800;
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event into its queue, so passing the address of a local is fine.
    SDL_PushEvent(&e);
  }
  void Mouse(Uint32 type, int x, int y) { Push(Testing::LeftMouseEvent(type, x, y)); }
  // Finger positions are fractions of the window from 0 to 1, whereas the mouse helper takes
  // window pixels.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Push(e);
  }
  void Step() { runner->Step(1.0 / 60); }
  bool Open() {
    runner = std::make_unique<Engine::WindowedRunner>(app, options);
    return runner->Open();
  }
  Engine::RunnerOptions options;
  TouchLog& touches;
  std::unique_ptr<Engine::WindowedRunner> runner;
};

TEST_F(WindowedRunnerTest, WindowFitsTheDesktopAndShowsTheWholeScreen) {
  ASSERT_TRUE(Open());
  int w = 0, h = 0;
  SDL_GetWindowSize(runner->Window(), &w, &h);
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  EXPECT_LE(h, usable.h);
  // The window may be smaller than the screen it shows in order to fit the desktop, but it must
  // keep the shape 400 / 800 = 0.5. The renderer still works at the full 400 x 800.
  EXPECT_NEAR(static_cast<double>(w) / h, 0.5, 0.01);
  auto& renderer = Engine::Render::Renderer::Get();
  EXPECT_EQ(renderer.ScreenWidth(), 400);
  EXPECT_EQ(renderer.ScreenHeight(), 800);
  // The window's corners are the screen's corners, y flipped.
  EXPECT_NEAR(runner->WindowToScreen(0, 0).y, 800, 1e-3);
  EXPECT_NEAR(runner->WindowToScreen(static_cast<float>(w), static_cast<float>(h)).x, 400, 1e-3);
  EXPECT_NEAR(runner->WindowToScreen(w / 2.0f, h / 2.0f).y, 400, 2);
  Step();
  EXPECT_FALSE(runner->ShouldStop());
}

TEST_F(WindowedRunnerTest, MouseAndFingersBecomeTouchesAndEscapeTheBackKey) {
  ASSERT_TRUE(Open());
  int w = 0, h = 0;
  SDL_GetWindowSize(runner->Window(), &w, &h);
  // A quarter across and a quarter down the window is x = 100 and y = 800 - 200 = 600 on the
  // screen. The tolerance of 2 leaves room for whole window pixels.
  Mouse(SDL_MOUSEBUTTONDOWN, w / 4, h / 4);
  Step();
  ASSERT_EQ(touches.touches.size(), 1u);
  EXPECT_EQ(touches.touches[0].fingerId, 0);
  EXPECT_EQ(touches.touches[0].phase, TouchPhase::Began);
  EXPECT_NEAR(touches.touches[0].position.x, 100, 2);
  EXPECT_NEAR(touches.touches[0].position.y, 600, 2);  // a quarter down is three quarters up

  // SDL's own id, 77, does not reach the game: the mouse holds finger 0, so this one becomes
  // finger 1.
  Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  Mouse(SDL_MOUSEMOTION, w / 2, h / 4);
  Step();
  ASSERT_EQ(touches.touches.size(), 2u);
  EXPECT_EQ(touches.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(touches.touches[1].fingerId, 1);
  EXPECT_NEAR(touches.touches[1].position.y, 400, 2);

  Mouse(SDL_MOUSEBUTTONUP, w / 2, h / 4);
  Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  Step();
  EXPECT_EQ(touches.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(touches.touches[1].phase, TouchPhase::Ended);
  EXPECT_TRUE(touches.back);
  // An ended touch and a back press last one frame; this step, which gets no new events, shows
  // both gone.
  Step();
  EXPECT_TRUE(touches.touches.empty());
  EXPECT_FALSE(touches.back);
  key.key.keysym.sym = SDLK_AC_BACK;
  Push(key);
  Step();
  EXPECT_TRUE(touches.back);
}

TEST_F(WindowedRunnerTest, ACtrlDragTurnsTwoFingersAndTheWheelPinchesAtThePointer) {
  ASSERT_TRUE(Open());
  Engine::RotateGestureRecognizer rotate;
  Engine::ScaleGestureRecognizer scale;
  Engine::Gestures::Current().AddGesture(rotate);
  Engine::Gestures::Current().AddGesture(scale);
  std::vector<float> multipliers;
  scale.StateUpdated += [&](Engine::GestureRecognizer&) {
    // The filter leaves out the updates for the gesture's beginning and end, so one notch of the
    // wheel below should add exactly one multiplier.
    if (scale.State() == Engine::GestureState::Executing) multipliers.push_back(scale.ScaleMultiplier());
  };
  int w = 0, h = 0;
  SDL_GetWindowSize(runner->Window(), &w, &h);

  SDL_SetModState(KMOD_LCTRL);
  Mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
  Step();
  SDL_SetModState(KMOD_NONE);  // only the press decides
  ASSERT_EQ(touches.touches.size(), 2u);
  const auto armOf = [&] { return touches.touches[1].position - touches.touches[0].position; };
  // The two fingers start level, one arm's length to either side, hence twice the arm between
  // them.
  EXPECT_NEAR(armOf().x, 2 * Engine::WindowedRunner::kRotateArm, 1e-3);
  const int steps = 6;
  for (int i = 1; i <= steps; ++i) {
    Mouse(SDL_MOUSEMOTION, w / 2 + i * w / 40, h / 2);
    Step();
  }
  // The turn is defined per screen pixel, but the mouse moved in window pixels. Converting both
  // ends of the drag gives the expected angle whatever the window's scale.
  const float moved = runner->WindowToScreen(static_cast<float>(w / 2 + steps * w / 40), 0).x -
                      runner->WindowToScreen(static_cast<float>(w / 2), 0).x;
  const float expected = moved * Engine::WindowedRunner::kRotateDegreesPerPixel;
  EXPECT_NEAR(std::atan2(armOf().y, armOf().x) * Engine::Mathf::Rad2Deg, expected, 0.5);
  EXPECT_TRUE(rotate.IsActive());
  EXPECT_NEAR(rotate.TotalRotation(), expected, 0.5);
  EXPECT_FALSE(scale.IsActive());  // the fingers keep their distance
  Mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2);
  // The first step reports the fingers as ended and the second clears them, so the wheel starts
  // with no touches left.
  Step();
  Step();
  EXPECT_TRUE(touches.touches.empty());

  // The wheel event carries no position here, so the pointer is moved first; the pinch must centre
  // on it, at (100, 600) on the screen.
  SDL_WarpMouseInWindow(runner->Window(), w / 4, h / 4);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  Push(wheel);
  Step();
  ASSERT_EQ(multipliers.size(), 1u);
  EXPECT_NEAR(multipliers[0], Engine::Gestures::kWheelStepScale, 1e-5);
  EXPECT_NEAR(scale.FocusPosition().x, 100, 2);
  EXPECT_NEAR(scale.FocusPosition().y, 600, 2);
}

TEST_F(WindowedRunnerTest, ResizingTurnsTheScreenAndFocusAndMinimisingReachTheApplication) {
  ASSERT_TRUE(Open());
  int w = 0, h = 0;
  SDL_GetWindowSize(runner->Window(), &w, &h);
  // Swapping the sides gives a landscape window, and the screen follows from 400 x 800 to about
  // 800 x 400. The tolerance allows for a window size that was rounded to fit the desktop.
  SDL_SetWindowSize(runner->Window(), h, w);
  Step();
  auto& device = Engine::Device::Current();
  EXPECT_FALSE(Engine::IsPortrait(device.Orientation()));
  EXPECT_NEAR(device.ScreenWidth(), 800, 4);
  EXPECT_NEAR(device.ScreenHeight(), 400, 4);
  EXPECT_EQ(Engine::Render::Renderer::Get().ScreenWidth(), device.ScreenWidth());

  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  EXPECT_FALSE(app.IsFocused());
  // Losing focus alone does not pause; minimising does, as the next part shows.
  EXPECT_FALSE(app.IsPaused());
  // Focus is regained before minimising in the same step. Otherwise it would still be lost from
  // before, and the check below could not show that minimising takes it away.
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Step();
  EXPECT_TRUE(app.IsPaused());
  EXPECT_FALSE(app.IsFocused());
  Window(SDL_WINDOWEVENT_RESTORED);
  Step();
  EXPECT_FALSE(app.IsPaused());
  // No event for gained focus was pushed: restoring the window brings back both focus and running.
  EXPECT_TRUE(app.IsFocused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Step();
  EXPECT_TRUE(runner->ShouldStop());
  EXPECT_EQ(runner->Finish(), 0);
  EXPECT_TRUE(app.IsQuitting());
}

TEST_F(WindowedRunnerTest, TheScreenTurnsWithTheWindowOnlyWhereTheRotationFlagsAllow) {
  using Engine::ScreenOrientation;
  ASSERT_TRUE(Open());
  auto& device = Engine::Device::Current();
  auto& renderer = Engine::Render::Renderer::Get();
  int w = 0, h = 0;
  SDL_GetWindowSize(runner->Window(), &w, &h);

  // A phone held in portrait: the wider window letterboxes the upright screen.
  Engine::ScreenRotation::SetPermissions({false, false, false, false});
  Engine::ScreenRotation::SetMode(Engine::OrientationMode::Portrait);
  SDL_SetWindowSize(runner->Window(), h, w);
  Step();
  // The second step shows that the upright screen is steady and not just late to turn.
  Step();
  EXPECT_EQ(device.Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(device.ScreenWidth(), 400);
  EXPECT_EQ(renderer.ScreenHeight(), 800);

  // Only the right landscape is permitted: the held turn happens on the next frame.
  Engine::ScreenRotation::SetPermissions({false, false, false, true});
  Engine::ScreenRotation::SetMode(Engine::OrientationMode::AutoRotation);
  Step();
  EXPECT_EQ(device.Orientation(), ScreenOrientation::LandscapeRight);
  EXPECT_NEAR(device.ScreenWidth(), 800, 4);
  EXPECT_EQ(renderer.ScreenWidth(), device.ScreenWidth());

  // Free rotation back to an upright window; a turn the game makes itself is not undone.
  Engine::ScreenRotation::SetPermissions({true, true, true, true});
  SDL_SetWindowSize(runner->Window(), w, h);
  Step();
  EXPECT_EQ(device.Orientation(), ScreenOrientation::Portrait);
  // The window stays upright and its shape does not change after this call, so the runner has no
  // reason to turn the screen back.
  device.Rotate(ScreenOrientation::LandscapeLeft);
  Step();
  EXPECT_EQ(device.Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(DisplayAvailable, TheDummyDriverIsNoDisplay) {
  // Overwrites the variable this time, since the answer must come from the driver named here and
  // not from one set earlier.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_FALSE(Engine::DisplayAvailable());
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_FALSE(Engine::DisplayAvailable());
  // The environment outlives the test, so the dummy driver is put back for whatever runs next in
  // the process.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
}

}  // namespace
