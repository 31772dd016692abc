/*
 * Turns a value and a handle size into the handle's anchors, and pointer positions on the track
 * back into values. Changes of value go through Set, which clamps, snaps, redraws and then
 * notifies. A press beside the handle pages at once, while a drag needs OnBeginDrag first, since
 * it records the offset that OnDrag subtracts. The track is the handle's parent rect, so without a
 * handle the pointer cannot move the value.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Engine::UI {

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handleRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
  size_ = Mathf::Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = steps;
  // Snaps the current value to the new steps at once, notifying if that moves it.
  Set(value_, true);
}

void Scrollbar::Set(float value, bool notify) {
  float v = Mathf::Clamp01(value);
  // With 5 steps, 0.6 * 4 = 2.4 rounds to 2 and gives 0.5. Below 2 steps the value is continuous,
  // and the division by zero at 1 step is avoided.
  if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.Get();
  if (!handle) return;
  const int axis = Axis();
  // The handle can only travel 1 - size of the track: value 0.5 and size 0.2 start it at 0.4, so
  // its anchors run from 0.4 to 0.6.
  const float start = (Reversed() ? 1 - value_ : value_) * (1 - size_);
  Vector2 min = Vector2::Zero(), max = Vector2::One();
  (axis == 0 ? min.x : min.y) = start;
  (axis == 0 ? max.x : max.y) = start + size_;
  handle->SetAnchorMin(min);
  handle->SetAnchorMax(max);
}

// The pointer along the track, as a fraction of the track's length.
float Scrollbar::PointerValue(const PointerEventData& eventData, bool& ok) const {
  ok = false;
  const RectTransform* handle = handleRect_.Get();
  const RectTransform* track = handle ? handle->ParentRect() : nullptr;
  if (!track) return 0;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, eventData.pressEventCamera,
                                                                local))
    return 0;
  const Rect r = track->GetRect();
  const float length = Axis() == 0 ? r.width : r.height;
  if (length <= 0) return 0;
  ok = true;
  const float along = Axis() == 0 ? local.x - r.XMin() : local.y - r.YMin();
  const float t = along / length;
  return Reversed() ? 1 - t : t;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  dragging_ = false;
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  bool ok = false;
  const float at = PointerValue(eventData, ok);
  if (!ok) return;
  const float handleStart = value_ * (1 - size_);
  if (at >= handleStart && at <= handleStart + size_) return;  // on the handle: a drag may follow
  // Beside the handle: one page towards the press.
  Set(value_ + (at < handleStart ? -size_ : size_), true);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  dragging_ = false;
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  bool ok = false;
  const float at = PointerValue(eventData, ok);
  if (!ok) return;
  dragging_ = true;
  // From where the press was, so the handle keeps its place under the pointer.
  PointerEventData press = eventData;
  press.position = eventData.pressPosition;
  const float pressedAt = PointerValue(press, ok);
  // At value 0.5 and size 0.2 the handle starts at 0.4, so a press at 0.45 stores 0.05.
  dragOffset_ = (ok ? pressedAt : at) - value_ * (1 - size_);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  bool ok = false;
  const float at = PointerValue(eventData, ok);
  // A handle that fills the track has no travel to divide by.
  if (!ok || size_ >= 1) return;
  Set((at - dragOffset_) / (1 - size_), true);
}

}  // namespace Engine::UI
