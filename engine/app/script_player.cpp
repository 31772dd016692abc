/*
 * Plays a sorted script against the frame loop, with next_ marking the first step not yet played.
 * For each frame the caller runs BeforeFrame, the application's frame and AfterFrame, and calls
 * Finish once at the end for the failure count. BeforeFrame advances the running gestures and then
 * starts the due steps; AfterFrame saves the due screenshots. Both derive the script's time by
 * subtracting waited_ from the loop's time, and Waited raises waited_ to hold that time still.
 */
#include "engine/app/script_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/local_notifications.h"
#include "engine/render/renderer.h"

namespace Engine {
namespace {
// Slack for rounding in summed frame times: ten frames of 0.1 s add up to slightly less than 1,
// and a step at 1 s should still be due then.
constexpr double kEpsilon = 1e-9;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, const std::vector<RunnerOptions::Screenshot>& screenshots)
    : steps_(std::move(steps)), fingers_(10) {
  bool waits = false;
  for (const auto& step : steps_) {
    waits = waits || step.kind == ScriptStep::Kind::Wait;
    // A drag at 2 s lasting 0.5 s counts until 2.5 s. A wait's duration is its timeout, so it adds
    // nothing.
    lastTime_ = std::max(lastTime_, step.time + (step.kind == ScriptStep::Kind::Wait ? 0 : step.duration));
    if (step.kind == ScriptStep::Kind::Screenshot) shots_.push_back({step.time, step.path});
  }
  for (const auto& shot : screenshots) {
    shots_.push_back({shot.seconds, shot.path, false});
    lastTime_ = std::max(lastTime_, shot.seconds);
  }
  std::stable_sort(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) { return a.seconds < b.seconds; });
  // HasWaits reads this pointer as its answer, and Waited uses it unchecked, since a wait step
  // implies that it exists.
  if (waits) log_ = std::make_unique<LogCapture>();
}

bool ScriptPlayer::Waited(const ScriptStep& step, double loopFrameEnd) {
  const std::vector<LogCapture::Entry> entries = log_->Entries();
  for (size_t i = seen_; i < entries.size(); ++i)
    if (entries[i].message.find(step.path) != std::string::npos) {
      seen_ = i + 1;
      waitStarted_ = -1;
      return true;
    }
  if (waitStarted_ < 0) waitStarted_ = loopFrameEnd;
  waited_ = loopFrameEnd - step.time;
  // Measured from the first frame that found the text missing, so even a timeout of 0 lasts until
  // the next frame.
  if (loopFrameEnd - waitStarted_ > step.duration + kEpsilon) {
    Debug::LogError("[Runner] Script line " + std::to_string(step.line) + ": waited " + std::to_string(step.duration) +
                    " s for '" + step.path + "', which was not logged");
    ++failures_;
    // The run is over: nothing more of the script is played.
    waitStarted_ = -1;
    // BeforeFrame reads steps_[next_] while a wait is running, so waitStarted_ must be cleared
    // along with this jump past the last step.
    next_ = steps_.size();
    Application::Current().Quit();
  }
  return false;
}

// A duration of 0 counts as finished, which also avoids the division. A pinch from 100 to 200 is
// 150 apart at half time, so its fingers lie 75 either side of the centre. At angle 0 the first
// finger is on the left.
void ScriptPlayer::Positions(const Gesture& g, double t, Vector2 (&out)[2]) {
  const float p = g.duration > 0 ? static_cast<float>(std::clamp((t - g.start) / g.duration, 0.0, 1.0)) : 1.0f;
  if (g.sources == 1) {
    out[0] = Vector2::Lerp(g.from, g.to, p);
    return;
  }
  const float half = Mathf::LerpUnclamped(g.distanceFrom, g.distanceTo, p) / 2;
  const float angle = Mathf::LerpUnclamped(g.angleFrom, g.angleTo, p) * Mathf::Deg2Rad;
  const Vector2 arm{half * std::cos(angle), half * std::sin(angle)};
  out[0] = g.from - arm;
  out[1] = g.from + arm;
}

