/*
 * Maps screen points onto a rect's plane and back to the screen. The hit test builds on the local
 * point, which builds on the world point found by meeting a ray with the plane; a failure in that
 * first step is passed up as false.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI::RectTransformUtility {

namespace {
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

// Without a camera the ray runs along +z through the pixel; with one, along the camera's view.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
  Vector3 origin{screenPoint.x, screenPoint.y, 0};
  Vector3 direction{0, 0, 1};
  if (camera) {
    origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    direction = camera->GetTransform().Rotation() * Vector3(0, 0, 1);
  }
  const Vector3 normal = rect.Rotation() * Vector3(0, 0, -1);
  const float facing = Dot(direction, normal);
  // A ray nearly parallel to the plane has no usable meeting point; `worldPoint` is left
  // unchanged.
  if (std::fabs(facing) < 1e-6f) return false;
  // The plane passes through the pivot. A negative distance is accepted, so the point may lie
  // behind the ray's origin.
  const float distance = Dot(rect.Position() - origin, normal) / facing;
  worldPoint = origin + direction * distance;
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = rect.InverseTransformPoint(world).XY();
  return true;
}

// Lower edges count as inside and upper ones do not, so rects that share an edge do not both
// contain a point on it. Negative padding widens the area.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector4 padding) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const Rect r = rect.GetRect();
  return local.x >= r.XMin() + padding.x && local.y >= r.YMin() + padding.y && local.x < r.XMax() - padding.z &&
         local.y < r.YMax() - padding.w;
}

// Without a camera, world x and y are already screen pixels.
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  return camera ? camera->WorldToScreenPoint(worldPoint).XY() : worldPoint.XY();
}

}  // namespace Engine::UI::RectTransformUtility
