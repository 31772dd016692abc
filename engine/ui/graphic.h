#pragma once
// Graphic: base of the UI elements that draw (images, labels), with their tint colour and
// whether they take part in pointer raycasts.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine::UI {

class Graphic : public Component {
 public:
  Engine::Color Color() const { return color_; }
  void SetColor(Engine::Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 protected:
  Graphic() = default;

 private:
  Engine::Color color_ = Engine::Color::White();
  bool raycastTarget_ = true;
};

}  // namespace Engine::UI
