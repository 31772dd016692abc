/*
 * Maps a value in a range to the anchors of a fill and a handle, and a pointer position on the
 * track back to a value. Pointer input runs from UpdateDrag through SetNormalizedValue to Set,
 * which clamps, redraws and notifies, and returns early when nothing changed. OnPointerDown must
 * come before OnDrag, because it sets the press offset that the drag subtracts.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Engine::UI {

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  // Set redraws only when the value changes, but a new bound moves the fraction even if the value
  // stays: 5 is halfway in 0 to 10 and three eighths of the way in 2 to 10.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float value) const {
  float v = Mathf::Clamp(value, minValue_, maxValue_);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::NormalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

// Goes through SetValue, so the result is still clamped, rounded for whole numbers and notified.
void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue_, maxValue_, value)); }

void Slider::Set(float value, bool notify) {
  const float v = ClampValue(value);
  if (value_ == v) return;
  value_ = v;
  // Redrawn before the event, so listeners find the rects already at the new value.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a value set up outside the range into it without raising the event. The redraw below is
  // still needed, as Set skips it for an unchanged value.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 min = Vector2::Zero(), max = Vector2::One();
    // A reversed fill grows from the far end: at a fraction of 0.3 it spans 0.7 to 1, where a
    // forward one spans 0 to 0.3.
    if (Reversed())
      (axis == 0 ? min.x : min.y) = 1 - n;
    else
      (axis == 0 ? max.x : max.y) = n;
    fill->SetAnchorMin(min);
    fill->SetAnchorMax(max);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 min = Vector2::Zero(), max = Vector2::One();
    // Both anchors on the axis coincide, so the handle sits at a point and its length there does
    // not come from the track.
    const float at = Reversed() ? 1 - n : n;
    (axis == 0 ? min.x : min.y) = at;
    (axis == 0 ? max.x : max.y) = at;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData, bool usePressOffset) {
  // The rect the value runs along: the handle's parent, else the fill's.
  RectTransform* track = nullptr;
  if (RectTransform* handle = handleRect_.Get()) track = handle->ParentRect();
  if (!track)
    if (RectTransform* fill = fillRect_.Get()) track = fill->ParentRect();
  if (!track) return;
  const Rect r = track->GetRect();
  const int axis = Axis();
  const float length = axis == 0 ? r.width : r.height;
  if (length <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, eventData.pressEventCamera,
                                                                local))
    return;
  // Local points are measured from the pivot; this makes them start at the track's lower corner.
  // On a track 200 long, 150 along gives 0.75, which is 7.5 in a range of 0 to 10.
  local -= r.Min();
  if (usePressOffset) local -= pressOffset_;
  const float t = Mathf::Clamp01((axis == 0 ? local.x : local.y) / length);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  // Drops the offset of an earlier press, which would otherwise shift a drag that starts on the
  // bare track.
  pressOffset_ = {};
  RectTransform* handle = handleRect_.Get();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.pressEventCamera)) {
    // Grabbing the handle keeps the value until the pointer moves.
    Vector2 local;
    // The offset is taken from the handle's centre, so a drag does not make the handle jump to
    // centre itself under the pointer.
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, eventData.pressEventCamera,
                                                                 local))
      pressOffset_ = local - handle->GetRect().Center();
  } else {
    UpdateDrag(eventData, false);
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(eventData, true);
}

}  // namespace Engine::UI
