// Snapping and paging of the collection view: the target chosen when a drag ends, and the
// speed controller that steers the scroll rect's velocity at every fixed step until the
// content rests on the target.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "foundation/device/device_utility.h"
#include "ui/collection/ui_collection_view.h"

namespace Velmo::UI {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// -1 for negative values, +1 otherwise (zero counts as positive).
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }
float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Modes other than the two snapping edges fall through to Center. ToTargetRatio must branch the
// same way, since TrySnapCenterItem uses both for one snap.
UICollectionView::TargetPosition UICollectionView::ToTargetPosition(Mode mode) {
  if (mode == Mode::SnappingFront) return TargetPosition::Front;
  if (mode == Mode::SnappingEnd) return TargetPosition::End;
  return TargetPosition::Center;
}

float UICollectionView::ToTargetRatio(Mode mode) {
  if (mode == Mode::SnappingFront) return 0;
  if (mode == Mode::SnappingEnd) return 1;
  return 0.5f;
}

// Plans the snap from the distance left and the speed at release. Moving towards the target gives
// a Direct snap, whose speeds follow from the distance; moving away gives a Back snap, which first
// brakes at 3000 units per second squared and then speeds up towards the target at the same rate.
UICollectionView::SnapInfo::SnapInfo(IndexPath target, Vector3 targetPosition, const VelmoScrollRect& scrollRect,
                                     int axis)
    : targetIndex(target), targetAnchoredPosition(targetPosition) {
  targetOffset = At(targetPosition, axis);
  const float current = scrollRect.content() ? At(scrollRect.content()->AnchoredPosition(), axis) : 0;
  const float speed = At(scrollRect.velocity(), axis);
  const float distance = targetOffset - current;

  // A nearly still release is treated as moving slowly away from the target, so it becomes a Back
  // snap: with distance 120 the sign is -1, and finalSpeedSign then points back to +1.
  const float previousSpeed =
      std::fabs(speed) < MIN_PREVIOUS_SPEED ? (distance < 0 ? MIN_PREVIOUS_SPEED : -MIN_PREVIOUS_SPEED) : speed;
  previousSpeedSign = Sign(previousSpeed);
  SnapType = Sign(distance) == previousSpeedSign ? Type::Direct : Type::Back;
  if (SnapType == Type::Direct) {
    BrakingDistance = BRAKING_RATIO * std::fabs(distance);
    CruisingSpeed = std::fabs(distance) / SNAP_TIME;
    BrakingSpeed = CruisingSpeed * MIN_ESTIMATED_TIME;
    Deceleration = 0;
    finalSpeedSign = previousSpeedSign;
  } else {
    BrakingDistance = 0;
    CruisingSpeed = 0;
    BrakingSpeed = 0;
    Deceleration = 3000;
    finalSpeedSign = -previousSpeedSign;
  }
  AccelerationTime = 0.2f;
}

void UICollectionView::TrySnapCenterItem(Mode snapMode) {
  if (!collectionViewLayout || !scrollRect || !content) return;
  const TargetPosition place = ToTargetPosition(snapMode);
  const float ratio = ToTargetRatio(snapMode);
  const int axis = Axis();
  const Vector2 view = ViewportSize();
  const Vector2 p = content->AnchoredPosition();
  const float travel = FlingTravel(At(scrollRect->velocity(), axis));
  // The layout coordinate expected at `ratio` of the viewport once the fling has run out.
  // Scrolling forward lowers x but raises y, hence the two signs. With a view height of 600, y at
  // 1000, travel 200 and ratio 0.5, it is 300 + 1200 = 1500.
  const float point = axis == 0 ? ratio * view.x - (p.x + travel) : ratio * view.y + (p.y + travel);

  const auto attribute = collectionViewLayout->LayoutAttributeToSnap(point, ratio);
  if (!attribute) return;
  const Vector3 offset = GetCollectionOffsetFor(attribute->IndexPath, place);
  currentSnapInfo.emplace(attribute->IndexPath, offset, *scrollRect, axis);
}

