#pragma once
// The windowed runner: the game in an SDL window on the desktop. The virtual screen has the
// device profile's size and is drawn scaled to fit the window (letterboxed); the window starts
// as large as fits 90% of the desktop.
//
// Input: the mouse's left button and touch-screen fingers are touches (the mouse, or the
// first finger down, gets finger id 0; later fingers higher ones); Escape and the Android back
// key are the back key. The wheel reaches Engine::Input as wheel steps (the gesture facility
// pinches with them about the pointer). A left drag with Ctrl held turns two fingers about the
// press point, kRotateArm pixels either side of it: kRotateDegreesPerPixel degrees per pixel
// of horizontal movement, counter-clockwise to the right. Resizing the window changes the
// screen size (pixels per window point stay as at the start). A window that turns from
// portrait to landscape or back is the device turned: the screen turns with it when the
// rotation flags allow (Engine::ScreenRotation: automatic rotation and a permitted
// orientation, or the fixed orientation), else it stays as it is, letterboxed, and turns as
// soon as the flags allow. Focus lost and gained is focus; minimising pauses, restoring
// resumes.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/app/runner_options.h"
#include "engine/app/script_player.h"
#include "engine/core/application.h"
#include "engine/core/math.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

// True when SDL's video starts on a real display (not its dummy or off-screen drivers).
bool DisplayAvailable();

// Runs the game in a window until it quits, the window is closed or the options' limits are
// reached. Exit codes as for RunHeadless.
int RunWindowed(Application& app, const RunnerOptions& options);

// The window, its events and one frame at a time; RunWindowed drives it with the wall clock,
// tests with fixed steps.
class WindowedRunner {
 public:
  static constexpr float kRotateArm = 100;
  static constexpr float kRotateDegreesPerPixel = 0.5f;

  WindowedRunner(Application& app, const RunnerOptions& options);
  ~WindowedRunner();
  WindowedRunner(const WindowedRunner&) = delete;
  WindowedRunner& operator=(const WindowedRunner&) = delete;

  // Opens the window on the device profile's screen; false (with the reason on stderr) when
  // it cannot.
  bool Open();
  SDL_Window* Window() const { return window_; }

  // Handles every pending SDL event, then runs one frame of the given real duration.
  void Step(double realSeconds);
  void HandleEvent(const SDL_Event& event);
  bool ShouldStop() const;
  int Finish();

  // Where a window point (SDL's coordinates, top-left origin) lies on the virtual screen, in
  // its pixels from the bottom-left.
  Vector2 WindowToScreen(float x, float y) const;

 private:
  void OnWindowResized();
  std::int64_t FingerSource(std::int64_t touch, std::int64_t finger, bool down);
  // The two fingers of a Ctrl drag at the pointer's screen position.
  void RotateFingers(Vector2 pointer, bool press, bool release);

  Application& app_;
  const RunnerOptions& options_;
  std::unique_ptr<ScriptPlayer> player_;
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  // Virtual screen pixels per window point across and down, fixed when the window opens.
  float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;
  bool mouseDown_ = false;
  bool rotating_ = false;
  Vector2 rotatePivot_;
  bool minimised_ = false;
  bool turnHeld_ = false;  // the window was turned but the flags kept the screen
  std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> fingers_;
  std::int64_t nextFingerSource_ = 1;
  long long frames_ = 0;
  double frameSeconds_ = 1.0 / 60;
};

}  // namespace Engine
