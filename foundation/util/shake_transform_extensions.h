#pragma once
// ShakeTransformExtensions: the plateau shake of a transform (a damped shake tween).
#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace Velmo::Utility::Shake {

class ShakeTransformExtensions {
 public:
  // A shake of 0.4 s with one oscillation; its x and y amplitudes are drawn in 0..4 divided by
  // the parent's x and y scale (so the shake measures 4 units in the parent's space), its turn
  // in 0..0.2.
  static Engine::Tween PlateauShake(Engine::Transform& ts, std::function<void()> callback = nullptr);

 private:
  static Engine::Tween DoShake(Engine::Transform& ts, bool reverse = false, float tX = 0.5f, float tY = 0.5f,
                               float duration = 0.4f, float rTheta = 0.2f, int oscillations = 1,
                               std::function<void()> callback = nullptr);
};

}  // namespace Velmo::Utility::Shake
