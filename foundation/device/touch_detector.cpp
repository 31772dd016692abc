/*
 * Polls the touches while active and reports a new one through the callback that Set stores and
 * Stop drops.
 */
#include "foundation/device/touch_detector.h"

#include "engine/input/input.h"

namespace Velmo::Utility {

void TouchDetector::Set(std::function<void()> onTouch) {
  onTouchCallback_ = std::move(onTouch);
  activated_ = true;
}

void TouchDetector::Stop() {
  onTouchCallback_ = nullptr;
  activated_ = false;
}

void TouchDetector::Update() {
  if (!activated_) return;
  for (const Engine::Touch& touch : Engine::Input::Touches()) {
    if (touch.phase == Engine::TouchPhase::Began) {
      // SetActivated can switch detection on without a callback.
      if (onTouchCallback_) onTouchCallback_();
      return;
    }
  }
}

}  // namespace Velmo::Utility
