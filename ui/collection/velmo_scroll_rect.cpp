/*
 * Moves a content rectangle behind a viewport in response to drags, wheel steps, scrollbars and
 * inertia. The movement paths refresh m_ViewBounds and m_ContentBounds, both in the viewport's
 * local space, and CalculateOffset then tells how far a move would pull the content off an edge.
 * LateUpdate runs inertia and spring-back, then compares the state with the m_Prev values to
 * decide whether to update scrollbars and notify listeners. Layout comes through canvas rebuilds:
 * PreLayout caches what the layout steps need, SetLayoutHorizontal sizes the viewport,
 * SetLayoutVertical fits the scrollbars, and PostLayout records the result as the new baseline.
 */
#include "ui/collection/velmo_scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"
#include "ui/buttons/pointer_event_data_extension.h"

namespace Velmo::UI {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::CanvasUpdate;
using Engine::UI::CanvasUpdateRegistry;
using Engine::UI::LayoutRebuilder;
using Engine::UI::PointerEventData;

namespace {

// Compared with squared lengths, so it stands for a length of 0.00001. Offsets and velocities
// below it count as zero too.
constexpr float kSameSquared = 1e-10f;

float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& Slot(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
float& Slot(Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

bool Differs(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() >= kSameSquared; }

}  // namespace

// ---- Settings ------------------------------------------------------------------------------

void VelmoScrollRect::SetViewport(Velmo::UI::RectFrame* value) {
  m_Viewport = value;
  // viewRect keeps its first answer, so the cache must be dropped for the new viewport to take
  // effect.
  m_ViewRect.Reset();
  SetDirtyCaching();
}

void VelmoScrollRect::MoveScrollbarListener(Engine::Ref<Engine::UI::Scrollbar>& slot,
                                            Engine::Event<float>::Token& token, Engine::UI::Scrollbar* scrollbar,
                                            int axis) {
  // The token belongs to the old scrollbar, so it is given back before the slot changes. While the
  // rect is disabled the new scrollbar gets no listener; OnEnable subscribes it later.
  if (Engine::UI::Scrollbar* old = slot.Get(); old && token) old->onValueChanged.Unsubscribe(token);
  token = 0;
  slot = scrollbar;
  if (scrollbar && IsActiveAndEnabled())
    token = scrollbar->onValueChanged.Subscribe([this, axis](float value) { SetNormalizedPosition(value, axis); });
  SetDirtyCaching();
}

void VelmoScrollRect::SetHorizontalScrollbar(Engine::UI::Scrollbar* scrollbar) {
  MoveScrollbarListener(m_HorizontalScrollbar, m_HorizontalListener, scrollbar, 0);
}

void VelmoScrollRect::SetVerticalScrollbar(Engine::UI::Scrollbar* scrollbar) {
  MoveScrollbarListener(m_VerticalScrollbar, m_VerticalListener, scrollbar, 1);
}

void VelmoScrollRect::SetHorizontalScrollbarVisibility(ScrollbarVisibility value) {
  m_HorizontalScrollbarVisibility = value;
  // Visibility feeds the expand flags that UpdateCachedData computes, so the cached data must be
  // rebuilt. Spacing is read directly during layout and needs only SetDirty.
  SetDirtyCaching();
}

void VelmoScrollRect::SetVerticalScrollbarVisibility(ScrollbarVisibility value) {
  m_VerticalScrollbarVisibility = value;
  SetDirtyCaching();
}

void VelmoScrollRect::SetHorizontalScrollbarSpacing(float value) {
  m_HorizontalScrollbarSpacing = value;
  SetDirty();
}

void VelmoScrollRect::SetVerticalScrollbarSpacing(float value) {
  m_VerticalScrollbarSpacing = value;
  SetDirty();
}

Velmo::UI::RectFrame& VelmoScrollRect::RectFrame() {
  if (!cachedRectFrame) cachedRectFrame = &GetRectTransform();
  return *cachedRectFrame;
}

Velmo::UI::RectFrame& VelmoScrollRect::rectFrame() {
  if (!m_Rect) m_Rect = &GetRectTransform();
  return *m_Rect;
}

// Falls back to the rect's own transform when no viewport is set, and remembers the result until
// SetViewport resets it.
Velmo::UI::RectFrame& VelmoScrollRect::viewRect() {
  if (!m_ViewRect) m_ViewRect = m_Viewport;
  if (!m_ViewRect) m_ViewRect = &GetRectTransform();
  return *m_ViewRect;
}

// Having content is part of being active, which is why handlers that checked this use m_Content
// without a further test.
bool VelmoScrollRect::IsActive() const { return UIBehaviour::IsActive() && m_Content; }

bool VelmoScrollRect::IsValidPointer(const PointerEventData& eventData, bool needsPrimaryButton) {
  if (!PointerEventDataExtension::IsPointerTouchValid(eventData)) return false;
  return !needsPrimaryButton || eventData.button == Engine::UI::PointerButton::Left;
}

// ---- Bounds and offsets --------------------------------------------------------------------

Bounds VelmoScrollRect::GetBounds() {
  if (!m_Content) return Bounds();
  m_Content->GetWorldCorners(m_Corners);
  return InternalGetBounds();
}

// Builds the axis-aligned box, in viewport space, around the corners GetBounds has just stored in
// m_Corners. The limits start at opposite infinities so that the first corner replaces both.
// Rotated content gets the box that encloses it.
Bounds VelmoScrollRect::InternalGetBounds() {
  const Engine::Matrix4x4 toView = viewRect().WorldToLocalMatrix();
  constexpr float inf = std::numeric_limits<float>::infinity();
  Vector3 vMin{inf, inf, inf};
  Vector3 vMax{-inf, -inf, -inf};
  for (const Vector3& corner : m_Corners) {
    const Vector3 v = toView.MultiplyPoint(corner);
    vMin = {std::min(v.x, vMin.x), std::min(v.y, vMin.y), std::min(v.z, vMin.z)};
    vMax = {std::max(v.x, vMax.x), std::max(v.y, vMax.y), std::max(v.z, vMax.z)};
  }
  Bounds bounds;
  bounds.center = (vMin + vMax) * 0.5f;
  bounds.extents = (vMax - vMin) * 0.5f;
  return bounds;
}

void VelmoScrollRect::UpdateBounds() {
  const Engine::Rect view = viewRect().GetRect();
  m_ViewBounds = Bounds(Vector3(view.Center()), Vector3(view.Size()));
  m_ContentBounds = GetBounds();
  if (!m_Content) return;

  Vector3 contentSize = m_ContentBounds.size();
  Vector3 contentPos = m_ContentBounds.center;
  const Vector2 contentPivot = m_Content->Pivot();
  // Content smaller than the view is treated as if it filled it, so it shows no gap to correct.
  // The pivot decides which side the padding goes to: with a view height of 600, content height
  // 200 and pivot y 1, the centre moves down by 400 * 0.5 = 200 and the top edge stays where it
  // was.
  const Vector3 excess = m_ViewBounds.size() - contentSize;
  if (excess.x > 0) {
    contentPos.x -= excess.x * (contentPivot.x - 0.5f);
    contentSize.x = m_ViewBounds.size().x;
  }
  if (excess.y > 0) {
    contentPos.y -= excess.y * (contentPivot.y - 0.5f);
    contentSize.y = m_ViewBounds.size().y;
  }
  m_ContentBounds.SetSize(contentSize);
  m_ContentBounds.center = contentPos;
}

// The correction that would bring the content back to the view's edge after moving by `delta`;
// zero while the view stays covered or on a disabled axis. With the view at 0 to 300 and content
// at 0 to 900, a delta.x of 50 gives -50 and one of -700 gives 100. It reads the stored bounds, so
// they must match the content's current position.
Vector2 VelmoScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (m_MovementType == MovementType::Unrestricted) return offset;
  Vector2 min = m_ContentBounds.min().XY();
  Vector2 max = m_ContentBounds.max().XY();
  const Vector2 viewMin = m_ViewBounds.min().XY();
  const Vector2 viewMax = m_ViewBounds.max().XY();
  if (m_Horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    if (min.x > viewMin.x)
      offset.x = viewMin.x - min.x;
    else if (max.x < viewMax.x)
      offset.x = viewMax.x - max.x;
  }
  if (m_Vertical) {
    min.y += delta.y;
    max.y += delta.y;
    if (max.y < viewMax.y)
      offset.y = viewMax.y - max.y;
    else if (min.y > viewMin.y)
      offset.y = viewMin.y - min.y;
  }
  return offset;
}

// The damped distance shown for a pull past the edge, with the sign of the pull. It grows ever
// more slowly and stays below viewSize: for a view of 550, a pull of 1000 gives (1 - 1/2) * 550 =
// 275.
float VelmoScrollRect::RubberDelta(float overStretching, float viewSize) {
  const float magnitude = (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize;
  return overStretching < 0 ? -magnitude : magnitude;
}

void VelmoScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!m_Content) return;
  const Vector2 current = m_Content->AnchoredPosition();
  // A disabled axis keeps its current value whatever the caller computed. The bounds are refreshed
  // after a real move so that later offset calculations start from the new position.
  if (!m_Horizontal) position.x = current.x;
  if (!m_Vertical) position.y = current.y;
  if (Differs(position, current)) {
    m_Content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

bool VelmoScrollRect::CanBeginDrag(Vector2 inputDelta) const {
  if (m_ScrollBehavior == ScrollBehavior::SingleDirectional) return true;
  // A rect that scrolls on one axis accepts only drags that lean towards that axis; an exact
  // diagonal is refused. A refusal leaves m_Dragging false, which lets a nested rect keep the drag
  // for itself.
  if (m_Horizontal && !m_Vertical) return std::fabs(inputDelta.x) > std::fabs(inputDelta.y);
  if (m_Vertical && !m_Horizontal) return std::fabs(inputDelta.y) > std::fabs(inputDelta.x);
  return true;
}

// ---- Pointer handlers ----------------------------------------------------------------------

void VelmoScrollRect::OnScroll(PointerEventData& data) {
  if (!IsValidPointer(data, false) || !IsActive()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();

  Vector2 delta = data.scrollDelta;
  // A negative wheel y has to raise the content's y, which scrolls towards the bottom.
  delta.y *= -1;
  // With a single scroll axis the stronger wheel component drives it, so a sideways wheel also
  // scrolls a vertical list: a raw delta of (5, -1) becomes (0, 5).
  if (m_Vertical && !m_Horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (m_Horizontal && !m_Vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = m_Content->AnchoredPosition();
  position += delta * m_ScrollSensitivity;
  // Only Clamped stops at the edge here. Elastic content may pass it and is drawn back by
  // LateUpdate.
  if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - m_Content->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void VelmoScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (!IsValidPointer(eventData, true)) return;
  // A press stops content that is still gliding, even if no drag follows.
  m_Velocity = {};
}

void VelmoScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!CanBeginDrag(eventData.delta)) return;
  if (!IsValidPointer(eventData, true) || !IsActive()) return;
  UpdateBounds();
  m_PointerStartLocalCursor = {};
  Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                       eventData.pressEventCamera,
                                                                       m_PointerStartLocalCursor);
  // OnDrag measures each position from this start point and the pointer's start, not from the
  // previous event, so rounding and edge damping do not add up over a drag.
  m_ContentStartPosition = m_Content->AnchoredPosition();
  m_Dragging = true;
}

void VelmoScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (!m_Dragging || !IsValidPointer(eventData, true)) return;
  // The velocity is left as it is, so LateUpdate carries the motion on from the next frame.
  m_Dragging = false;
}

void VelmoScrollRect::OnDrag(PointerEventData& eventData) {
  if (!m_Dragging || !IsValidPointer(eventData, true) || !IsActive()) return;
  Vector2 localCursor;
  if (!Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                            eventData.pressEventCamera, localCursor))
    return;
  UpdateBounds();
  Vector2 position = m_ContentStartPosition + (localCursor - m_PointerStartLocalCursor) * m_ScrollFactor;
  // CalculateOffset expects a move relative to the stored bounds, hence the difference from the
  // current position instead of the position itself.
  const Vector2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
  position += offset;
  // The offset has already put the content back on the edge; taking away its damped value lets it
  // pass by that much. A pull of 1000 beyond the edge of a 550 view gives offset -1000, and the
  // content ends 275 past the edge.
  if (m_MovementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
  }
  SetContentAnchoredPosition(position);
}

// ---- Per frame -----------------------------------------------------------------------------

void VelmoScrollRect::LateUpdate() {
  if (!m_Content) return;
  EnsureLayoutHasRebuilt();
  UpdateScrollbarVisibility();
  UpdateBounds();
  const float deltaTime = Engine::Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // Runs only when the content is off its edge or still moving, and leaves a dragged content to
  // OnDrag.
  if (!m_Dragging && (offset.SqrMagnitude() >= kSameSquared || m_Velocity.SqrMagnitude() >= kSameSquared)) {
    const Vector2 current = m_Content->AnchoredPosition();
    Vector2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
      // An axis past its edge is drawn back by SmoothDamp, which also updates the speed; the
      // result is stored so that the next frame continues smoothly. The other axis can still glide
      // by inertia in the same frame.
      if (m_MovementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(m_Velocity, axis);
        Slot(position, axis) = Engine::Mathf::SmoothDamp(At(current, axis), At(current, axis) + At(offset, axis), speed,
                                                      m_Elasticity, deltaTime);
        Slot(m_Velocity, axis) = speed;
      } else if (m_Inertia) {
        float& speed = Slot(m_Velocity, axis);
        // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: a
        // rate of 0.25 halves the speed in half a second. Speeds below 1 drop to zero so that the
        // glide ends.
        speed *= std::pow(m_DecelerationRate, deltaTime);
        if (std::fabs(speed) < 1) speed = 0;
        Slot(position, axis) += speed * deltaTime;
      } else {
        Slot(m_Velocity, axis) = 0;
      }
    }
    if (m_Velocity.SqrMagnitude() >= kSameSquared) {
      if (m_MovementType == MovementType::Clamped) {
        // The step is cut at the edge, and the new offset replaces the earlier one for
        // UpdateScrollbars below.
        offset = CalculateOffset(position - current);
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
  }

  // Follows the speed of the drag so that inertia has a value to start from at release. Blending
  // evens out single frames: with a frame of 0.02 and a multiplier of 10 the share is 0.2, so a
  // measured 1000 takes a velocity of 0 to 200. A pointer held still measures zero and lets the
  // velocity fade. This must run before UpdatePrevData overwrites m_PrevPosition.
  if (m_Dragging && m_Inertia && deltaTime > 0) {
    const Vector2 measured = (m_Content->AnchoredPosition() - m_PrevPosition) / deltaTime;
    const float share = Engine::Mathf::Clamp01(deltaTime * m_InertiaVelocityMultuplier);
    m_Velocity = Vector2::Lerp(m_Velocity, measured, share);
  }

  if (!Bounds::Same(m_ViewBounds, m_PrevViewBounds) || !Bounds::Same(m_ContentBounds, m_PrevContentBounds) ||
      Differs(m_Content->AnchoredPosition(), m_PrevPosition)) {
    UpdateScrollbars(offset);
    // Listeners run before the state is recorded, so a position they set becomes part of the
    // baseline and does not count as a change in the next frame.
    m_OnValueChanged.Invoke(normalizedPosition());
    UpdatePrevData();
  }
}

void VelmoScrollRect::UpdatePrevData() {
  m_PrevPosition = m_Content ? m_Content->AnchoredPosition() : Vector2{};
  m_PrevViewBounds = m_ViewBounds;
  m_PrevContentBounds = m_ContentBounds;
}

// ---- Normalized position -------------------------------------------------------------------

Vector2 VelmoScrollRect::normalizedPosition() {
  const float x = horizontalNormalizedPosition();
  return {x, verticalNormalizedPosition()};
}

void VelmoScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

float VelmoScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  const float contentSize = m_ContentBounds.size().x;
  const float viewSize = m_ViewBounds.size().x;
  // Nothing is hidden here, so the division below would have no valid divisor; the answer is one
  // end or the other.
  if (contentSize <= viewSize) return m_ViewBounds.min().x > m_ContentBounds.min().x ? 1.0f : 0.0f;
  // The hidden length left of the view as a share of all that is hidden: 0 at the left end, 1 at
  // the right. With the view at 0 to 300 and content at -150 to 750, it is 150 / 600 = 0.25.
  return (m_ViewBounds.min().x - m_ContentBounds.min().x) / (contentSize - viewSize);
}

// Counts from the bottom: 1 shows the top of the content and 0 its lower end.
float VelmoScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  const float contentSize = m_ContentBounds.size().y;
  const float viewSize = m_ViewBounds.size().y;
  if (contentSize <= viewSize) return m_ViewBounds.min().y > m_ContentBounds.min().y ? 1.0f : 0.0f;
  return (m_ViewBounds.min().y - m_ContentBounds.min().y) / (contentSize - viewSize);
}

