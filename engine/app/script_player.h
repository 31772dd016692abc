#pragma once
// ScriptPlayer: plays runner-script steps and screenshot requests into the running application
// at frame boundaries: input goes to Engine::Input before the frame, screenshots are taken
// after it. Both runners use it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

#include "engine/app/runner_options.h"
#include "engine/app/runner_script.h"

namespace Engine {

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptStep> steps, const std::vector<RunnerOptions::Screenshot>& screenshots);
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Before the frame that will end at `frameEnd` (real seconds since start-up): feeds the
  // input and application events that are due, and the moves of running drags and pinches.
  void BeforeFrame(double frameEnd);
  // After that frame: writes the screenshots that are due.
  void AfterFrame(double frameEnd);

  // When the last step or screenshot is due (0 without any), on the script's clock.
  double LastTime() const { return lastTime_; }
  // Whether the script waits for log messages (its end is then not known beforehand).
  bool HasWaits() const { return log_ != nullptr; }
  // Every step and screenshot has happened and no gesture is running.
  bool Done() const;
  // Logs the screenshots that were not written or never came due and a wait that had not
  // passed; returns how many failures the run had.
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
  // At a due wait step: whether its text was logged. Otherwise the script's clock stays at the
  // step (the run fails at its timeout).
  bool Waited(const ScriptStep& step, double frameEnd);
  static void Positions(const Gesture& g, double t, Vector2 (&out)[2]);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::vector<Gesture> gestures_;
  struct Shot {
    double seconds;
    std::string path;
    bool onScriptClock = true;
    bool done = false;
  };
  std::vector<Shot> shots_;
  std::vector<Vector2> fingers_;  // last position of script fingers 0..9
  double lastTime_ = 0;
  int failures_ = 0;
  // The loop time spent in waits: the script's clock is the loop's less this.
  double waited_ = 0;
  double waitStarted_ = -1;  // loop time the current wait began, -1 when none waits
  // Every message of the run, whatever the log's filter lets out; waits look from `seen_` on.
  std::unique_ptr<LogCapture> log_;
  size_t seen_ = 0;
};

}  // namespace Engine
