#pragma once
// Gestures: the touch-gesture facility. Recognizers added here are fed once per frame, right
// after Engine::Input, with the frame's touches, in the order they were added.
//
// - Recognizers may be added and removed at any time, from their own callbacks too; a
//   removed recognizer under way reports Failed. The facility does not own them.
// - Touches that go down over an object that stops touches never reach a recognizer: the
//   UI hit test (installed by the UI toolkit, engine/ui/gesture_blocking.h) names the front
//   object under a point, and each listed type test is asked of it and its ancestors.
// - The mouse wheel pinches about the pointer: a wheel turn over no stopping object, while no
//   finger is down, makes every enabled ScaleGestureRecognizer begin (or go on) at the pointer
//   with a multiplier of kWheelStepScale per step away from the user (its inverse towards),
//   and end once the wheel has been still for kWheelIdleSeconds.
// - Reset() ends every gesture under way (Failed) and ignores the fingers down until they lift.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/math.h"

namespace Engine {

class GameObject;
class GestureRecognizer;
class ScaleGestureRecognizer;

class Gestures final : public Service {
 public:
  static constexpr int kFrameStartOrder = 20;  // after Input (0) and the UI event system (10)
  static constexpr float kWheelStepScale = 1.1f;
  static constexpr double kWheelIdleSeconds = 0.2;

  Gestures();
  ~Gestures() override;
  static Gestures& Current();
  static Gestures* Find();

  void AddGesture(GestureRecognizer& recognizer);
  void RemoveGesture(GestureRecognizer& recognizer);
  bool Contains(const GestureRecognizer& recognizer) const;
  const std::vector<GestureRecognizer*>& Recognizers() const { return recognizers_; }

  static void Reset();

  using HitTest = std::function<GameObject*(Vector2 pixels)>;
  void SetHitTest(HitTest hitTest) { hitTest_ = std::move(hitTest); }
  // Objects (or ancestors) for which a test is true stop touches. A name already listed keeps
  // its first test.
  void AddTouchStopper(const std::string& name, std::function<bool(const GameObject&)> test);
  bool StopsTouchAt(Vector2 pixels) const;

  // The FrameStart step (public for tests).
  void Process();

 private:
  friend class GestureRecognizer;
  bool CanBegin(const GestureRecognizer& r) const;
  void BeganOrRecognised(GestureRecognizer& r);
  void ProcessWheel(double now);

  Application::SystemId system_ = 0;
  std::vector<GestureRecognizer*> recognizers_;
  std::vector<int> stopped_;  // fingers that went down over a stopping object
  std::vector<GestureRecognizer*> passScratch_;
  HitTest hitTest_;
  std::vector<std::pair<std::string, std::function<bool(const GameObject&)>>> stoppers_;
  double lastWheel_ = -1;
  bool wheelScaling_ = false;
};

}  // namespace Engine
