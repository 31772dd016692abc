#pragma once
// Gameplay positions are world units of the main camera; gestures report screen pixels.
#include "engine/core/math.h"

namespace Velmo::Gameplay::Sparvo {

// The world point under a screen point (main camera at depth 0); the point itself without a
// main camera.
Engine::Vector3 ScreenToWorld(Engine::Vector2 screen);

}  // namespace Velmo::Gameplay::Sparvo
