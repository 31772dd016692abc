/*
 * Gives each start-up test a private world and the means to drive it. The constructor starts two
 * loopback servers, writes their ports into a mirrored configuration and points the engine's
 * static paths and settings at temporary folders; the destructor takes this back. A test then
 * makes the scene and turns frames until a condition holds. FirstRun plays an earlier session in a
 * separate application and ends in Relaunch, so the scene made afterwards starts from what that
 * session left on disk.
 */
#include "tests/app/startup_test.h"

#include <chrono>
#include <thread>

#include "app/startup_scene.h"
#include "data/data_sources.h"
#include "data/progression/user_local_progression.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/render/renderer.h"
#include "foundation/events/events_manager.h"
#include "foundation/logging/log_tools.h"
#include "foundation/prefs/secured_prefs.h"
#include "tests/support/mirrored_packaged.h"
#include "gem_collection/levels/glyptar_level_manager.h"

namespace Testing::Startup {

namespace fs = std::filesystem;

// Both servers start before the configuration is mirrored, because port 0 lets the system pick a
// free port and the number is known only once Start returns.
StartupTest::StartupTest() {
  Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  Velmo::Utility::Events::EventsManager::ResetForTesting();
  collector = std::make_unique<EventCollector::Collector>(
      persistent.Path() / "collector.db", "sample-backend-api-key",
      EventCollector::Collector::ReadDocument(SourceDir() / "tools/event_collector/remote_config.json"));
  const int collectorPort = collector->Start(0);
  const std::string content = "127.0.0.1:" + std::to_string(contentServer.Start(0));
  MirrorPackaged(BuiltPackagedDir(), packaged.Path(), [collectorPort, content](nlohmann::ordered_json& config) {
    config["AnalyticsHost"] = "127.0.0.1:" + std::to_string(collectorPort);
    config["ContentHost"] = content;
    config["ProbeHost"] = content;
    config["ApiEndpoint"] = content + "/api";
  });
  Engine::Paths::SetPackaged(packaged.Path());
  // The data folder is a subfolder, so the collector's database, which lies beside it, stays out
  // of whatever a test finds under Data().
  fs::create_directories(persistent.Path() / "data");
  Engine::Paths::SetPersistent(persistent.Path() / "data");
  Engine::SettingsStore::UseFile(persistent.Path() / "data" / "settings.json");
  Velmo::Sparvo::DataSources::Reset();
  Engine::Render::Renderer::Get().CreateHeadless(360, 780);
}

// Paths, settings file and managers are static and would outlive the fixture, so the next test in
// the process would inherit them if they were not reset here.
StartupTest::~StartupTest() {
  collector->Stop();
  contentServer.Stop();
  Velmo::Sparvo::DataSources::Reset();
  Velmo::Utility::Events::EventsManager::ResetForTesting();
  Velmo::Utility::Logging::LogTools::ResetForTesting();
  Engine::SettingsStore::UseFile();
  Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  Engine::Paths::Reset();
}

Velmo::Sparvo::Main& StartupTest::MakeScene() {
  main = &Velmo::Sparvo::MakeStartupScene(screens);
  startedAt = Engine::Time::RealtimeSinceStartup();
  return *main;
}

bool StartupTest::RunUntil(Engine::Application& which, const std::function<bool()>& condition, double seconds) {
  const double end = Engine::Time::RealtimeSinceStartup() + seconds;
  // The condition is tested before the deadline, so one that already holds returns true without
  // turning a frame.
  while (!condition()) {
    if (Engine::Time::RealtimeSinceStartup() >= end) return false;
    // Answers of the loopback servers come in real time.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    which.Frame(0.1);
  }
  return true;
}

void StartupTest::FirstRun(const std::string& unlockedGem, bool gameScreens) {
  {
    Engine::Application first;
    Engine::Render::Renderer::Get().CreateHeadless(360, 780);
    auto& firstMain = Velmo::Sparvo::MakeStartupScene(gameScreens ? nullptr : std::make_shared<RecordingScreens>());
    // A failed ASSERT leaves only this method: after a timeout nothing is saved or relaunched, and
    // the calling test carries on.
    ASSERT_TRUE(RunUntil(first, [&] { return firstMain.IsInitialized(); }));
    first.Frames(10);
    if (!unlockedGem.empty())
      Velmo::Sparvo::GlyptarLevelManager::Instance()->UnlockedGems({unlockedGem}, "test", true);
    // The player went through the first-run steps (favourites picked after onboarding).
    Velmo::Sparvo::UserLocalProgression::SetIsOnboardingCompleted(true);
    Velmo::Sparvo::UserLocalProgression::SetIsFavoriteCategorySelected(true);
    first.NotifyQuitting();
    // Saved while the first application still exists; Relaunch then reads this file back.
    Engine::SettingsStore::Save();
  }
  Relaunch();
}

void StartupTest::Relaunch() {
  Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  Velmo::Utility::Events::EventsManager::ResetForTesting();
  Velmo::Utility::Logging::LogTools::ResetForTesting();
  Velmo::Sparvo::DataSources::Reset();
  Engine::SettingsStore::UseFile(Data() / "settings.json");
}

void StartupTest::Settle(double seconds) {
  // Measured on the steady clock and not the engine's, so the wait is real time however far each
  // frame moves the loop.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frame();
  }
}

double StartupTest::Elapsed() const { return Engine::Time::RealtimeSinceStartup() - startedAt; }

}  // namespace Testing::Startup
