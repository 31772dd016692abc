/*
 * Tests the point in the object's local space, so the box follows its position, rotation and
 * scale; points on the edge count as inside.
 */
#include "gems/puppets/box_touch_area.h"

#include <cmath>

#include "engine/core/transform.h"

namespace Velmo::Puppet {

bool BoxTouchArea::OverlapPoint(Engine::Vector2 world) const {
  if (!IsActiveAndEnabled()) return false;
  const Engine::Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
  return std::abs(local.x - offset.x) <= size.x / 2 && std::abs(local.y - offset.y) <= size.y / 2;
}

}  // namespace Velmo::Puppet
