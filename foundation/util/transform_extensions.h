#pragma once
// TransformExtensions: damped shakes of a transform. Every shake is a tween of a value t from
// 0 to 1 (linear) with the transform as target, the id "Shake" and a link to its scene object;
// it moves the transform around its local position and rotation and puts it back when it ends
// or is killed. A new shake of a transform first completes the one running.
#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace Velmo::Utility::Shake {

class TransformExtensions {
 public:
  // Offsets drawn in 0..scale/2 on x and y, a turn in scale×0.05..scale×0.2.
  static Engine::Tween Shake(Engine::Transform& ts, float duration = 0.4f, float scale = 1.0f,
                             std::function<void()> callback = nullptr);
  // Offsets drawn in 2.5..5 on x and y, no turn.
  static Engine::Tween RoundShake(Engine::Transform& ts, float duration = 0.4f,
                                  std::function<void()> callback = nullptr);
  static Engine::Tween DoRandomShake(Engine::Transform& ts, bool reverse = false, float tXMin = 0, float tXMax = 0.5f,
                                     float tYMin = 0, float tYMax = 0.5f, float duration = 0.4f, float rThetaMin = 0,
                                     float rThetaMax = 0.2f, std::function<void()> callback = nullptr);
  // With f = oscillations × 2π / duration and c = 1 − t (t when reverse), every step puts the
  // transform at (x + sin(f·t)·tX·c, y + cos(f·t)·tY·c, 0) around its origin and gives its
  // rotation's z component the origin's plus cos(f·t)·c·rTheta.
  static Engine::Tween DoShake(Engine::Transform& ts, bool reverse = false, float tX = 0.5f, float tY = 0.5f,
                               float duration = 0.4f, float rTheta = 0.2f, int oscillations = 1,
                               std::function<void()> callback = nullptr);
};

}  // namespace Velmo::Utility::Shake