void UICollectionView::Paged() {
  if (!collectionViewLayout || !scrollRect || !content || !dataSource) return;
  // A list without items has no page to settle on.
  if (dataSource->NumberOfSections(*this) <= 0) return;
  const int32_t items = dataSource->NumberOfItemsInSection(*this, 0);
  if (items <= 0) return;

  const int axis = Axis();
  const float length = At(ViewportSize(), axis);
  const float k = Utility::DeviceUtility::ScaleFactor();
  const float u = At(scrollRect->velocity(), axis) / k;
  const float direction = u < 0 ? -1.0f : (u > 0 ? 1.0f : 0.0f);
  // Speed moves the page choice by at most half a viewport. With length 400, y at 450 and u at
  // 320, the lead is 160, and 610 / 400 = 1.525 rounds to page 2.
  const float lead = std::min(length / 2, std::fabs(u) / 2) * direction;
  const Vector2 p = content->AnchoredPosition();
  const float distance = axis == 0 ? -(p.x + lead) : p.y + lead;
  const float page = length > 0 ? Engine::Mathf::RoundHalfEven(std::max(0.0f, distance) / length) : 0;

  // Each item of section 0 counts as one page, so the page number is the item index, capped at the
  // last item.
  const IndexPath target(0, std::min(static_cast<int32_t>(page), items - 1));
  if (!collectionViewLayout->FindAttribute(target)) return;
  const Vector3 offset = GetCollectionOffsetFor(target, TargetPosition::Center);
  currentSnapInfo.emplace(target, offset, *scrollRect, axis);
}

void UICollectionView::FixedUpdate() {
  if (!currentSnapInfo || !scrollRect || !content) return;
  const int axis = Axis();
  // A copy, because ComputeSpeed can clear currentSnapInfo while the snap is still in use.
  const SnapInfo snap = *currentSnapInfo;
  const float remaining = At(snap.targetAnchoredPosition, axis) - At(content->AnchoredPosition(), axis);
  const float speed = ComputeSpeed(snap, At(scrollRect->velocity(), axis), remaining);
  Vector2 velocity = scrollRect->velocity();
  (axis == 0 ? velocity.x : velocity.y) = speed;
  scrollRect->SetVelocity(velocity);
}

// The signed distance a fling is expected to cover, growing with the square of the speed. With k =
// 2 and velocity -800, u is -400 and the result is -160000 / 400 = -400.
float UICollectionView::FlingTravel(float velocity) {
  const float k = Utility::DeviceUtility::ScaleFactor();
  const float u = velocity / k;
  return u * std::fabs(u) / (200 * k);
}

float UICollectionView::ComputeSpeed(const SnapInfo& snap, float v, float remaining) {
  const std::optional<float> speed = SteerSnap(snap, v, remaining);
  if (speed) return *speed;
  // `snap` may be the state about to be cleared.
  const Vector3 target = snap.targetAnchoredPosition;
  const IndexPath targetIndex = snap.targetIndex;
  // The end is detected slightly before or past the target, so the content is put exactly on it.
  // The snap is cleared before the delegate hears of it, so one started from the callback is kept.
  if (content) content->SetAnchoredPosition({target.x, target.y});
  currentSnapInfo.reset();
  if (eventDelegate) eventDelegate->DidEndSnapAt(*this, targetIndex);
  return 0;
}

std::optional<float> UICollectionView::SteerSnap(const SnapInfo& snap, float v, float remaining) {
  const float dt = Engine::Time::FixedDeltaTime();
  // Ends the snap when the content moves in its final direction and the next step would bring it
  // within the detection distance or beyond. A step that overshoots makes the left side negative,
  // so it is caught too.
  if (Sign(v) == snap.finalSpeedSign &&
      snap.finalSpeedSign * (remaining - dt * v) < SnapInfo::MIN_END_DETECTION_DISTANCE)
    return std::nullopt;
  if (v == 0) v = snap.finalSpeedSign * SnapInfo::MIN_PREVIOUS_SPEED;
  if (Sign(remaining) == Sign(v)) {
    if (snap.previousSpeedSign == Sign(v)) {
      // A snap without a braking stretch (a Back one) has no cruising speed to aim at.
      const float q = snap.BrakingDistance > 0 ? std::fabs(remaining / snap.BrakingDistance)
                                               : (remaining == 0 ? 0.0f : std::numeric_limits<float>::infinity());
      // The goal falls in a straight line from CruisingSpeed at the start of the braking stretch
      // to BrakingSpeed at the target. Before that stretch, v closes only dt / AccelerationTime of
      // the gap per step: a tenth with dt = 0.02.
      const float goal = Sign(v) * (snap.BrakingSpeed + std::min(q, 1.0f) * (snap.CruisingSpeed - snap.BrakingSpeed));
      if (q > 1) return v + (goal - v) / snap.AccelerationTime * dt;
      return goal;
    }
    // A Back snap that has turned round gains speed towards the target.
    return v + Sign(v) * snap.Deceleration * dt;
  }
  // Still moving away from the target: the speed is capped first, which limits how far the content
  // runs on, and then braked.
  const float w = Sign(v) * std::min(std::fabs(v), SnapInfo::MAX_OVERPASS_SPEED);
  return w - Sign(w) * snap.Deceleration * dt;
}

}  // namespace Velmo::UI
