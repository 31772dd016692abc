#pragma once
// What both runners do before the first frame and around every frame.
#include <memory>
#include <optional>
#include <string>

#include "engine/app/runner_options.h"
#include "engine/app/script_player.h"

namespace Engine {

// Applies the device profile and language, the ad stand-in's profile, the launch link, the notification
// permission and the tapped notification, and loads the script and input files. On a bad value or file it
// writes the reason to stderr and gives nothing.
std::unique_ptr<ScriptPlayer> PrepareRun(const RunnerOptions& options);

// Gives the renderer's virtual screen the device's screen size when that changed.
void SyncScreenSize();

// When the loop stops, for the options: -1 frames or seconds for no limit.
struct RunLimits {
  long long frames = -1;
  double seconds = -1;
  bool untilScriptDone = false;  // without limits, a script with waits runs to its end
  bool Reached(long long framesRun, double realTime) const;
};
RunLimits LimitsFor(const RunnerOptions& options, const ScriptPlayer& player, double frameSeconds);

}  // namespace Engine