// The inverse of the two getters: finds where the content's minimum edge belongs and shifts the
// local position by the difference. With a view from 0, 600 hidden and value 0.25, that edge goes
// to -150. Scrollbar listeners end up here.
void VelmoScrollRect::SetNormalizedPosition(float value, int axis) {
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  if (!m_Content) return;
  const float hiddenLength = At(m_ContentBounds.size(), axis) - At(m_ViewBounds.size(), axis);
  const float contentBoundsMinPosition = At(m_ViewBounds.min(), axis) - value * hiddenLength;
  Vector3 localPosition = m_Content->LocalPosition();
  const float newLocalPosition = At(localPosition, axis) + contentBoundsMinPosition - At(m_ContentBounds.min(), axis);
  // A value that only echoes the present position changes nothing, so it does not stop a glide by
  // clearing the velocity.
  if (std::fabs(At(localPosition, axis) - newLocalPosition) > 0.01f) {
    Slot(localPosition, axis) = newLocalPosition;
    m_Content->SetLocalPosition(localPosition);
    Slot(m_Velocity, axis) = 0;
    UpdateBounds();
  }
}

// The margin keeps rounding differences from calling for a scrollbar when the content just fits.
bool VelmoScrollRect::hScrollingNeeded() const { return m_ContentBounds.size().x > m_ViewBounds.size().x + 0.01f; }

