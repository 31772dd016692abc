#pragma once
// GestureRecognizer: the base of the touch-gesture recognizers (tap, long press, pan, scale,
// rotation, swipe). Recognizers are fed by Engine::Gestures once per frame with the frame's
// touches; each tracks up to MaximumTouches fingers that went down while it could take them.
//
// States: Possible (waiting), Began, Executing (each update of a running gesture), Ended, and
// Failed. StateUpdated is raised on every change to Began, Executing, Ended or Failed.
// Continuous gestures (long press, pan, scale, rotation) go Began, Executing..., Ended;
// discrete ones (tap, swipe) go straight to Ended. A gesture that cannot be recognised (a tap
// that moved too far, a pan whose fingers lifted before it moved) goes back to Possible
// without a notification and waits for its fingers to lift; Failed is reported only for a
// gesture under way that was ended from outside (Gestures::Reset, a removal, a conflict).
//
// Distances are in centimetres of the screen (from its dpi); positions are pixels from the
// bottom-left corner.
//
// Two recognizers run at the same time only when one of them allows the other
// (AllowSimultaneous works both ways). A recognizer may begin only while every running one
// allows it; when it begins, those still waiting that it does not allow give up until their
// fingers lift.
#include <array>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Engine {

struct Touch;
class Gestures;

enum class GestureState { Possible = 0, Began = 1, Executing = 2, Ended = 3, Failed = 4 };

class GestureRecognizer {
 public:
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;
  virtual ~GestureRecognizer();

  Event<GestureRecognizer&> StateUpdated;

  GestureState State() const { return state_; }
  bool IsActive() const { return state_ == GestureState::Began || state_ == GestureState::Executing; }

  // A disabled recognizer forgets its fingers at once, silently, and ignores those down when
  // it is enabled again.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  int MinimumTouches() const { return minTouches_; }
  int MaximumTouches() const { return maxTouches_; }
  void SetTouchRange(int minimum, int maximum);
  float MovementThreshold() const { return threshold_; }
  void SetMovementThreshold(float centimetres) { threshold_ = centimetres; }

  void AllowSimultaneous(GestureRecognizer& other);
  bool AllowsSimultaneous(const GestureRecognizer& other) const;

  // Readings, from the first finger down; they stay as they were when the fingers lifted.
  Vector2 FocusPosition() const { return focus_; }                 // mean of the tracked fingers
  Vector2 StartPosition() const { return start_; }                 // focus when the fingers went down
  Vector2 DistanceSinceStart() const { return focus_ - start_; }   // pixels
  Vector2 DeltaSinceLastUpdate() const { return delta_; }          // pixels, this frame
  Vector2 Velocity() const { return velocity_; }                   // pixels per second, over the last 0.1 s
  int TouchCount() const { return static_cast<int>(tracked_.size()); }

  // Back to Possible: notifies Failed when a gesture was under way; fingers down now are
  // ignored until they lift.
  void Reset();

 protected:
  GestureRecognizer(int minTouches, int maxTouches, float threshold);

  // The frame, after the tracked fingers and the readings were updated.
  struct Frame {
    float deltaTime = 0;
    double now = 0;            // unscaled seconds
    double heldFor = 0;        // since the first tracked finger went down
    bool fingerAdded = false;  // a tracked finger went down this frame
    bool fingerLifted = false; // a tracked finger lifted this frame (still counted this frame)
    int down = 0;              // tracked fingers still down after this frame
  };
  virtual void Recognize(const Frame& frame) = 0;
  // Subclass readings start over for a new sequence of fingers.
  virtual void Restart() {}

  // Transitions. Begin and EndDiscrete return false when a running gesture does not allow
  // this one (the recognizer then gives up until its fingers lift).
  bool Begin();
  void Execute();
  void End();
  bool EndDiscrete();
  void GiveUp();
  // A reading that comes from no finger (the mouse wheel): the focus moves to the point.
  void PlaceFocus(Vector2 pixels);
  bool GaveUp() const { return gaveUp_; }
  float Centimetres(float pixels) const;
  const Touch* TrackedTouch(int index) const;

 private:
  friend class Gestures;
  void Attach(Gestures* owner) { owner_ = owner; }
  void Feed(std::span<const Touch> touches, const std::vector<int>& ignored, float deltaTime, double now);
  void Notify(GestureState state);
  void ClearTouches();
  Vector2 MeanOfTracked(std::span<const Touch> touches) const;

  Gestures* owner_ = nullptr;
  GestureState state_ = GestureState::Possible;
  bool enabled_ = true;
  bool gaveUp_ = false;
  int minTouches_, maxTouches_;
  float threshold_;
  std::vector<GestureRecognizer*> simultaneous_;
  std::vector<int> tracked_;  // finger ids
  std::vector<int> ignored_;  // fingers down at a reset or while disabled
  std::span<const Touch> touches_;
  Vector2 focus_, start_, delta_, velocity_, distance_;
  double firstDown_ = 0;
  unsigned generation_ = 0;   // counts resets, so a notification that reset us stops the frame
  struct Sample {
    double time;
    Vector2 focus;
  };
  std::array<Sample, 16> samples_{};
  size_t sampleCount_ = 0, sampleNext_ = 0;
};

}  // namespace Engine
