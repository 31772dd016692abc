#pragma once
// The six recognizers of Engine::Gestures. Defaults: one finger, a movement threshold of
// kDefaultThreshold centimetres (kDefaultRotationThreshold of arc for the rotation).
#include "engine/input/gesture_recognizer.h"

namespace Engine {

inline constexpr float kDefaultThreshold = 0.5f;
inline constexpr float kDefaultRotationThreshold = 0.2f;

// Ends when its finger lifts within MaximumDuration without moving past the threshold.
class TapGestureRecognizer final : public GestureRecognizer {
 public:
  TapGestureRecognizer() : GestureRecognizer(1, 1, kDefaultThreshold) {}
  float maximumDuration = 0.5f;  // seconds

 protected:
  void Recognize(const Frame& frame) override;
};

// Begins once its finger has stayed within the threshold for MinimumDuration; then executes
// at every move and ends when the finger lifts.
class LongPressGestureRecognizer final : public GestureRecognizer {
 public:
  LongPressGestureRecognizer() : GestureRecognizer(1, 1, kDefaultThreshold) {}
  float minimumDuration = 0.5f;  // seconds

 protected:
  void Recognize(const Frame& frame) override;
};

// Begins once the focus of its fingers (within the touch range) moved past the threshold;
// executes at every move, ends when fewer than the minimum stay down. A finger added or lifted
// while it runs moves the focus without a jump in the distance or the movement.
class PanGestureRecognizer final : public GestureRecognizer {
 public:
  PanGestureRecognizer() : GestureRecognizer(1, 2, kDefaultThreshold) {}

 protected:
  void Recognize(const Frame& frame) override;
};

// Exactly two fingers: begins once their distance changed past the threshold; executes at
// every change with the multiplier since the previous update; ends when a finger lifts.
class ScaleGestureRecognizer final : public GestureRecognizer {
 public:
  ScaleGestureRecognizer() : GestureRecognizer(2, 2, kDefaultThreshold) {}
  float ScaleMultiplier() const { return multiplier_; }

  // The mouse wheel's pinch (Gestures): one update at the pointer.
  void WheelStep(Vector2 pointer, float multiplier);
  void WheelEnd();

 protected:
  void Recognize(const Frame& frame) override;
  void Restart() override;

 private:
  float multiplier_ = 1, previousDistance_ = 0, startDistance_ = 0;
  bool wheel_ = false;
};

// Exactly two fingers: begins once they turned about each other by an arc past the threshold;
// executes at every turn with the change in degrees since the previous update, counter-
// clockwise positive; ends when a finger lifts.
class RotateGestureRecognizer final : public GestureRecognizer {
 public:
  RotateGestureRecognizer() : GestureRecognizer(2, 2, kDefaultRotationThreshold) {}
  float RotationDelta() const { return delta_; }
  float TotalRotation() const { return total_; }

 protected:
  void Recognize(const Frame& frame) override;
  void Restart() override;

 private:
  float delta_ = 0, total_ = 0, previousAngle_ = 0;
};

enum class SwipeDirection { None = 0, Left = 1, Right = 2, Up = 4, Down = 8, Horizontal = 3, Vertical = 12, All = 15 };

// Ends when its finger lifts after moving at least MinimumDistance within MaximumDuration,
// along one of the allowed directions (within 30 degrees).
class SwipeGestureRecognizer final : public GestureRecognizer {
 public:
  SwipeGestureRecognizer() : GestureRecognizer(1, 1, kDefaultThreshold) {}
  SwipeDirection allowedDirections = SwipeDirection::All;
  float minimumDistance = 1.0f;  // centimetres
  float maximumDuration = 0.5f;  // seconds

  SwipeDirection Direction() const { return direction_; }
  Vector2 EndPosition() const { return FocusPosition(); }
  float SwipeVelocity() const { return speed_; }  // pixels per second

 protected:
  void Recognize(const Frame& frame) override;

 private:
  SwipeDirection direction_ = SwipeDirection::None;
  float speed_ = 0;
};

}  // namespace Engine
