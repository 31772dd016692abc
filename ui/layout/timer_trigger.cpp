/*
 * Adds up elapsed time in FixedUpdate until it reaches the duration, telling the delegate along
 * the way. The _started and _paused flags gate the count, and both expiry and manual stops go
 * through StopTimer, which reports the end once per start.
 */
#include "ui/layout/timer_trigger.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/time.h"

namespace Velmo::Components {

namespace {
TimerTrigger::IDelegate& Require(TimerTrigger::IDelegate* d) {
  if (!d) throw std::logic_error("TimerTrigger has no delegate");
  return *d;
}
}  // namespace

void TimerTrigger::AddDuration(float time) {
  _duration += time;
  Require(_delegate).OnTimerDurationAdded(time);
}

void TimerTrigger::SubstractDuration(float time) {
  _duration -= time;
  Require(_delegate).OnTimerDurationSubstracted(time);
  // The delegate hears of the subtraction before the end: a running timer of 10 s with 6 elapsed
  // that loses 5 completes at once, as 5 <= 6.
  if (_duration <= _elapsedTime) StopTimer(true);
}

void TimerTrigger::StartTimer() {
  if (!_delegate || _duration <= 0) return;
  _elapsedTime = 0;
  _started = true;
  _delegate->OnTimerStarted();
}

void TimerTrigger::StopTimer(bool complete) {
  if (!_started) return;
  _started = false;
  if (_delegate) _delegate->OnTimerEnded(complete);
}

void TimerTrigger::PauseTimer() {
  if (!_started || _paused) return;
  _paused = true;
  if (_delegate) _delegate->OnTimerPaused();
}

void TimerTrigger::ResumeTimer() {
  if (!_started || !_paused) return;
  _paused = false;
  if (_delegate) _delegate->OnTimerResumed();
}

void TimerTrigger::RestartTimer() {
  StopTimer(false);
  StartTimer();
}

void TimerTrigger::FixedUpdate() {
  if (!_started || _paused) return;
  const float dt = Engine::Time::FixedDeltaTime();
  // From 0.99 s, a 0.02 step gives 1.01; the remainder 0.01 is below the step, so a second is
  // reported, with ceil(8.99) = 9 left of 10.
  _elapsedTime += dt;
  // This step crossed a whole second.
  if (dt > std::fmod(_elapsedTime, 1.0f) && _delegate)
    _delegate->OnSecondPassed(static_cast<int>(std::ceil(RemainingTime())));
  if (_duration <= _elapsedTime) StopTimer(true);
}

void TimerTrigger::OnEnable() {
  // Coming back from a disable while counting: the count resumes.
  if (_enabledOnce && _started && !_paused && _delegate) _delegate->OnTimerResumed();
  _enabledOnce = true;
}

void TimerTrigger::OnDisable() {
  // _paused stays untouched, so OnEnable can tell a disable from a requested pause.
  if (_started && !_paused && _delegate) _delegate->OnTimerPaused();
}

}  // namespace Velmo::Components
