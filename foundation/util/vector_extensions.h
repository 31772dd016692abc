#pragma once
// VectorExtensions: 2D vector rotation.
#include <cmath>

#include "engine/core/math.h"

namespace Velmo::Utility {

class VectorExtensions {
 public:
  // The vector turned counter-clockwise by delta radians.
  static Engine::Vector2 Rotate(Engine::Vector2 vec, float delta) {
    const float c = std::cos(delta);
    const float s = std::sin(delta);
    return {vec.x * c - vec.y * s, vec.x * s + vec.y * c};
  }
};

}  // namespace Velmo::Utility
