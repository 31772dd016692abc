/*
 * Counts frame time towards a duration and then runs the end action once per start.
 */
#include "game_screen/booster/timer_trigger.h"

#include "engine/core/time.h"

namespace Velmo::Sparvo {

void TimerTrigger::InitTimer(std::function<void()> onTimerEnded, float duration) {
  _onTimerEnded = std::move(onTimerEnded);
  _duration = duration;
  _initialized = true;
}

void TimerTrigger::StartTimer() {
  if (!_initialized) return;
  _elapsedTime = 0;
  _started = true;
}

void TimerTrigger::RestartTimer() {
  StopTimer(false);
  StartTimer();
}

void TimerTrigger::StopTimer(bool complete) {
  _started = false;
  // Runs after _started is cleared, so the action may start the timer again without being undone
  // here.
  if (complete && _onTimerEnded) _onTimerEnded();
}

void TimerTrigger::Update() {
  if (!_started || _paused) return;
  _elapsedTime += Engine::Time::DeltaTime();
  if (_elapsedTime >= _duration) StopTimer(true);
}

}  // namespace Velmo::Sparvo