bool VelmoScrollRect::vScrollingNeeded() const { return m_ContentBounds.size().y > m_ViewBounds.size().y + 0.01f; }

// ---- Scrollbars ----------------------------------------------------------------------------

void VelmoScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Engine::UI::Scrollbar* bar = horizontalScrollbar()) {
    const float contentSize = m_ContentBounds.size().x;
    // The handle covers the visible share of the content and shrinks while the content is pulled
    // past its edge: a view of 300 over content of 600 gives 0.5, and an offset of 60 brings it to
    // 0.4.
    bar->SetSize(contentSize > 0 ? Engine::Mathf::Clamp01((m_ViewBounds.size().x - std::fabs(offset.x)) / contentSize)
                                 : 1.0f);
    bar->SetValue(horizontalNormalizedPosition());
  }
  if (Engine::UI::Scrollbar* bar = verticalScrollbar()) {
    const float contentSize = m_ContentBounds.size().y;
    bar->SetSize(contentSize > 0 ? Engine::Mathf::Clamp01((m_ViewBounds.size().y - std::fabs(offset.y)) / contentSize)
                                 : 1.0f);
    bar->SetValue(verticalNormalizedPosition());
  }
}

void VelmoScrollRect::UpdateScrollbarVisibility() {
  auto apply = [](Engine::UI::Scrollbar* bar, ScrollbarVisibility visibility, bool needed) {
    if (!bar || visibility == ScrollbarVisibility::Permanent) return;
    if (bar->GetGameObject().ActiveSelf() != needed) bar->GetGameObject().SetActive(needed);
  };
  apply(m_VerticalScrollbar.Get(), m_VerticalScrollbarVisibility, vScrollingNeeded());
  apply(m_HorizontalScrollbar.Get(), m_HorizontalScrollbarVisibility, hScrollingNeeded());
}

