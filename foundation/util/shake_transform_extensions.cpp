/*
 * Draws random amplitudes for a single damped shake, scaled to the transform's parent, and hands
 * them to the shared shake tween.
 */
#include "foundation/util/shake_transform_extensions.h"

#include "engine/core/random.h"
#include "foundation/util/shake_tween.h"

namespace Velmo::Utility::Shake {
namespace {

// 4 / scale; a flat parent (scale 0) gives no amplitude rather than an infinite one.
float Over(float scale) { return scale != 0 ? 4.0f / scale : 0.0f; }

}  // namespace

Engine::Tween ShakeTransformExtensions::PlateauShake(Engine::Transform& ts, std::function<void()> callback) {
  // A transform without a parent counts as having a parent of scale 1. Only the direct parent's
  // own scale is used, not that of its ancestors.
  const Engine::Vector3 parentScale = ts.Parent() ? ts.Parent()->LocalScale() : Engine::Vector3::One();
  Engine::Random& random = Engine::Random::Default();
  // With a parent x scale of 2 the limit is 4 / 2 = 2 local units. Separate statements fix the
  // order of the draws, which function arguments would not.
  const float tX = random.Range(0.0f, Over(parentScale.x));
  const float tY = random.Range(0.0f, Over(parentScale.y));
  const float rTheta = random.Range(0.0f, 0.2f);
  return DoShake(ts, false, tX, tY, 0.4f, rTheta, 1, std::move(callback));
}

Engine::Tween ShakeTransformExtensions::DoShake(Engine::Transform& ts, bool reverse, float tX, float tY,
                                                float duration, float rTheta, int oscillations,
                                                std::function<void()> callback) {
  return MakeShake(ts, reverse, tX, tY, duration, rTheta, oscillations, std::move(callback));
}

}  // namespace Velmo::Utility::Shake
