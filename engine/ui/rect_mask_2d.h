#pragma once
// RectMask2D: clips the graphics below it to its rectangle shrunk by its padding (left,
// bottom, right, top, in its own units), and lets pointers hit them only inside it. Disable
// the component to switch clipping off. Clipping reaches down to, but not into, nested
// canvases that override sorting. The clip rectangle is axis-aligned on screen.
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class RectMask2D : public UIBehaviour {
 public:
  Vector4 Padding() const { return padding_; }
  void SetPadding(Vector4 padding) { padding_ = padding; }

  // The clip rectangle in screen pixels (through the canvas's world-to-screen matrix).
  Rect ScreenClipRect(const Matrix4x4& worldToScreen = Matrix4x4::Identity()) const;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const;

 private:
  Vector4 padding_;
};

}  // namespace Engine::UI
