// The sparvo executable: parses the runner options and the game's own, makes the start-up
// scene and runs the loop.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account_backend.h"
#include "app/after_startup.h"
#include "app/open_artwork.h"
#include "app/show_screen.h"
#include "app/startup_scene.h"
#include "engine/app/headless_runner.h"
#include "engine/app/runner_options.h"
#include "engine/app/windowed_runner.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/platform/launch_link.h"
#include "foundation/config/build_config.h"
#include "services/social/deep_link.h"

namespace {

// The runner's usage, then the game's own options.
void PrintUsage(std::FILE* to) {
  std::fputs(Engine::RunnerUsage(), to);
  std::fputs("              [--open ARTWORK_ID [--mode by-numbers|number-coloring|free|visualize|tutorial]]\n", to);
  std::fputs("              [--screen library|gallery|daily|calendar|category:ID|collections|levels:DRAWING_ID|account]\n", to);
  std::fputs("  --open, --screen  act once the whole start-up has run\n", to);
}

}  // namespace

int main(int argc, char** argv) {
  Engine::RunnerOptions options;
  std::optional<Velmo::Sparvo::OpenArtworkRequest> openArtwork;
  std::optional<Velmo::Sparvo::ShowScreenRequest> showScreen;
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    openArtwork = Velmo::Sparvo::TakeOpenArtworkOptions(args);
    showScreen = Velmo::Sparvo::TakeShowScreenOption(args);
    options = Engine::ParseRunnerOptions(args);
  } catch (const std::exception& e) {  // the runner's options and the game's
    std::fprintf(stderr, "sparvo: %s\n", e.what());
    PrintUsage(stderr);
    return 2;
  }
  if (options.help) {
    PrintUsage(stdout);
    return 0;
  }
  // Until the game's start-up component takes the log over, only warnings and errors reach the output.
  Engine::Logger::SetFilter(Engine::LogType::Warning);
  if (!options.dataDir.empty()) Engine::Paths::SetPersistent(options.dataDir);
  if (options.clock && !Engine::SystemClock::TrySetFixed(*options.clock)) {
    std::fprintf(stderr, "sparvo: --clock needs an ISO-8601 date and time, got '%s'\n", options.clock->c_str());
    return 2;
  }
  int exitCode = 0;
  {
    Engine::Application app;
    if (options.analytics) Velmo::Sparvo::BuildConfig::EnableAnalyticsForRun();
    // The link that opens the game (--deep-link) is read as it arrives, before the first frame.
    Engine::LaunchLink::DeepLinkActivated().Subscribe([](const std::string& url) {
      if (const auto link = Velmo::Sparvo::DeepLink::ReadLaunchLink())
        std::printf("sparvo: opened by %s: path '%s', context '%s', origin '%s'\n", url.c_str(), link->path.c_str(),
                    link->context.c_str(), link->origin.c_str());
    });
    Velmo::Sparvo::MakeStartupSceneOnFirstFrame();
    Velmo::Sparvo::StartAccountBackend();
    if (openArtwork) Velmo::Sparvo::StartOpeningArtwork(*openArtwork);
    if (showScreen) Velmo::Sparvo::StartShowingScreen(*showScreen);
    // A window when asked for one and there is a display to show it on.
    exitCode = !options.headless && Engine::DisplayAvailable() ? Engine::RunWindowed(app, options)
                                                               : Engine::RunHeadless(app, options);
  }
  Engine::SettingsStore::Save();
  if (exitCode == 0 && Velmo::Sparvo::AnyHookFailed()) exitCode = 1;
  return exitCode;
}
