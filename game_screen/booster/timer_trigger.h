#pragma once
// TimerTrigger: the game's own countdown component. Once initialised with an end action and a
// duration it can be started, paused, reset and stopped; while it runs, each frame adds the
// frame's time step, and once the elapsed time reaches the duration it stops and runs the end
// action. The number-colouring mode's booster holds two of them.
#include <functional>

#include "engine/core/component.h"

namespace Velmo::Sparvo {

class TimerTrigger final : public Engine::Component {
 public:
  void InitTimer(std::function<void()> onTimerEnded, float duration);
  // Only once initialised.
  void StartTimer();
  void RestartTimer();
  void ResetTimer() { _elapsedTime = 0; }
  // With `complete`, the end action runs at once (started or not).
  void StopTimer(bool complete);
  void PauseTimer() { _paused = true; }
  void ResumeTimer() { _paused = false; }

  bool Started() const { return _started; }
  bool Paused() const { return _paused; }
  float ElapsedTime() const { return _elapsedTime; }

  void Update() override;

 private:
  std::function<void()> _onTimerEnded;
  float _duration = 0;
  float _elapsedTime = 0;
  bool _initialized = false;
  bool _started = false;
  bool _paused = false;
};

}  // namespace Velmo::Sparvo
