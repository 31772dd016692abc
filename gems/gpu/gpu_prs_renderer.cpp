#include "gems/gpu/gpu_prs_renderer.h"

#include <cmath>

namespace Velmo::Gems {

namespace {

// From a matrix whose first column is the x axis: scale x times (cos, sin) of the turn about
// z. A negative scale turns that axis round, which the angle must not show.
Engine::Vector4 PRSFromMatrix(const Engine::Matrix4x4& m, float scale) {
  const float flip = scale < 0 ? -1.0f : 1.0f;
  float angle = std::atan2(m.m[0][1] * flip, m.m[0][0] * flip);
  if (angle < 0) angle += 2 * Engine::Mathf::PI;
  return {m.m[3][0], m.m[3][1], angle, scale};
}

}  // namespace

Engine::Vector4 PRSFromTransform(const Engine::Transform& t) { return PRSFromMatrix(t.LocalToWorldMatrix(), t.LossyScale().x); }

Engine::Vector4 PRSInSpace(const Engine::Transform& t, const Engine::Transform* space) {
  if (!space) return PRSFromTransform(t);
  if (t.Parent() == space) return PRSFromMatrix(t.LocalMatrix(), t.LocalScale().x);
  const float spaceScale = space->LossyScale().x;
  return PRSFromMatrix(space->WorldToLocalMatrix() * t.LocalToWorldMatrix(),
                       spaceScale != 0 ? t.LossyScale().x / spaceScale : 0.0f);
}

}  // namespace Velmo::Gems
