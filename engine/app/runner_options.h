#pragma once
// Command-line options shared by the windowed and headless runners.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

struct RunnerOptions {
  bool headless = false;
  std::string dataDir;                 // the persistent data folder
  std::optional<long long> frames;     // stop after this many frames
  std::optional<double> seconds;       // stop after this much (game-loop) real time
  std::optional<std::string> clock;    // ISO-8601 start of the game clock
  std::optional<uint64_t> seed;        // the seed of the game's random numbers (Engine::Random::Default)
  std::string device = "phone";        // phone | tablet
  std::optional<int> screenWidth, screenHeight;
  std::optional<float> scale;
  std::optional<std::string> language;  // the device's language code ("en", "zh-CN")
  std::optional<std::string> script;   // timed input steps, one per line (see runner_script.h)
  std::optional<std::string> input;    // input steps by frame, as JSON (see engine/input/input_script.h)
  struct Screenshot {
    double seconds = 0;  // taken after the first frame that ends at or after this time
    std::string path;    // PNG
  };
  std::vector<Screenshot> screenshots;
  bool analytics = false;  // the own event backend's uploads and remote configuration, for this run
  std::optional<std::string> ads;       // the ad stand-in's profile (Sdk::AdSdk::UseProfile)
  std::optional<std::string> deepLink;  // the link that opens the application
  std::optional<std::string> notificationPermission;  // allowed | denied | refused | pending
  std::optional<std::string> tapNotification;  // the channel whose latest delivered notification opens the application
  bool help = false;
};

class RunnerOptionsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws RunnerOptionsError with a message naming the bad option.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& args);
const char* RunnerUsage();

}  // namespace Engine
