#pragma once
// ScriptPlayer: plays runner-script steps and screenshot requests into the running application
// at frame boundaries: input goes to Engine::Input before the frame, screenshots are taken
// after it. Both runners use it.
#include <string>
#include <vector>

#include "engine/app/runner_options.h"
#include "engine/app/runner_script.h"

namespace Engine {

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptStep> steps, const std::vector<RunnerOptions::Screenshot>& screenshots);

  // Before the frame that will end at `frameEnd` (real seconds since start-up): feeds the
  // input and application events that are due, and the moves of running drags and pinches.
  void BeforeFrame(double frameEnd);
  // After that frame: writes the screenshots that are due.
  void AfterFrame(double frameEnd);

  // When the last step or screenshot is due (0 without any).
  double LastTime() const { return lastTime_; }
  // Every step and screenshot has happened and no gesture is running.
  bool Done() const;
  // Logs the screenshots that were not written or never came due; returns how many.
  int Finish();

 private:
  struct Gesture {
    double start = 0, duration = 0;
    int sources = 1;  // 1: drag, 2: pinch or rotate
    Vector2 from, to;  // drag: the ends; pinch, rotate: the centre in `from`
    float distanceFrom = 0, distanceTo = 0;
    float angleFrom = 0, angleTo = 0;  // degrees of the line from the first finger to the second
  };
  void Start(const ScriptStep& step);
  static void Positions(const Gesture& g, double t, Vector2 (&out)[2]);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::vector<Gesture> gestures_;
  struct Shot {
    double seconds;
    std::string path;
    bool done = false;
  };
  std::vector<Shot> shots_;
  std::vector<Vector2> fingers_;  // last position of script fingers 0..9
  double lastTime_ = 0;
  int failures_ = 0;
};

}  // namespace Engine
