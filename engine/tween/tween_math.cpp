/*
 * Blends two rotations along the shorter arc, with weights taken from the angle between them, and
 * normalizes the result.
 */
#include <cmath>

#include "engine/tween/tween_plugin.h"

namespace Engine::TweenMath {

Quaternion Slerp(Quaternion a, Quaternion b, float k) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {  // the short way
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  // Nearly equal rotations would make s almost zero, so plain linear weights serve instead: k 0.25
  // gives 0.75 and 0.25.
  if (dot > 0.9995f) {
    wa = 1.0f - k;
    wb = k;
  } else {
    const float theta = std::acos(std::min(dot, 1.0f));
    const float s = std::sin(theta);
    wa = std::sin((1.0f - k) * theta) / s;
    wb = std::sin(k * theta) / s;
  }
  const Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  return q.Normalized();
}

}  // namespace Engine::TweenMath
