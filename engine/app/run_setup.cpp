/*
 * Turns the runner options into engine state before the first frame and decides when the loop
 * ends. PrepareRun applies the device settings, loads the script and input files, and hands steps
 * and screenshots to a ScriptPlayer, which LimitsFor then asks how long the run must be. A failure
 * in PrepareRun gives null but leaves settings already applied in place.
 */
#include "engine/app/run_setup.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/input/input_script.h"
#include "engine/platform/device.h"
#include "engine/platform/launch_link.h"
#include "engine/platform/local_notifications.h"
#include "engine/sdk/ad_sdk.h"
#include "engine/platform/device_profile.h"
#include "engine/render/renderer.h"

namespace Engine {
namespace {

// Nothing means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::unique_ptr<ScriptPlayer> PrepareRun(const RunnerOptions& options) {
  try {
    ApplyDeviceProfile(options.device, options.screenWidth, options.screenHeight, options.scale);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "sparvo: %s\n", e.what());
    return nullptr;
  }
  // Comes after the profile so that the option replaces the profile's language.
  if (options.language) Device::Current().SetLanguageCode(*options.language);
  if (options.seed) Random::SetDefault(std::make_shared<Random>(*options.seed));
  if (options.ads) Sdk::AdSdk::UseProfile(*options.ads);
  if (options.deepLink) LaunchLink::Open(*options.deepLink);
  // The inner dereference relies on ParseRunnerOptions having rejected unknown permission names.
  if (options.notificationPermission)
    LocalNotifications::SetPermission(*LocalNotifications::ParsePermission(*options.notificationPermission));
  if (options.tapNotification && !LocalNotifications::TapLatestDelivered(*options.tapNotification)) {
    std::fprintf(stderr, "sparvo: no notification was delivered on the channel '%s'\n", options.tapNotification->c_str());
    return nullptr;
  }
  std::vector<ScriptStep> steps;
  if (options.script) {
    const auto text = ReadText(*options.script);
    if (!text) {
      std::fprintf(stderr, "sparvo: cannot read the script %s\n", options.script->c_str());
      return nullptr;
    }
    try {
      steps = ParseRunnerScript(*text);
    } catch (const RunnerScriptError& e) {
      std::fprintf(stderr, "sparvo: %s: %s\n", options.script->c_str(), e.what());
      return nullptr;
    }
  }
  if (options.input) {
    const auto text = ReadText(*options.input);
    if (!text) {
      std::fprintf(stderr, "sparvo: cannot read the input file %s\n", options.input->c_str());
      return nullptr;
    }
    try {
      InputScript::Parse(*text).Play();
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "sparvo: %s: %s\n", options.input->c_str(), e.what());
      return nullptr;
    }
  }
  // Without a script the steps are empty, but the player still carries the screenshots.
  return std::make_unique<ScriptPlayer>(std::move(steps), options.screenshots);
}

void SyncScreenSize() {
  auto& renderer = Render::Renderer::Get();
  const Device& device = Device::Current();
  if (!renderer.HasDevice()) return;
  if (renderer.ScreenWidth() != device.ScreenWidth() || renderer.ScreenHeight() != device.ScreenHeight())
    renderer.ResizeScreen(device.ScreenWidth(), device.ScreenHeight());
}

// Whichever limit is met first ends the run, and a limit of 0 is reached before any frame.
bool RunLimits::Reached(long long framesRun, double realTime) const {
  if (frames >= 0 && framesRun >= frames) return true;
  // The small tolerance counts a time that rounding leaves just short of the limit.
  return seconds >= 0 && realTime + 1e-9 >= seconds;
}

RunLimits LimitsFor(const RunnerOptions& options, const ScriptPlayer& player, double frameSeconds) {
  RunLimits limits;
  if (options.frames) limits.frames = *options.frames;
  if (options.seconds) limits.seconds = *options.seconds;
  if (!options.frames && !options.seconds) {
    // With 0.5 second frames and a last moment at 400 seconds, the limit becomes 800 + 2 = 802
    // frames; shorter scripts keep 600.
    limits.frames = 600;
    // Long enough for the last step and screenshot, and one frame to show its effect.
    if (player.LastTime() > 0) limits.frames = std::max<long long>(600, static_cast<long long>(player.LastTime() / frameSeconds) + 2);
    // A wait has no known length, so the frame limit is dropped and the script's end stops the
    // run.
    if (player.HasWaits()) limits.frames = -1, limits.untilScriptDone = true;
  }
  return limits;
}

}  // namespace Engine
