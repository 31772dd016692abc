/*
 * Runs the application in an SDL window and feeds it desktop or touch input. Open prepares the
 * script player, video, window and render device in that order, and the destructor undoes whatever
 * part of this succeeded. Each Step drains SDL's events, plays the script's input, runs one frame
 * and then lets the player take screenshots. Pointer positions pass through WindowToScreen on
 * their way to Input, while window resizes change the simulated device's resolution and
 * orientation. RunWindowed paces the steps and turns the outcome into an exit code.
 */
#include "engine/app/windowed_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/app/run_setup.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/device.h"
#include "engine/platform/screen_rotation.h"
#include "engine/render/renderer.h"

namespace Engine {
namespace {

// The hints come first so that they hold from the moment video starts. With synthetic events left
// on, one touch could arrive both as a finger and as a mouse button. The Android hint makes the
// back button arrive as a key, which HandleEvent handles. SDL counts subsystem starts, so each
// success needs its own SDL_QuitSubSystem.
bool StartVideo() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace

bool DisplayAvailable() {
  // Without a display server SDL would fall back to its off-screen driver (after printing
  // complaints); unless a driver is named, there is nothing to find.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  if (!StartVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // These drivers start without a desktop to show a window on, so a successful start alone proves
  // nothing. The name is compared before video is shut down again.
  const bool real = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0 &&
                    std::strcmp(driver, "evdev") != 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return real;
}

WindowedRunner::WindowedRunner(Application& app, const RunnerOptions& options) : app_(app), options_(options) {}

// Runs in reverse order of Open: the render device draws into the window, and the window needs
// video. The two checks let it follow an Open that failed halfway.
WindowedRunner::~WindowedRunner() {
  Render::Renderer::Get().DestroyDevice();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A false return leaves whatever was already started in the members, for the destructor to
// release.
bool WindowedRunner::Open() {
  player_ = PrepareRun(options_);
  if (!player_) return false;
  if (!StartVideo()) {
    std::fprintf(stderr, "sparvo: cannot start video: %s\n", SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  const Device& device = Device::Current();
  const int width = device.ScreenWidth(), height = device.ScreenHeight();
  SDL_Rect usable{0, 0, width, height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, width, height};
  // Shrinks the window to at most 90% of the usable desktop and does not enlarge it. A 1000x2000
  // screen on a 2000x1000 desktop gives min(1, 1.8, 0.45), so the window is 450x900 points.
  const float fit = std::min({1.0f, 0.9f * usable.w / width, 0.9f * usable.h / height});
  const int windowW = std::max(1, static_cast<int>(std::lround(width * fit)));
  const int windowH = std::max(1, static_cast<int>(std::lround(height * fit)));
  window_ = SDL_CreateWindow(device.App().productName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW,
                             windowH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::fprintf(stderr, "sparvo: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  // Fixed at opening and reused for each resize, so a larger window means a larger simulated
  // screen rather than a magnified one. With 1000 pixels over 450 points, widening to 600 points
  // gives 1333 pixels.
  pixelsPerPointX_ = static_cast<float>(width) / static_cast<float>(windowW);
  pixelsPerPointY_ = static_cast<float>(height) / static_cast<float>(windowH);
  try {
    Render::Renderer::Get().CreateForWindow(window_, width, height);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sparvo: %s\n", e.what());
    return false;
  }
  frameSeconds_ = 1.0 / std::max(1.0, Time::RefreshRate());
  return true;
}

// Maps SDL's window points, counted from the top left, to screen pixels from the bottom left. Take
// a 450x900 window with 900x1800 output showing a 1000x2000 screen at scale 0.9 with no bars:
// point (225, 90) is output pixel (450, 180), then (500, 200) in the screen, and (500, 1800) after
// the flip. Without a window or device the input comes back unchanged.
Vector2 WindowedRunner::WindowToScreen(float x, float y) const {
  auto& renderer = Render::Renderer::Get();
  if (!window_ || !renderer.HasDevice()) return {x, y};
  int pointsW = 1, pointsH = 1;
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  const auto box = renderer.Device()->ScreenPlacement();
  int outW = pointsW, outH = pointsH;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &outW, &outH);
  // Window points to output pixels (high-density displays have more), then into the screen.
  const float px = x * outW / pointsW, py = y * outH / pointsH;
  const float sx = (px - box.x) / box.scale, sy = (py - box.y) / box.scale;
  const float w = static_cast<float>(renderer.ScreenWidth()), h = static_cast<float>(renderer.ScreenHeight());
  // Points in the letterbox bars land on the nearest screen edge, so a drag that leaves the
  // picture still gives valid positions.
  return {std::clamp(sx, 0.0f, w), std::clamp(h - sy, 0.0f, h)};
}

namespace {

// The orientation a screen of that shape may turn to now, by the rotation flags; none when
// they hold it where it is.
std::optional<ScreenOrientation> AllowedTurn(bool portrait) {
  const ScreenOrientation first = portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
  const ScreenOrientation second = portrait ? ScreenOrientation::PortraitUpsideDown : ScreenOrientation::LandscapeRight;
  // When both orientations of a shape are allowed, this order prefers the first.
  if (ScreenRotation::MayTurnTo(first)) return first;
  if (ScreenRotation::MayTurnTo(second)) return second;
  return std::nullopt;
}

}  // namespace

void WindowedRunner::OnWindowResized() {
  int pointsW = 1, pointsH = 1;
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  const int width = std::max(1, static_cast<int>(std::lround(pointsW * pixelsPerPointX_)));
  const int height = std::max(1, static_cast<int>(std::lround(pointsH * pixelsPerPointY_)));
  Device& device = Device::Current();
  // A square window counts as portrait.
  const bool portrait = height >= width;
  // Cleared on each call and set again just when the turn is still refused, so Step stops retrying
  // once it goes through.
  turnHeld_ = false;
  if (portrait != IsPortrait(device.Orientation())) {
    const auto turn = AllowedTurn(portrait);
    if (!turn) {
      // The screen stays as it is, letterboxed in the window, until the flags let it turn.
      turnHeld_ = true;
      return;
    }
    device.Rotate(*turn);
  }
  // Compared after the turn, because the device's size is read afresh here.
  if (width != device.ScreenWidth() || height != device.ScreenHeight()) device.SetResolution(width, height);
  SyncScreenSize();
}

// Gives each touching finger a number of its own for Input. The key includes the touch device,
// since two devices may use the same finger id. 0 means unknown, so nextFingerSource_ must not
// hand out 0.
std::int64_t WindowedRunner::FingerSource(std::int64_t touch, std::int64_t finger, bool down) {
  const auto key = std::make_pair(touch, finger);
  auto it = fingers_.find(key);
  if (it == fingers_.end()) {
    if (!down) return 0;
    it = fingers_.emplace(key, nextFingerSource_++).first;
  }
  return it->second;
}

// Stands in for a two-finger turn with one mouse: the fingers sit opposite each other around the
// pivot, and the pointer's horizontal distance from it sets the angle. Vertical movement has no
// effect. At the press the pointer is on the pivot, so the angle starts at 0. With both flags
// false the call is a move.
void WindowedRunner::RotateFingers(Vector2 pointer, bool press, bool release) {
  constexpr std::int64_t kSecondFinger = Input::kMouse - 1;
  Input& input = Input::Current();
  const float angle = (pointer.x - rotatePivot_.x) * kRotateDegreesPerPixel * Mathf::Deg2Rad;
  const Vector2 arm{kRotateArm * std::cos(angle), kRotateArm * std::sin(angle)};
  const Vector2 a = rotatePivot_ - arm, b = rotatePivot_ + arm;
  if (press) {
    input.Press(Input::kMouse, a);
    input.Press(kSecondFinger, b);
  } else if (release) {
    input.Release(Input::kMouse, a);
    input.Release(kSecondFinger, b);
  } else {
    input.Move(Input::kMouse, a);
    input.Move(kSecondFinger, b);
  }
}

void WindowedRunner::HandleEvent(const SDL_Event& e) {
  Input& input = Input::Current();
  switch (e.type) {
    case SDL_QUIT:
      app_.Quit();
      break;
    case SDL_APP_LOWMEMORY:
      app_.ReportLowMemory();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: OnWindowResized(); break;
        // A focus event can arrive while the window is minimised; the application must not be told
        // it has focus while it is in the background.
        case SDL_WINDOWEVENT_FOCUS_GAINED: if (!minimised_) app_.SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: app_.SetFocused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          Lifecycle::EnterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // A window can also be maximised without having been minimised. The flag pairs each
          // return to the foreground with an earlier EnterBackground.
          if (minimised_) {
            minimised_ = false;
            Lifecycle::ReturnToForeground();
          }
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are ignored for back, so holding Escape goes back once. Backspace and Enter
      // below do repeat.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) input.PressBack();
      if (e.key.keysym.sym == SDLK_BACKSPACE) input.PressBackspace();
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.PressSubmit();
      break;
    case SDL_TEXTINPUT:
      input.Type(e.text.text);
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // With a flipped wheel SDL reports the opposite signs, and this undoes that.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.Wheel(WindowToScreen(static_cast<float>(x), static_cast<float>(y)),
                  {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        const Vector2 at = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Chosen at the press and kept until the button is up. Reading Ctrl again later could
        // leave the second finger down when the key is let go first.
        rotating_ = (SDL_GetModState() & KMOD_CTRL) != 0;
        if (rotating_) {
          rotatePivot_ = at;
          RotateFingers(at, true, false);
        } else {
          input.Press(Input::kMouse, at);
        }
      }
      break;
    case SDL_MOUSEMOTION:
      // Movement without the button held is dropped, because a finger has no hover.
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        const Vector2 at = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (rotating_)
          RotateFingers(at, false, false);
        else
          input.Move(Input::kMouse, at);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        const Vector2 at = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (rotating_)
          RotateFingers(at, false, true);
        else
          input.Release(Input::kMouse, at);
        rotating_ = false;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int pointsW = 1, pointsH = 1;
      SDL_GetWindowSize(window_, &pointsW, &pointsH);
      // SDL gives finger positions as fractions of the window, so 0.5 across a 450-point window is
      // point 225.
      const Vector2 at = WindowToScreen(e.tfinger.x * pointsW, e.tfinger.y * pointsH);
      const std::int64_t source = FingerSource(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (source == 0) break;  // a finger that went down before the window saw it
      if (e.type == SDL_FINGERDOWN) {
        input.Press(source, at);
      } else if (e.type == SDL_FINGERMOTION) {
        input.Move(source, at);
      } else {
        input.Release(source, at);
        // Forgotten after the release, which still needs the number; the next touch gets a fresh
        // one.
        fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
      }
      break;
    }
    default:
      break;
  }
}

void WindowedRunner::Step(double realSeconds) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // The rotation flags can change without any window event, so a refused turn is tried again at
  // each step.
  if (turnHeld_) OnWindowResized();
  // The script needs the time at which the coming frame will end, hence the step is added.
  // AfterFrame reads the clock once the frame has run.
  if (player_) player_->BeforeFrame(Time::RealtimeSinceStartup() + realSeconds);
  SyncScreenSize();
  app_.Frame(realSeconds);
  ++frames_;
  if (player_) player_->AfterFrame(Time::RealtimeSinceStartup());
}

// A quit request wins over the limits. With one limit given, the other keeps the RunLimits
// default.
bool WindowedRunner::ShouldStop() const {
  if (app_.QuitRequested()) return true;
  if (!options_.frames && !options_.seconds) return false;  // a window runs until it is closed
  RunLimits limits;
  if (options_.frames) limits.frames = *options_.frames;
  if (options_.seconds) limits.seconds = *options_.seconds;
  return limits.Reached(frames_, Time::RealtimeSinceStartup());
}

// Gives the exit code: 1 if the player counted any failure, otherwise 0. RunWindowed uses 2 for a
// window that could not be opened.
int WindowedRunner::Finish() {
  app_.NotifyQuitting();
  return player_ && player_->Finish() > 0 ? 1 : 0;
}

int RunWindowed(Application& app, const RunnerOptions& options) {
  WindowedRunner runner(app, options);
  if (!runner.Open()) return 2;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // The first frame has no measured time yet, so it assumes one refresh period. The floor of 1
  // avoids dividing by a rate of 0.
  double dt = 1.0 / std::max(1.0, Time::RefreshRate());
  while (!runner.ShouldStop()) {
    runner.Step(dt);
    // Real time of the frame just run (the presented frame waits for the display when vsync
    // is on), with a floor at the target rate and a cap against stalls.
    const double target = 1.0 / std::max(1, Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60);
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / frequency;
    if (elapsed < target) {
      // The cast drops part of a millisecond and the system may oversleep, so the time is measured
      // again rather than assumed to equal the target.
      SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
      now = SDL_GetPerformanceCounter();
      elapsed = static_cast<double>(now - last) / frequency;
    }
    last = now;
    // A stall of 2 s reaches the game as 0.25 s, so it slows down instead of jumping ahead. The
    // lower bound keeps the step above zero.
    dt = std::clamp(elapsed, 1e-4, 0.25);
  }
  return runner.Finish();
}

}  // namespace Engine
