#pragma once
// The headless runner: drives the application's player loop without a window, one frame per
// display refresh of game time, as fast as the machine allows. The game draws into a virtual
// screen of the device profile's size (SDL's software renderer); --script and --input feed
// input, --screenshot writes that screen.
#include "engine/app/runner_options.h"
#include "engine/core/application.h"

namespace Engine {

// Applies the options' device profile, then runs frames until the options' frame count or
// time is reached, or the game quits. Without --frames or --seconds it runs 600 frames, or
// until the script's and screenshots' last moment when that is later; a script that waits for
// log messages runs to its end.
// Returns the process exit code: 0, 1 when a screenshot was not written, 2 on bad options,
// script or input files.
int RunHeadless(Application& app, const RunnerOptions& options);

}  // namespace Engine
