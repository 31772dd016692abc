#pragma once
// An axis-aligned box given by its centre and half sizes (extents).
#include "engine/core/math.h"

namespace Velmo::UI {

struct Bounds {
  Engine::Vector3 center;
  Engine::Vector3 extents;

  Bounds() = default;
  Bounds(Engine::Vector3 centre, Engine::Vector3 size) : center(centre), extents(size * 0.5f) {}

  Engine::Vector3 size() const { return extents * 2.0f; }
  void SetSize(Engine::Vector3 value) { extents = value * 0.5f; }
  Engine::Vector3 min() const { return center - extents; }
  Engine::Vector3 max() const { return center + extents; }
  // Same centre and extents, compared as the engine compares vectors (squared distance 1e-10).
  static bool Same(const Bounds& a, const Bounds& b) {
    return SqrDistance(a.center, b.center) < 1e-10f && SqrDistance(a.extents, b.extents) < 1e-10f;
  }

 private:
  static float SqrDistance(Engine::Vector3 a, Engine::Vector3 b) {
    const Engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
  }
};

}  // namespace Velmo::UI
