#pragma once
// Conversions between rect frames and world rectangles.
#include "engine/core/math.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI {

class RectExtensions {
 public:
  // From the bottom-left world corner to the top-right one.
  static Engine::Rect GetWorldRect(const RectFrame& rect);
  // Where the anchored position must be for the frame to cover the world rectangle.
  static Engine::Vector2 GetCorrectAnchoredPositionForRect(const RectFrame& rect, const Engine::Rect& worldRect);
  // Sizes the frame to the rectangle, then places it there.
  static void ApplyRectOnRectFrame(RectFrame& rect, const Engine::Rect& worldRect);
};

class RectFrameExtensions {
 public:
  // The bottom-left world corner, with the size scaled by the frame's lossy scale.
  static Engine::Rect GetWorldRect(const RectFrame& rect);
  // Size delta := the rectangle's size; world position := its centre at z 0.
  static void SetRect(RectFrame& rect, const Engine::Rect& worldRect);
};

}  // namespace Velmo::UI