void ScriptPlayer::Start(const ScriptStep& step) {
  Input& input = Input::Current();
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Tap:
      input.Press(0, step.from);
      input.Release(0, step.from);
      break;
    case Kind::Drag:
    case Kind::Pinch:
    case Kind::Rotate: {
      Gesture g;
      g.start = step.time;
      g.duration = step.duration;
      g.sources = step.kind == Kind::Drag ? 1 : 2;
      g.from = step.from;
      g.to = step.to;
      g.distanceFrom = step.distanceFrom;
      g.distanceTo = step.distanceTo;
      g.angleFrom = step.angleFrom;
      g.angleTo = step.angleTo;
      Vector2 at[2];
      Positions(g, g.start, at);
      // Gestures press sources 0 and 1, the same numbers as script fingers 0 and 1.
      for (int s = 0; s < g.sources; ++s) input.Press(s, at[s]);
      gestures_.push_back(g);
      break;
    }
    case Kind::Press:
      // Remembered because a release step carries no position of its own.
      fingers_[static_cast<size_t>(step.finger)] = step.from;
      input.Press(step.finger, step.from);
      break;
    case Kind::Move:
      fingers_[static_cast<size_t>(step.finger)] = step.from;
      input.Move(step.finger, step.from);
      break;
    case Kind::Release:
      input.Release(step.finger, fingers_[static_cast<size_t>(step.finger)]);
      break;
    case Kind::Back: input.PressBack(); break;
    case Kind::Pause: Lifecycle::EnterBackground(); break;
    case Kind::Resume: Lifecycle::ReturnToForeground(); break;
    case Kind::Quit: Application::Current().Quit(); break;
    case Kind::TapNotification:
      if (!Lifecycle::ReturnByNotification(step.path)) {
        Debug::LogError("[Runner] Script line " + std::to_string(step.line) + ": no notification was delivered on '" +
                        step.path + "'");
        ++failures_;
      }
      break;
    case Kind::NotificationPermission:
      LocalNotifications::SetPermission(*LocalNotifications::ParsePermission(step.path));
      break;
    case Kind::Type: input.Type(step.path); break;
    case Kind::Screenshot: break;  // taken after the frame
    case Kind::Wait: break;        // played by BeforeFrame
  }
}

void ScriptPlayer::BeforeFrame(double loopFrameEnd) {
  Input& input = Input::Current();
  // Gestures and steps go by the script's clock, which a wait holds still.
  if (waitStarted_ >= 0) waited_ = loopFrameEnd - steps_[next_].time;
  const double frameEnd = loopFrameEnd - waited_;
  // Running gestures move (and end) first, so a step due now starts from where they left.
  for (auto it = gestures_.begin(); it != gestures_.end();) {
    Vector2 at[2];
    Positions(*it, frameEnd, at);
    const bool over = frameEnd + kEpsilon >= it->start + it->duration;
    // The last move comes before the release, so a gesture ends exactly at its target even when
    // the frame overshoots its duration.
    for (int s = 0; s < it->sources; ++s) {
      input.Move(s, at[s]);
      if (over) input.Release(s, at[s]);
    }
    it = over ? gestures_.erase(it) : it + 1;
  }
  while (next_ < steps_.size() && steps_[next_].time <= frameEnd + kEpsilon) {
    const ScriptStep& step = steps_[next_];
    if (step.kind == ScriptStep::Kind::Wait) {
      // Returning leaves next_ on the wait, so later steps are held back too, and the same step is
      // tried again next frame.
      if (!Waited(step, loopFrameEnd)) return;
      ++next_;
      continue;
    }
    Start(steps_[next_++]);
  }
}

void ScriptPlayer::AfterFrame(double loopFrameEnd) {
  for (Shot& shot : shots_) {
    const double frameEnd = shot.onScriptClock ? loopFrameEnd - waited_ : loopFrameEnd;
    if (shot.done || shot.seconds > frameEnd + kEpsilon) continue;
    // Set before saving, so a failed write counts as one failure and is not tried again.
    shot.done = true;
    if (!Render::Renderer::Get().SaveScreenshot(shot.path)) ++failures_;
  }
}

bool ScriptPlayer::Done() const {
  return next_ >= steps_.size() && gestures_.empty() &&
         std::all_of(shots_.begin(), shots_.end(), [](const Shot& s) { return s.done; });
}

// Adds to the running count, so a second call would count the missing screenshots again. A wait
// that was not reached is no failure here; one still being waited for is.
int ScriptPlayer::Finish() {
  for (const Shot& shot : shots_)
    if (!shot.done) {
      Debug::LogError("[Runner] The run ended before the screenshot " + shot.path + " at " +
                      std::to_string(shot.seconds) + " s");
      ++failures_;
    }
  if (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Wait && waitStarted_ >= 0) {
    Debug::LogError("[Runner] The run ended while script line " + std::to_string(steps_[next_].line) + " waited for '" +
                    steps_[next_].path + "'");
    ++failures_;
  }
  return failures_;
}

}  // namespace Engine
