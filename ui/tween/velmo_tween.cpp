/*
 * Drives a tween from its slot. Update adds the frame time and either passes the eased position to
 * Run or, once the duration is reached, goes to StopAndClear, where a kill ends up too. Subclasses
 * take part only through _deltaTime, Run, Stop and Clear.
 */
#include "ui/tween/velmo_tween.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Velmo::UI {

namespace {
constexpr float kMaxUnscaledDeltaTime = 0.1f;
}

VelmoTween::VelmoTween(float duration, OnComplete onComplete, VelmoEases::Ease ease)
    : _duration(duration), _onComplete(std::move(onComplete)), _easeFunction(VelmoEases::GetFunction(ease)) {}

float VelmoTween::_deltaTime() const { return Engine::Time::DeltaTime(); }

float VelmoTween::UnscaledCappedDeltaTime() {
  return std::min(Engine::Time::UnscaledDeltaTime(), kMaxUnscaledDeltaTime);
}

void VelmoTween::Stop(bool /*complete*/) {}

void VelmoTween::Clear() {}

void VelmoTween::Update(VelmoTweenSlot& slot) {
  if (!slot) return;
  const std::shared_ptr<VelmoTween> tween = slot.tween_;
  tween->_animElapsedTime += tween->_deltaTime();
  // Tested before the division below, so a duration of 0 ends here and never divides by zero. With
  // a duration of 0.3 and 0.25 elapsed, a step of 0.1 gives 0.35, which is set back to 0.3.
  if (tween->_animElapsedTime >= tween->_duration) {
    tween->_animElapsedTime = tween->_duration;
    StopAndClear(slot, OnCompleteStatus::EndReached);
    return;
  }
  tween->Run(tween->_easeFunction(tween->_animElapsedTime / tween->_duration));
}

bool VelmoTween::Kill(VelmoTweenSlot& slot, bool complete) {
  if (!slot) return false;
  StopAndClear(slot, complete ? OnCompleteStatus::EndReachedAndKilled : OnCompleteStatus::Killed);
  return true;
}

bool VelmoTween::TryPropagateKill(VelmoTweenSlot& slot, OnCompleteStatus status) {
  if (!slot) return false;
  if (status == OnCompleteStatus::Killed || status == OnCompleteStatus::EndReachedAndKilled)
    StopAndClear(slot, status);
  return true;
}

void VelmoTween::StopAndClear(VelmoTweenSlot& slot, OnCompleteStatus status) {
  if (!slot) return;
  // The slot is free before the callback runs; the ending tween lives on here until it is done.
  const std::shared_ptr<VelmoTween> tween = std::move(slot.tween_);
  slot.tween_.reset();
  const bool complete = status == OnCompleteStatus::EndReached || status == OnCompleteStatus::EndReachedAndKilled;
  if (complete) {
    // Passes 1 directly, not through the ease function, so the end position doesn't depend on what
    // the curve returns there.
    tween->Run(1);
    tween->_animElapsedTime = tween->_duration;
  }
  tween->Stop(complete);
  if (tween->_onComplete) tween->_onComplete(status);
  tween->Clear();
}

}  // namespace Velmo::UI
