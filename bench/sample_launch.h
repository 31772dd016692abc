#pragma once
// Launches of the game's start-up, headless, on the sample content, for the benchmarks: the
// packaged content with the build configuration's analytics host pointed at an event collector
// on loopback (the SDKs' remote values come from it, as they would from the network), the built
// content served on loopback (the start call, pictures and models), and data folders as a new
// launch finds them: empty, or the copy of one a finished first run left.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/startup_scene.h"
#include "data/data_sources.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "foundation/events/events_manager.h"
#include "foundation/logging/log_tools.h"
#include "foundation/prefs/secured_prefs.h"
#include "shell/startup/main.h"
#include "tests/support/mirrored_packaged.h"
#include "tools/content_server/content_server.h"
#include "tools/event_collector/event_collector.h"

namespace Bench {

namespace fs = std::filesystem;

inline constexpr double kLaunchFrame = 1.0 / 60.0;
inline constexpr int kMaxLaunchFrames = 3000;

// A data folder as a new launch finds it, the process-wide state of the last launch let go.
inline void UseDataFolder(const fs::path& folder) {
  fs::create_directories(folder);
  Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  Velmo::Utility::Events::EventsManager::ResetForTesting();
  Velmo::Utility::Logging::LogTools::ResetForTesting();
  Engine::Logger::SetOutput(nullptr);
  Velmo::Sparvo::DataSources::Reset();
  Engine::Paths::SetPersistent(folder);
  Engine::SettingsStore::UseFile(folder / "settings.json");
}

// One launch in an application of its own; it quits when it goes.
class Launch {
 public:
  Launch() {
    const Engine::Device& device = Engine::Device::Current();  // the phone preset
    Engine::Render::Renderer::Get().CreateHeadless(device.ScreenWidth(), device.ScreenHeight());
    main_ = &Velmo::Sparvo::MakeStartupScene();
  }
  ~Launch() {
    app_.NotifyQuitting();
    Engine::SettingsStore::Save();
  }
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  void Frame() { app_.Frame(kLaunchFrame); }
  // The whole start-up, then the first frame drawn after it: the library's first.
  bool ToTheLibrary() {
    for (int frames = 0; !main_->IsInitialized() && frames < kMaxLaunchFrames; ++frames) Frame();
    Frame();
    return main_->IsInitialized();
  }

 private:
  Engine::Application app_;
  Velmo::Sparvo::Main* main_ = nullptr;
};

// The servers, the packaged folder and the data folder of a finished first run ("warm"), for
// the whole benchmark program.
class SampleWorld {
 public:
  static SampleWorld& Get() {
    static SampleWorld world;
    return world;
  }

  const fs::path& Root() const { return root_; }
  fs::path WarmFolder() const { return root_ / "warm"; }

 private:
  SampleWorld()
      : root_(fs::temp_directory_path() / ("sparvo-launch-bench-" + std::to_string(getpid()))),
        content_(fs::path(SPARVO_PACKAGED_DIR) / "ContentServer", root_ / "content_inbox.jsonl") {
    Engine::Logger::SetOutput(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::create_directories(root_);
    setenv("SPARVO_CONTENT_HOST", ("127.0.0.1:" + std::to_string(content_.Start(0))).c_str(), 1);
    collector_ = std::make_unique<EventCollector::Collector>(
        root_ / "collector.db", "sample-backend-api-key",
        EventCollector::Collector::ReadDocument(fs::path(SPARVO_SOURCE_DIR) / "tools/event_collector/remote_config.json"));
    const int port = collector_->Start(0);
    Testing::MirrorPackaged(SPARVO_PACKAGED_DIR, root_ / "packaged", [port](nlohmann::ordered_json& config) {
      config["AnalyticsHost"] = "127.0.0.1:" + std::to_string(port);
    });
    Engine::Paths::SetPackaged(root_ / "packaged");
    UseDataFolder(WarmFolder());
    Launch().ToTheLibrary();
  }
  ~SampleWorld() {
    collector_->Stop();
    content_.Stop();
    unsetenv("SPARVO_CONTENT_HOST");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
  ContentServer::Server content_;
  std::unique_ptr<EventCollector::Collector> collector_;
};

}  // namespace Bench
