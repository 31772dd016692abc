#include "gems/gpu/gpu_prs_renderer.h"

namespace Velmo::Gems {

Engine::Vector4 PRSFromTransform(const Engine::Transform& t) {
  const Engine::Vector3 p = t.Position();
  const float degrees = t.Rotation().EulerAngles().z;
  return {p.x, p.y, degrees * Engine::Mathf::Deg2Rad, t.LossyScale().x};
}

}  // namespace Velmo::Gems
