#pragma once
// TimerTrigger: a countdown stepped at the physics rate that tells its delegate about the
// start, every whole second (with the seconds left), pauses and resumes, changes of duration
// and the end. The count does not advance while the component is disabled.
#include "engine/core/component.h"

namespace Velmo::Components {

class TimerTrigger : public Engine::Component {
 public:
  class IDelegate {
   public:
    virtual ~IDelegate() = default;
    virtual void OnSecondPassed(int remainingSeconds) = 0;
    virtual void OnTimerDurationAdded(float timeAdded) = 0;
    virtual void OnTimerDurationSubstracted(float timeSubstracted) = 0;
    virtual void OnTimerStarted() = 0;
    virtual void OnTimerPaused() = 0;
    virtual void OnTimerResumed() = 0;
    virtual void OnTimerEnded(bool completed) = 0;
  };

  // A delegate is set and the duration is above 0.
  bool Initialized() const { return _delegate && _duration > 0; }
  float RemainingTime() const { return _duration - _elapsedTime > 0 ? _duration - _elapsedTime : 0; }
  float Duration() const { return _duration; }
  float ElapsedTime() const { return _elapsedTime; }
  bool Started() const { return _started; }
  bool Paused() const { return _paused; }

  // Not owned; it must outlive the timer or be replaced.
  void SetDelegate(IDelegate* actionDelegate) { _delegate = actionDelegate; }
  void SetDuration(float duration) { _duration = duration; }
  // Both notify the delegate, which must be set.
  void AddDuration(float time);
  void SubstractDuration(float time);
  void StartTimer();
  void StopTimer(bool complete);
  void PauseTimer();
  void ResumeTimer();
  void ResetTimer() { _elapsedTime = 0; }
  void RestartTimer();

  void FixedUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _duration = 0;
  float _elapsedTime = 0;
  IDelegate* _delegate = nullptr;
  bool _started = false;
  bool _paused = false;
  bool _enabledOnce = false;
};

}  // namespace Velmo::Components
