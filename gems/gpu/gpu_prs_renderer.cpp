#include "gems/gpu/gpu_prs_renderer.h"

#include <cmath>

namespace Velmo::Gems {

Engine::Vector4 PRSFromTransform(const Engine::Transform& t) {
  // From the world matrix, whose first column is the x axis: scale x times (cos, sin) of the
  // turn about z. A negative scale turns that axis round, which the angle must not show.
  const Engine::Matrix4x4& m = t.LocalToWorldMatrix();
  const float scale = t.LossyScale().x;
  const float flip = scale < 0 ? -1.0f : 1.0f;
  float angle = std::atan2(m.m[0][1] * flip, m.m[0][0] * flip);
  if (angle < 0) angle += 2 * Engine::Mathf::PI;
  return {m.m[3][0], m.m[3][1], angle, scale};
}

}  // namespace Velmo::Gems
