/*
 * Translates between rect frames and world rectangles. Reading starts from the world corners;
 * writing either works out an anchored position through the parent's local space or sets size
 * delta and world position directly.
 */
#include "ui/layout/rect_extensions.h"

#include "engine/core/math.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {

using Engine::Vector2;
using Engine::Vector3;

Engine::Rect RectExtensions::GetWorldRect(const RectFrame& rect) {
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

Vector2 RectExtensions::GetCorrectAnchoredPositionForRect(const RectFrame& rect, const Engine::Rect& worldRect) {
  const Vector2 pivot{Engine::Mathf::Clamp01(rect.Pivot().x), Engine::Mathf::Clamp01(rect.Pivot().y)};
  const Vector2 q = worldRect.Min() + Vector2::Scale(worldRect.Size(), pivot);
  const RectFrame* parent = dynamic_cast<const RectFrame*>(rect.Parent());
  if (!rect.Parent()) return q;
  const Vector2 local = rect.Parent()->InverseTransformPoint({q.x, q.y, 0}).XY();
  const Vector2 size = parent ? parent->Size() : Vector2{};
  const Vector2 parentPivot = parent ? parent->Pivot() : Vector2{};
  // Local coordinates start at the parent's pivot, anchored ones at the anchor: with a parent 200
  // wide, pivot 0.5 and minimum anchor 0, local x 30 becomes 30 + 100 - 0 = 130.
  return local + Vector2{size.x * parentPivot.x - size.x * rect.AnchorMin().x,
                         size.y * parentPivot.y - size.y * rect.AnchorMin().y};
}

void RectExtensions::ApplyRectOnRectFrame(RectFrame& rect, const Engine::Rect& worldRect) {
  Extensions::SetSize(rect, worldRect.Size());
  rect.SetAnchoredPosition(GetCorrectAnchoredPositionForRect(rect, worldRect));
}

Engine::Rect RectFrameExtensions::GetWorldRect(const RectFrame& rect) {
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  const Vector3 scale = rect.LossyScale();
  const Vector2 size = rect.Size();
  // Scaled sizes ignore rotation, unlike corner differences: at scale 1, a 100 by 50 frame turned
  // 90 degrees still reports 100 by 50.
  return {corners[0].x, corners[0].y, scale.x * size.x, scale.y * size.y};
}

void RectFrameExtensions::SetRect(RectFrame& rect, const Engine::Rect& worldRect) {
  rect.SetSizeDelta(worldRect.Size());
  const Vector2 centre = worldRect.Center();
  // The position set is that of the pivot, so the frame is centred on the rectangle only when its
  // pivot is 0.5, 0.5.
  rect.SetPosition({centre.x, centre.y, 0});
}

}  // namespace Velmo::UI
