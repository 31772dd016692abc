/*
 * Turns pointer events into button state and events, and scales a rect as press feedback. The
 * down, up, enter and exit handlers first ask Accepts(), then store the new state and then raise
 * their event, so listeners see the state already updated. Enter and exit leave behind the hover
 * state from which pointer up decides between click and cancel. Awake() settles the target graphic
 * first, because the default animated rect and the touch padding both come from it.
 */
#include "ui/buttons/better_button.h"

#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/graphic.h"
#include "ui/buttons/pointer_event_data_extension.h"

namespace Velmo::UI {

RectFrame& BetterButton::GetRectFrame() {
  if (!rectFrame_) rectFrame_ = &GetRectTransform();
  return *rectFrame_;
}

void BetterButton::AdaptTouchSize(float width, float height) {
  minTouchWidth = width;
  minTouchHeight = height;
  Engine::UI::Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  const Engine::Vector2 size = graphic->GetRectTransform().Size();
  const float ex = Extension(width, size.x), ey = Extension(height, size.y);
  // Negative padding reaches outside the graphic. A graphic 30 wide with a minimum of 50 gets -10
  // on the left and on the right.
  graphic->SetRaycastPadding({-ex, -ey, -ex, -ey});
}

void BetterButton::AdjustPaddingForScale(float scaleX, float scaleY) {
  if (!adjustPaddingOnScale) return;
  Engine::UI::Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  const Engine::Vector2 size = graphic->GetRectTransform().Size();
  // Adds, for each side, what the scaling takes away to the usual extension, then divides by the
  // scale because the padding is scaled along with the graphic. Width 100 at scale 0.85 with
  // minimum 50 gives -(7.5 + 0) / 0.85, about -8.82; the area is then 117.65 x 0.85 = 100 on
  // screen. The scale must not be zero.
  const float x = -(size.x * (1 - scaleX) / 2 + Extension(minTouchWidth, size.x)) / scaleX;
  const float y = -(size.y * (1 - scaleY) / 2 + Extension(minTouchHeight, size.y)) / scaleY;
  graphic->SetRaycastPadding({x, y, x, y});
}

bool BetterButton::Accepts(const Engine::UI::PointerEventData& eventData) const {
  return PointerEventDataExtension::IsPointerTouchValid(eventData) && IsInteractable();
}

void BetterButton::OnPointerDown(Engine::UI::PointerEventData& eventData) {
  if (!Accepts(eventData)) return;
  clickState = ClickState::Down;
  OnDown();
}

void BetterButton::OnPointerUp(Engine::UI::PointerEventData& eventData) {
  if (!Accepts(eventData)) return;
  clickState = ClickState::Up;
  OnUp();
  // A drag cancels the click even when it ends over the button.
  if (hoverState == HoverState::On && !eventData.dragging)
    TriggerClick();
  else
    TriggerCancelClick();
}

void BetterButton::OnPointerEnter(Engine::UI::PointerEventData& eventData) {
  if (!Accepts(eventData)) return;
  hoverState = HoverState::On;
  OnEnter();
}

void BetterButton::OnPointerExit(Engine::UI::PointerEventData& eventData) {
  if (!Accepts(eventData)) return;
  hoverState = HoverState::Out;
  OnExit();
}

void BetterButton::OnPointerClick(Engine::UI::PointerEventData&) {}

void BetterButton::TriggerClick() { OnClick(); }

void BetterButton::TriggerCancelClick() { OnClickCancel(); }

void BetterButton::AnimatePressButton() {
  RectFrame* rect = animatedRectFrame.Get();
  if (!rect) return;
  // Ends a scale tween still running on this rect, so that press and release do not both drive its
  // scale.
  Engine::Tweening::KillTarget(*rect, kScalingTweenId);
  AdjustPaddingForScale(OnPressScale.x, OnPressScale.y);
  Engine::DOScale(*rect, OnPressScale, OnPressDuration)
      .SetEase(Engine::Ease::OutBack)
      .SetLink(rect->GetGameObject())
      .SetId(kScalingTweenId);
}

void BetterButton::AnimateReleaseButton() {
  RectFrame* rect = animatedRectFrame.Get();
  if (!rect) return;
  Engine::Tweening::KillTarget(*rect, kScalingTweenId);
  Engine::DOScale(*rect, OnReleaseScale, OnReleaseDuration)
      .SetEase(Engine::Ease::OutBack)
      .SetLink(rect->GetGameObject())
      .SetId(kScalingTweenId);
  AdjustPaddingForScale(OnReleaseScale.x, OnReleaseScale.y);
}

void BetterButton::Awake() {
  Selectable::Awake();
  if (!TargetGraphic()) SetTargetGraphic(GetGameObject().GetComponent<Engine::UI::Graphic>());
  if (!animatedRectFrame && TargetGraphic()) animatedRectFrame = &TargetGraphic()->GetRectTransform();
  AdaptTouchSize(minTouchWidth, minTouchHeight);
  // scaleOnTouch is read after Init(), so a subclass can still switch the animation off there.
  Init();
  if (scaleOnTouch) {
    OnDown += [this] { AnimatePressButton(); };
    OnUp += [this] { AnimateReleaseButton(); };
  }
}

}  // namespace Velmo::UI
