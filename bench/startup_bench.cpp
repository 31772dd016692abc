// The start-up, headless, on the sample content, to the first frame of the library: a cold start
// (an empty data folder: the content database installed from its bundle, the save database made,
// the records new) and a warm start (the data folder of a finished first run), each beside its
// floor: the same bundle loads (the language's fonts, the gems, audio and characters) and the
// database set-up alone, in one application of their own. The SDKs' remote values come from an
// event collector on loopback, as they would from the network. Goal: warm start under 1 s.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/startup_scene.h"
#include "bench/ratio_reporter.h"
#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/io/paths.h"
#include "engine/platform/device.h"
#include "engine/io/settings_store.h"
#include "engine/render/renderer.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/events/events_manager.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/logging/log_tools.h"
#include "foundation/prefs/secured_prefs.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/puppets/puppet_db.h"
#include "shell/startup/main.h"
#include "tests/support/mirrored_packaged.h"
#include "tools/event_collector/event_collector.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFrames = 3000;

struct World {
  World() {
    Engine::Logger::SetOutput(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    root = fs::temp_directory_path() / ("sparvo-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(root);
    collector = std::make_unique<EventCollector::Collector>(
        root / "collector.db", "sample-backend-api-key",
        EventCollector::Collector::ReadDocument(fs::path(SPARVO_SOURCE_DIR) / "tools/event_collector/remote_config.json"));
    const int port = collector->Start(0);
    Testing::MirrorPackaged(SPARVO_PACKAGED_DIR, root / "packaged", [port](nlohmann::ordered_json& config) {
      config["AnalyticsHost"] = "127.0.0.1:" + std::to_string(port);
    });
    Engine::Paths::SetPackaged(root / "packaged");
    // The data folder of a finished first run.
    UseDataFolder(root / "warm");
    RunToTheLibrary();
  }
  ~World() {
    collector->Stop();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A data folder as a new launch finds it.
  static void UseDataFolder(const fs::path& folder) {
    fs::create_directories(folder);
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    Velmo::Utility::Events::EventsManager::ResetForTesting();
    Velmo::Utility::Logging::LogTools::ResetForTesting();
    Engine::Logger::SetOutput(nullptr);
    Velmo::Sparvo::DataSources::Reset();
    Engine::Paths::SetPersistent(folder);
    Engine::SettingsStore::UseFile(folder / "settings.json");
  }

  // A launch in an application of its own, until the first frame drawn after the start-up.
  static bool RunToTheLibrary() {
    Engine::Application app;
    const Engine::Device& device = Engine::Device::Current();  // the phone preset
    Engine::Render::Renderer::Get().CreateHeadless(device.ScreenWidth(), device.ScreenHeight());
    auto& main = Velmo::Sparvo::MakeStartupScene();
    int frames = 0;
    while (!main.IsInitialized() && frames++ < kMaxFrames) app.Frame(kFrame);
    app.Frame(kFrame);  // the library's first frame
    app.NotifyQuitting();
    Engine::SettingsStore::Save();
    return main.IsInitialized();
  }

  // The floor: the bundle loads and the database set-up of the start-up, alone.
  static bool LoadBundlesAndDatabases() {
    Engine::Application app;
    auto& object = Engine::GameObject::Create("Main");
    auto& bundles = object.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = object.AddComponent<Velmo::Sparvo::SparvoDB>();
    object.AddComponent<Velmo::Audio::AudioManager>();
    const std::string fonts = Velmo::Loc::LocalizationManager::CurrentLanguage().assetBundle;
    Engine::RoutineHandle loads[] = {
        bundles.StartRoutine(bundles.LoadAsyncAssetBundle(fonts)),
        bundles.StartRoutine(Velmo::Gems::AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator()),
        bundles.StartRoutine(Velmo::Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle()),
        bundles.StartRoutine(Velmo::Puppet::AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator()),
        db.StartRoutine(db.Setup())};
    auto running = [&] {
      for (const auto& load : loads)
        if (load.IsRunning()) return true;
      return false;
    };
    for (int frames = 0; running() && frames < kMaxFrames; ++frames) app.Frame(kFrame);
    return Velmo::Sparvo::SparvoDB::IsInitialized();
  }

  fs::path root;
  std::unique_ptr<EventCollector::Collector> collector;
};

World& TheWorld() {
  static World world;
  return world;
}

// Each iteration launches on a folder made as the case asks, outside the timing.
template <class Launch>
void Launches(benchmark::State& state, bool warm, Launch launch) {
  World& world = TheWorld();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = world.root / ("run-" + std::to_string(n++));
    fs::remove_all(folder);
    if (warm) fs::copy(world.root / "warm", folder, fs::copy_options::recursive);
    World::UseDataFolder(folder);
    state.ResumeTiming();
    if (!launch()) state.SkipWithError("the launch did not end");
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
}

void BM_ColdStart_Sparvo(benchmark::State& state) { Launches(state, false, World::RunToTheLibrary); }
void BM_ColdStart_Floor(benchmark::State& state) { Launches(state, false, World::LoadBundlesAndDatabases); }
void BM_WarmStart_Sparvo(benchmark::State& state) { Launches(state, true, World::RunToTheLibrary); }
void BM_WarmStart_Floor(benchmark::State& state) { Launches(state, true, World::LoadBundlesAndDatabases); }

BENCHMARK(BM_ColdStart_Sparvo)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ColdStart_Floor)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_WarmStart_Sparvo)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_WarmStart_Floor)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Cold start", "BM_ColdStart_Sparvo", "BM_ColdStart_Floor");
  reporter.PrintRatio("Warm start", "BM_WarmStart_Sparvo", "BM_WarmStart_Floor");
  benchmark::Shutdown();
}
