#pragma once
// LoadingRing: the spinning ring of a loading state. In one loop of 2 x ProgressDuration
// seconds the moving dot turns twice around the ring's centre: during the first turn the arc
// grows behind it from the fill origin to the full circle, during the second it shrinks ahead
// of it back to the origin. Once finished is set the ring stops at its next step, except that
// with DoAtLeastOneCycle it first completes one full fill.
//
// The arc is a radially filled image whose fill origin the template chooses; the moving dot's
// rotation is set in world space. Settings cannot change while the ring animates.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI {

class LoadingRing : public Engine::UI::UIBehaviour {
 public:
  enum class RotationDirection { CW = 0, CCW = 1 };

  static constexpr const char* TweenID_LoadingRingAnimation = "TweenID_LoadingRingAnimation";

  // Editor-set.
  std::function<void()> endAnimationCallback;
  bool finished = false;
  Engine::Ref<Engine::UI::Image> progressCircleImage;
  Engine::Ref<Engine::UI::Image> backgroundCircleImage;
  Engine::Ref<Engine::UI::Image> staticDotImage;
  Engine::Ref<Engine::UI::Image> movingDotImage;

  // The ring's own rect frame and canvas group (those of its object unless set).
  RectFrame* GetRectFrame() const;
  void SetRectFrame(RectFrame* rect) { rectFrame_ = rect; }
  Engine::UI::CanvasGroup* CanvasGroup() const;
  void SetCanvasGroup(Engine::UI::CanvasGroup* group) { canvasGroup_ = group; }

  // Seconds of one fill of the arc (1 after wake-up).
  float ProgressDuration() const { return progressDuration_; }
  RotationDirection Direction() const { return direction_; }
  bool IsAnimating() const { return isAnimating_; }
  void SetIsAnimating(bool animating) { isAnimating_ = animating; }
  bool DoAtLeastOneCycle() const { return doAtLeastOneCycle_; }
  void SetDoAtLeastOneCycle(bool value) { doAtLeastOneCycle_ = value; }

  // Refused with the warning "Animation is running" while the ring animates. A duration of 0
  // or less is stored as 1.
  void SetProgressDuration(float duration);
  void SetAtLeastOneCycle(bool value);
  void SetDirection(RotationDirection direction);
  // The arc and both dots.
  void SetFrontColor(Engine::Color color);
  // The background circle.
  void SetBackColor(Engine::Color color);
  void SetColors(Engine::Color front, Engine::Color back);

  // Called when the animation stops; stays set afterwards.
  void SetEndAnimationCallback(std::function<void()> callback) { endAnimationCallback = std::move(callback); }
  void SetAsFinished() { finished = true; }
  // The empty arc at its origin, filling in the ring's direction; the dot at rest; not finished.
  void Reset();
  // Starts the endless loop (refused with the warning "Animation already started" while it runs).
  void StartAnimation();
  // Stops the loop and calls the end-of-animation callback.
  void StopAnimation();
  // Shows the state at a ratio of the loop in [0, 2).
  void DoUpdate(float ratio);

  void Awake() override;

 private:
  bool RefusedWhileAnimating();
  void Step(float x);

  // Found on first use when not set: a button may read them before the ring woke.
  mutable Engine::Ref<RectFrame> rectFrame_;
  mutable Engine::Ref<Engine::UI::CanvasGroup> canvasGroup_;
  float progressDuration_ = 1;
  RotationDirection direction_ = RotationDirection::CW;
  bool isAnimating_ = false;
  bool doAtLeastOneCycle_ = false;
};

}  // namespace Velmo::UI