void VelmoScrollRect::AddScrollbarListeners() {
  // Clears earlier subscriptions first, so repeated calls do not leave a scrollbar with two
  // listeners.
  RemoveScrollbarListeners();
  if (Engine::UI::Scrollbar* bar = horizontalScrollbar())
    m_HorizontalListener = bar->onValueChanged.Subscribe([this](float v) { SetNormalizedPosition(v, 0); });
  if (Engine::UI::Scrollbar* bar = verticalScrollbar())
    m_VerticalListener = bar->onValueChanged.Subscribe([this](float v) { SetNormalizedPosition(v, 1); });
}

void VelmoScrollRect::RemoveScrollbarListeners() {
  if (Engine::UI::Scrollbar* bar = horizontalScrollbar(); bar && m_HorizontalListener)
    bar->onValueChanged.Unsubscribe(m_HorizontalListener);
  if (Engine::UI::Scrollbar* bar = verticalScrollbar(); bar && m_VerticalListener)
    bar->onValueChanged.Unsubscribe(m_VerticalListener);
  // Reset even when a scrollbar no longer exists, so that an old token is not used on a later one.
  m_HorizontalListener = 0;
  m_VerticalListener = 0;
}

// ---- Layout --------------------------------------------------------------------------------

void VelmoScrollRect::UpdateCachedData() {
  Engine::Transform* own = &GetTransform();
  m_HorizontalScrollbarRect = horizontalScrollbar() ? &horizontalScrollbar()->GetRectTransform() : nullptr;
  m_VerticalScrollbarRect = verticalScrollbar() ? &verticalScrollbar()->GetRectTransform() : nullptr;

  const bool viewIsChild = viewRect().Parent() == own;
  const bool hScrollbarIsChild = !m_HorizontalScrollbarRect || m_HorizontalScrollbarRect->Parent() == own;
  const bool vScrollbarIsChild = !m_VerticalScrollbarRect || m_VerticalScrollbarRect->Parent() == own;
  // The viewport can be resized around the scrollbars only if they share this rect as parent,
  // because anchors and size deltas are relative to the parent. A missing scrollbar does not
  // prevent it.
  const bool allAreChildren = viewIsChild && hScrollbarIsChild && vScrollbarIsChild;

  m_HSliderExpand = allAreChildren && m_HorizontalScrollbarRect &&
                    m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  m_VSliderExpand = allAreChildren && m_VerticalScrollbarRect &&
                    m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  m_HSliderHeight = m_HorizontalScrollbarRect ? m_HorizontalScrollbarRect->GetRect().height : 0;
  m_VSliderWidth = m_VerticalScrollbarRect ? m_VerticalScrollbarRect->GetRect().width : 0;
}

