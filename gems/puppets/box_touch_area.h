#pragma once
// BoxTouchArea: the box a character answers touches in (the touch collider of the touch-
// reacting characters): a size and offset in the object's local units, switched on and off
// with the component.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Velmo::Puppet {

class BoxTouchArea : public Engine::Component {
 public:
  Engine::Vector2 size{1, 1};
  Engine::Vector2 offset{0, 0};

  // Whether the world point lies in the box (never while the component is disabled).
  bool OverlapPoint(Engine::Vector2 world) const;
};

}  // namespace Velmo::Puppet
