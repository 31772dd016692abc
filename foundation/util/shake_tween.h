#pragma once
// The damped shake tween shared by ShakeTransformExtensions and TransformExtensions.
#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace Velmo::Utility::Shake {

// The id of every shake tween.
inline constexpr const char* kShakeTweenId = "Shake";

// A shake of ts with the given amplitudes (see TransformExtensions::DoShake).
Engine::Tween MakeShake(Engine::Transform& ts, bool reverse, float tX, float tY, float duration, float rTheta,
                        int oscillations, std::function<void()> callback);

}  // namespace Velmo::Utility::Shake
