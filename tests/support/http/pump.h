#pragma once
// Runs frames until a condition holds, for answers that come from a real socket: at most
// maxFrames frames with a short real sleep before each. Returns whether the condition held.
#include <functional>

#include "engine/core/application.h"

namespace Testing {

bool PumpUntil(Engine::Application& app, const std::function<bool()>& condition, int maxFrames = 2000,
               double frameSeconds = 1.0 / 60.0);

}  // namespace Testing
