#pragma once
// Scripted input for headless runs and tests: touches and back-key presses at given frames.
//
//   Engine::InputScript script;
//   script.Tap(10, {540, 1170}).Back(30);
//   script.Play();   // frames counted from the next frame: frame 1 is the next one
//
// As JSON (a headless run's --input file), an array of steps in any order:
//   [{"frame": 10, "tap": [540, 1170]},
//    {"frame": 20, "press": [100, 200], "id": 1}, {"frame": 25, "move": [300, 200], "id": 1},
//    {"frame": 30, "release": [300, 200], "id": 1}, {"frame": 40, "back": true},
//    {"frame": 50, "rotate": "landscape-left"}, {"frame": 60, "gyro": [0.3, -0.5, 0.2]}]
// "id" names the finger (0 when absent); a tap presses in its frame and releases in the next;
// "rotate" turns the device ("portrait", "portrait-upside-down", "landscape-left",
// "landscape-right"), its screen size and safe area with it; "gyro" sets the gyroscope's
// rotation rate (radians per second about x, y, z) from that frame on.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/device_profile.h"

namespace Engine {

class InputScript {
 public:
  InputScript& Press(long long frame, Vector2 pixels, std::int64_t finger = 0);
  InputScript& Move(long long frame, Vector2 pixels, std::int64_t finger = 0);
  InputScript& Release(long long frame, Vector2 pixels, std::int64_t finger = 0);
  InputScript& Tap(long long frame, Vector2 pixels, std::int64_t finger = 0);
  InputScript& Back(long long frame);
  InputScript& Rotate(long long frame, ScreenOrientation orientation);
  InputScript& Gyro(long long frame, Vector3 rate);

  // Throws std::invalid_argument naming the step that is not understood.
  static InputScript Parse(std::string_view json);

  // Hands the steps to the running application's input; frame n is the n-th frame from now.
  void Play() const;
  size_t StepCount() const { return steps_.size(); }

 private:
  struct Step {
    long long frame;
    Input::Event event;
  };
  InputScript& Add(long long frame, Input::EventKind kind, Vector2 pixels, std::int64_t finger);
  std::vector<Step> steps_;
};

}  // namespace Engine
