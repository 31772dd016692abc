/*
 * Chooses the amplitudes of a shake and starts it. Shake and RoundShake only set ranges for
 * DoRandomShake, which draws from them and passes fixed values to DoShake. The movement itself,
 * and putting the transform back, belong to MakeShake.
 */
#include "foundation/util/transform_extensions.h"

#include "engine/core/random.h"
#include "foundation/util/shake_tween.h"

namespace Velmo::Utility::Shake {

Engine::Tween TransformExtensions::Shake(Engine::Transform& ts, float duration, float scale,
                                         std::function<void()> callback) {
  // A scale of 2 gives offsets up to 1 and a turn between 0.1 and 0.4.
  return DoRandomShake(ts, false, 0, scale * 0.5f, 0, scale * 0.5f, duration, scale * 0.05f, scale * 0.2f,
                       std::move(callback));
}

Engine::Tween TransformExtensions::RoundShake(Engine::Transform& ts, float duration, std::function<void()> callback) {
  // x and y are drawn separately, so the path is usually an ellipse rather than a circle.
  return DoRandomShake(ts, false, 2.5f, 5, 2.5f, 5, duration, 0, 0, std::move(callback));
}

Engine::Tween TransformExtensions::DoRandomShake(Engine::Transform& ts, bool reverse, float tXMin, float tXMax,
                                                 float tYMin, float tYMax, float duration, float rThetaMin,
                                                 float rThetaMax, std::function<void()> callback) {
  // Drawn in this order: x, y, rotation.
  Engine::Random& random = Engine::Random::Default();
  // The draws come before MakeShake completes a running shake, so that shake's callback sees the
  // random sequence already advanced.
  const float tX = random.Range(tXMin, tXMax);
  const float tY = random.Range(tYMin, tYMax);
  const float rTheta = random.Range(rThetaMin, rThetaMax);
  return DoShake(ts, reverse, tX, tY, duration, rTheta, 1, std::move(callback));
}

Engine::Tween TransformExtensions::DoShake(Engine::Transform& ts, bool reverse, float tX, float tY, float duration,
                                           float rTheta, int oscillations, std::function<void()> callback) {
  return MakeShake(ts, reverse, tX, tY, duration, rTheta, oscillations, std::move(callback));
}

}  // namespace Velmo::Utility::Shake
