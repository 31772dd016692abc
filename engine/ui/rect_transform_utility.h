#pragma once
// Conversions between screen pixels and rect transforms. The camera is the one the canvas is
// seen through (Canvas::EventCamera: that of a screen-space-camera or world-space canvas); null
// for an overlay canvas, whose world space is the screen's pixel space. Cameras project
// orthographically along their view, as the canvases are drawn.
#include "engine/core/math.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class RectTransform;

namespace RectTransformUtility {

// Where the ray through the screen point meets the rectangle's plane, in world space. False
// when the ray runs parallel to the plane.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
// The same point in the rectangle's local space (the pivot is the origin).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
// Whether the screen point falls inside the rectangle shrunk by the padding (left, bottom,
// right, top; a negative padding grows it).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera = nullptr,
                                  Vector4 padding = {});
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);

}  // namespace RectTransformUtility
}  // namespace Engine::UI
