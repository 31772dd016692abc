#pragma once
// BetterButton: the press button under every tappable thing. It turns the first finger's
// pointer events into six events, enlarges its touch area to a minimum size, and plays a press
// and release scale animation.
//
// Every valid press ends with OnUp, then exactly one of OnClick (released over the button
// without a drag) or OnClickCancel. Pointers with an id above 0, and any pointer while the
// button is not interactable, are ignored entirely.
//
// Set the editor fields (target graphic, animated rect, minimum touch size, flags) before the
// object becomes active: templates build the button on an inactive object, then activate it.
// Without a target graphic the button takes the graphic on its own object at wake-up.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI {

class BetterButton : public Engine::UI::Selectable, public Engine::UI::IPointerClickHandler {
 public:
  enum class HoverState { Out = 0, On = 1 };
  enum class ClickState { Up = 0, Down = 1 };

  static constexpr Engine::Vector3 OnPressScale{0.85f, 0.85f, 1};
  static constexpr float OnPressDuration = 0.1f;
  static constexpr Engine::Vector3 OnReleaseScale{1, 1, 1};
  static constexpr float OnReleaseDuration = 0.2f;
  // The id of the press and release tweens.
  static constexpr const char* kScalingTweenId = "ScalingOnTouch";

  HoverState hoverState = HoverState::Out;
  ClickState clickState = ClickState::Up;
  bool scaleOnTouch = true;
  bool adjustPaddingOnScale = true;
  // What the press animation scales; the target graphic's rect when left empty.
  Engine::Ref<RectFrame> animatedRectFrame;
  float minTouchWidth = 50;
  float minTouchHeight = 50;

  Engine::Event<> OnDown;
  Engine::Event<> OnClick;
  Engine::Event<> OnUp;
  Engine::Event<> OnClickCancel;
  Engine::Event<> OnExit;
  Engine::Event<> OnEnter;

  // The button's own rect frame, cached on first use.
  RectFrame& GetRectFrame();

  Engine::Vector2 MinimumTouchSize() const { return {minTouchWidth, minTouchHeight}; }
  void SetMinimumTouchSize(Engine::Vector2 size) { AdaptTouchSize(size.x, size.y); }
  // Stores the minimum and grows the target graphic's raycast padding so that the button
  // answers on at least width x height around its centre.
  void AdaptTouchSize(float width, float height);
  // Keeps the touch area's size on screen while the button is scaled (only with
  // adjustPaddingOnScale); at scale 1 it equals AdaptTouchSize.
  void AdjustPaddingForScale(float scaleX, float scaleY);

  void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
  void OnPointerEnter(Engine::UI::PointerEventData& eventData) override;
  void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
  // Empty: the click is decided on pointer up.
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

  // Called once at wake-up, after the touch size and before the animation is attached.
  virtual void Init() {}
  virtual void TriggerClick();
  virtual void TriggerCancelClick();
  virtual void AnimatePressButton();
  virtual void AnimateReleaseButton();

  void Awake() override;

 protected:
  // The touch extension of one axis: half the missing length, or 0.
  static float Extension(float minimum, float size) { return minimum > size ? (minimum - size) / 2 : 0; }
  // Whether a pointer event may reach the button's state and events.
  bool Accepts(const Engine::UI::PointerEventData& eventData) const;

 private:
  Engine::Ref<RectFrame> rectFrame_;
};

}  // namespace Velmo::UI
