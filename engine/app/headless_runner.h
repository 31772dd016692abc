#pragma once
// The headless runner: drives the application's player loop without a window, one frame per
// display refresh of game time, as fast as the machine allows.
#include <functional>

#include "engine/app/runner_options.h"
#include "engine/core/application.h"

namespace Engine {

// Runs frames until the options' frame count or time is reached, or the game quits.
// Returns the process exit code.
int RunHeadless(Application& app, const RunnerOptions& options);

}  // namespace Engine
