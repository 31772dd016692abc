/*
 * Turns the padded rectangle into a screen clip rectangle for drawing and tests pointers against
 * the same padding.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Engine::UI {

Rect RectMask2D::ScreenClipRect(const Matrix4x4& worldToScreen) const {
  const RectTransform& rect = GetRectTransform();
  const Rect r = rect.GetRect();
  // A 100x50 rect with a central pivot and padding (10, 5, 20, 5) spans x -40 to 30 and y -20 to
  // 20.
  const Rect inner = Rect::MinMax(r.XMin() + padding_.x, r.YMin() + padding_.y, r.XMax() - padding_.z,
                                  r.YMax() - padding_.w);
  const Matrix4x4 m = worldToScreen * rect.LocalToWorldMatrix();
  const Vector3 corners[4] = {m.MultiplyPoint({inner.XMin(), inner.YMin(), 0}), m.MultiplyPoint({inner.XMin(), inner.YMax(), 0}),
                              m.MultiplyPoint({inner.XMax(), inner.YMax(), 0}), m.MultiplyPoint({inner.XMax(), inner.YMin(), 0})};
  // A rotated mask yields the bounds around its four corners, which are larger than the mask
  // itself.
  float xmin = corners[0].x, xmax = corners[0].x, ymin = corners[0].y, ymax = corners[0].y;
  for (const Vector3& c : corners) {
    xmin = std::min(xmin, c.x);
    xmax = std::max(xmax, c.x);
    ymin = std::min(ymin, c.y);
    ymax = std::max(ymax, c.y);
  }
  return Rect::MinMax(xmin, ymin, std::max(xmin, xmax), std::max(ymin, ymax));
}

// Tested in the rect's own space, so rotation is followed exactly here.
bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
  return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, camera, padding_);
}

}  // namespace Engine::UI
