/*
 * Sums drag movement until it passes the limit, then reports the dominant direction once; ending
 * the drag rearms it.
 */
#include "ui/layout/directional_swipe_detector.h"

#include <cmath>

namespace Velmo::UI {

void DirectionalSwipeDetector::OnDrag(Engine::UI::PointerEventData& eventData) {
  swipeDelta += eventData.delta;
  // The net movement counts, so going back cancels. The comparison is strict: (30, 40) gives
  // exactly 2500 and is no swipe yet.
  if (!swipeDetectedDuringCurrentGesture && swipeDelta.SqrMagnitude() > SwipeDetectionSqrLimit) {
    swipeDetectedDuringCurrentGesture = true;
    TriggerSwipe();
  }
}

void DirectionalSwipeDetector::OnEndDrag(Engine::UI::PointerEventData&) {
  swipeDetectedDuringCurrentGesture = false;
  swipeDelta = {};
}

void DirectionalSwipeDetector::TriggerSwipe() {
  if (!Listener) return;
  Direction direction;
  // Equal horizontal and vertical movement counts as horizontal.
  if (std::fabs(swipeDelta.y) > std::fabs(swipeDelta.x))
    direction = swipeDelta.y > 0 ? Direction::Top : Direction::Bottom;
  else
    direction = swipeDelta.x > 0 ? Direction::Right : Direction::Left;
  Listener->OnSwipeDetected(direction);
}

}  // namespace Velmo::UI
