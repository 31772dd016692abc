/*
 * Decides frame by frame when fingers make a tap, long press, pan, pinch, turn or swipe. Recognize
 * runs after the base class has updated the readings, and reports through the base transitions.
 * While Possible it tests time and movement limits; the continuous gestures then send an update
 * when something changed. The scale gesture can also be driven through WheelStep and WheelEnd,
 * with wheel_ keeping that path apart from the fingers.
 */
#include "engine/input/gesture_recognizers.h"

#include <cmath>

#include "engine/input/input.h"

namespace Engine {
namespace {

constexpr float kRadToDeg = 57.29578f;

// Angle of the line from the first tracked finger to the second, in degrees; distance in pixels.
bool TwoFingers(const Touch* a, const Touch* b, float& angle, float& distance) {
  if (!a || !b) return false;
  const Vector2 d = b->position - a->position;
  angle = std::atan2(d.y, d.x) * kRadToDeg;
  distance = d.Magnitude();
  return true;
}

}  // namespace

void TapGestureRecognizer::Recognize(const Frame& frame) {
  if (State() != GestureState::Possible) return;
  // The small allowance absorbs rounding in the summed time. This test also applies in the frame
  // of the lift, so a late release is no tap.
  if (frame.heldFor > maximumDuration + 1e-6 || Centimetres(DistanceSinceStart().Magnitude()) > MovementThreshold()) {
    GiveUp();
    return;
  }
  if (frame.fingerLifted && frame.down == 0) EndDiscrete();
}

void LongPressGestureRecognizer::Recognize(const Frame& frame) {
  if (State() == GestureState::Possible) {
    if (frame.down < MinimumTouches()) return;
    // Checked before the time, so a finger that strays in the very frame the wait is over does not
    // begin.
    if (Centimetres(DistanceSinceStart().Magnitude()) > MovementThreshold()) {
      GiveUp();
      return;
    }
    if (frame.heldFor + 1e-6 >= minimumDuration) Begin();
    return;
  }
  if (frame.down < MinimumTouches())
    End();
  else if (DeltaSinceLastUpdate() != Vector2{})
    Execute();
}

void PanGestureRecognizer::Recognize(const Frame& frame) {
  if (State() == GestureState::Possible) {
    if (frame.down < MinimumTouches()) return;
    // Measures the focus, so two fingers moving apart equally do not start a pan.
    if (Centimetres(DistanceSinceStart().Magnitude()) >= MovementThreshold()) Begin();
    return;
  }
  if (frame.down < MinimumTouches())
    End();
  else if (DeltaSinceLastUpdate() != Vector2{})
    Execute();
}

void ScaleGestureRecognizer::Restart() {
  multiplier_ = 1;
  previousDistance_ = startDistance_ = 0;
  wheel_ = false;
}

void ScaleGestureRecognizer::Recognize(const Frame& frame) {
  // While the wheel drives the gesture, finger frames must not disturb it; Gestures calls WheelEnd
  // once a finger is down.
  if (wheel_) return;
  if (IsActive() && frame.down < 2) {
    // Back to 1 before End, so a listener that applies the multiplier on Ended does not repeat the
    // last step.
    multiplier_ = 1;
    End();
    return;
  }
  float angle = 0, distance = 0;
  if (!TwoFingers(TrackedTouch(0), TrackedTouch(1), angle, distance)) return;
  // A zero startDistance_ means no baseline has been taken since Restart.
  if (frame.fingerAdded || startDistance_ <= 0) {
    startDistance_ = previousDistance_ = distance;
    return;
  }
  if (State() == GestureState::Possible) {
    if (frame.down == 2 && Centimetres(std::abs(distance - startDistance_)) >= MovementThreshold()) {
      // The travel that passed the threshold is left out of the scaling. Fingers that land 200
      // pixels apart and begin at 240 give 252 / 240 = 1.05 at the next update.
      previousDistance_ = distance;
      multiplier_ = 1;
      Begin();
    }
    return;
  }
  if (distance == previousDistance_ || previousDistance_ <= 0) return;
  multiplier_ = distance / previousDistance_;
  previousDistance_ = distance;
  Execute();
}

void ScaleGestureRecognizer::WheelStep(Vector2 pointer, float multiplier) {
  if (TouchCount() > 0) return;
  // Must come before Begin, because PlaceFocus starts afresh only while the gesture is not active.
  PlaceFocus(pointer);
  multiplier_ = 1;
  if (!IsActive()) {
    if (!Begin()) return;
    wheel_ = true;
  }
  if (!wheel_) return;
  // Set after Begin, so listeners get Began with 1 and then this first step as an update of its
  // own.
  multiplier_ = multiplier;
  Execute();
}

void ScaleGestureRecognizer::WheelEnd() {
  if (!wheel_) return;
  wheel_ = false;
  multiplier_ = 1;
  if (IsActive()) End();
}

void RotateGestureRecognizer::Restart() { delta_ = total_ = previousAngle_ = 0; }

void RotateGestureRecognizer::Recognize(const Frame& frame) {
  if (IsActive() && frame.down < 2) {
    delta_ = 0;
    End();
    return;
  }
  float angle = 0, distance = 0;
  if (!TwoFingers(TrackedTouch(0), TrackedTouch(1), angle, distance)) return;
  if (frame.fingerAdded) {
    previousAngle_ = angle;
    total_ = delta_ = 0;
    return;
  }
  // The loops below take the short way round: from 170 to -170 degrees the difference of -340
  // becomes 20.
  float change = angle - previousAngle_;
  while (change > 180) change -= 360;
  while (change < -180) change += 360;
  previousAngle_ = angle;
  total_ += change;
  if (State() == GestureState::Possible) {
    // Arc is the turn in radians times half the finger distance: 10 degrees at 200 pixels is about
    // 17.5 pixels. Fingers close together must therefore turn further to begin.
    const float arc = std::abs(total_) / kRadToDeg * distance / 2;
    if (frame.down == 2 && Centimetres(arc) >= MovementThreshold()) {
      // The turn made before beginning shows in total_ but is not reported as a delta.
      delta_ = 0;
      Begin();
    }
    return;
  }
  if (change == 0) return;
  delta_ = change;
  Execute();
}

void SwipeGestureRecognizer::Recognize(const Frame& frame) {
  if (State() != GestureState::Possible) return;
  if (frame.heldFor > maximumDuration + 1e-6) {
    GiveUp();
    return;
  }
  if (!frame.fingerLifted || frame.down > 0) return;
  const Vector2 d = DistanceSinceStart();
  if (Centimetres(d.Magnitude()) < minimumDistance) return;
  // Within 30 degrees of an axis: |minor| <= tan(30) |major|.
  constexpr float kTan30 = 0.57735f;
  SwipeDirection direction = SwipeDirection::None;
  // (100, 50) is Right, since 50 <= 57.7; (100, 70) fits neither axis and stays None.
  if (std::abs(d.y) <= kTan30 * std::abs(d.x))
    direction = d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  else if (std::abs(d.x) <= kTan30 * std::abs(d.y))
    direction = d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  // Directions are bits, so None matches no mask and a slanted swipe is dropped here.
  if ((static_cast<int>(direction) & static_cast<int>(allowedDirections)) == 0) return;
  direction_ = direction;
  // The mean speed of the whole stroke, unlike Velocity: 300 pixels in 0.25 s give 1200. Set
  // before EndDiscrete so that listeners can read it.
  speed_ = frame.heldFor > 0 ? static_cast<float>(d.Magnitude() / frame.heldFor) : 0;
  EndDiscrete();
}

}  // namespace Engine