// The cached data must be ready before the layout steps read it. After layout, recording the state
// as previous keeps the rebuild's own shifts from being reported as scrolling, and the flag tells
// EnsureLayoutHasRebuilt that positions can be used.
void VelmoScrollRect::Rebuild(CanvasUpdate executing) {
  if (executing == CanvasUpdate::PreLayout) UpdateCachedData();
  if (executing == CanvasUpdate::PostLayout) {
    UpdateBounds();
    UpdateScrollbars({});
    UpdatePrevData();
    m_HasRebuiltLayout = true;
  }
}

void VelmoScrollRect::EnsureLayoutHasRebuilt() {
  // Forces the first layout when something scrolls before it has run, but not from inside a
  // rebuild, which would start another one within it.
  if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout()) Engine::UI::Canvas::ForceUpdateCanvases();
}

void VelmoScrollRect::SetLayoutHorizontal() {
  m_Tracker.Clear();
  Velmo::UI::RectFrame& view = viewRect();
  auto recomputeBounds = [this, &view] {
    const Engine::Rect r = view.GetRect();
    m_ViewBounds = Bounds(Vector3(r.Center()), Vector3(r.Size()));
    m_ContentBounds = GetBounds();
  };
  if (m_HSliderExpand || m_VSliderExpand) {
    using P = Engine::UI::DrivenTransformProperties;
    m_Tracker.Add(*this, view,
                  P::AnchorMinX | P::AnchorMinY | P::AnchorMaxX | P::AnchorMaxY | P::SizeDeltaX | P::SizeDeltaY |
                      P::AnchoredPositionX | P::AnchoredPositionY);
    // The viewport first takes the whole parent, so that the need for scrollbars is judged without
    // any of them taking space.
    view.SetAnchorMin({0, 0});
    view.SetAnchorMax({1, 1});
    view.SetSizeDelta({0, 0});
    view.SetAnchoredPosition({0, 0});
    if (m_Content) LayoutRebuilder::ForceRebuildLayoutImmediate(*m_Content);
    recomputeBounds();
  }
  if (m_VSliderExpand && vScrollingNeeded()) {
    // Makes room for the vertical scrollbar. The content is laid out again because a narrower view
    // can change its size, and the horizontal test below depends on that.
    view.SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view.SizeDelta().y});
    if (m_Content) LayoutRebuilder::ForceRebuildLayoutImmediate(*m_Content);
    recomputeBounds();
  }
  if (m_HSliderExpand && hScrollingNeeded()) {
    view.SetSizeDelta({view.SizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)});
    recomputeBounds();
  }
  // The horizontal scrollbar's height can make a vertical one necessary: content 590 high fits a
  // view of 600 but not the 580 left by a bar of 20. A zero x delta shows that the width has not
  // been reduced yet, and a negative y delta that the height has.
  if (m_VSliderExpand && vScrollingNeeded() && view.SizeDelta().x == 0 && view.SizeDelta().y < 0)
    view.SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view.SizeDelta().y});
}

void VelmoScrollRect::SetLayoutVertical() {
  UpdateScrollbarLayout();
  const Engine::Rect r = viewRect().GetRect();
  m_ViewBounds = Bounds(Vector3(r.Center()), Vector3(r.Size()));
  m_ContentBounds = GetBounds();
}

void VelmoScrollRect::UpdateScrollbarLayout() {
  using P = Engine::UI::DrivenTransformProperties;
  // The vertical scrollbar's flag governs the horizontal bar, and the reverse below: each bar
  // spans its parent and gives up the other's thickness plus spacing only while the other is
  // needed, so they do not meet in the corner. Only the properties along the bar's length are
  // driven; the rest keep their values.
  if (m_VSliderExpand && m_HorizontalScrollbarRect) {
    Velmo::UI::RectFrame& bar = *m_HorizontalScrollbarRect;
    m_Tracker.Add(*this, bar, P::AnchorMinX | P::AnchorMaxX | P::SizeDeltaX | P::AnchoredPositionX);
    bar.SetAnchorMin({0, bar.AnchorMin().y});
    bar.SetAnchorMax({1, bar.AnchorMax().y});
    bar.SetAnchoredPosition({0, bar.AnchoredPosition().y});
    const float width = vScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0;
    bar.SetSizeDelta({width, bar.SizeDelta().y});
  }
  if (m_HSliderExpand && m_VerticalScrollbarRect) {
    Velmo::UI::RectFrame& bar = *m_VerticalScrollbarRect;
    m_Tracker.Add(*this, bar, P::AnchorMinY | P::AnchorMaxY | P::SizeDeltaY | P::AnchoredPositionY);
    bar.SetAnchorMin({bar.AnchorMin().x, 0});
    bar.SetAnchorMax({bar.AnchorMax().x, 1});
    bar.SetAnchoredPosition({bar.AnchoredPosition().x, 0});
    const float height = hScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0;
    bar.SetSizeDelta({bar.SizeDelta().x, height});
  }
}

void VelmoScrollRect::SetDirty() {
  if (!IsActive()) return;
  LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// Unlike SetDirty, also registers this element for a rebuild, so that Rebuild runs and
// UpdateCachedData reads the scrollbar settings afresh.
void VelmoScrollRect::SetDirtyCaching() {
  if (!IsActive()) return;
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
  LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// ---- Enable and disable --------------------------------------------------------------------

void VelmoScrollRect::OnEnable() {
  AddScrollbarListeners();
  // Registered directly because SetDirty does nothing while there is no content.
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
  SetDirty();
}

void VelmoScrollRect::OnDisable() {
  // Without a UI system, as during shutdown, the rebuild queues are left alone; the rect's own
  // state is still reset.
  const bool running = Engine::UI::UISystem::Find() != nullptr;
  if (running) CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
  RemoveScrollbarListeners();
  // After being enabled again the rect must pass through a new rebuild before its bounds are
  // relied on.
  m_HasRebuiltLayout = false;
  m_Tracker.Clear();
  m_Velocity = {};
  if (running) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

}  // namespace Velmo::UI
