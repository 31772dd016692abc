// The start-up, headless, on the sample content, to the first frame of the library: a cold start
// (an empty data folder: the content database installed from its bundle, the save database made,
// the records new) and a warm start (the data folder of a finished first run), each beside its
// floor: the same bundle loads (the language's fonts, the gems, audio and characters) and the
// database set-up alone, in one application of their own. The SDKs' remote values come from an
// event collector on loopback, as they would from the network, and the start call is answered by
// the content server on loopback. Goal: warm start under 1 s.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio_reporter.h"
#include "bench/sample_launch.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/localisation/localization_manager.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/puppets/puppet_db.h"

namespace {

namespace fs = std::filesystem;
using Bench::kLaunchFrame;
using Bench::kMaxLaunchFrames;

bool RunToTheLibrary() { return Bench::Launch().ToTheLibrary(); }

// The floor: the bundle loads and the database set-up of the start-up, alone.
bool LoadBundlesAndDatabases() {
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
  for (int frames = 0; running() && frames < kMaxLaunchFrames; ++frames) app.Frame(kLaunchFrame);
  return Velmo::Sparvo::SparvoDB::IsInitialized();
}

// Each iteration launches on a folder made as the case asks, outside the timing.
template <class Run>
void Launches(benchmark::State& state, bool warm, Run launch) {
  const Bench::SampleWorld& world = Bench::SampleWorld::Get();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = world.Root() / ("run-" + std::to_string(n++));
    fs::remove_all(folder);
    if (warm) fs::copy(world.WarmFolder(), folder, fs::copy_options::recursive);
    Bench::UseDataFolder(folder);
    state.ResumeTiming();
    if (!launch()) state.SkipWithError("the launch did not end");
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
}

void BM_ColdStart_Sparvo(benchmark::State& state) { Launches(state, false, RunToTheLibrary); }
void BM_ColdStart_Floor(benchmark::State& state) { Launches(state, false, LoadBundlesAndDatabases); }
void BM_WarmStart_Sparvo(benchmark::State& state) { Launches(state, true, RunToTheLibrary); }
void BM_WarmStart_Floor(benchmark::State& state) { Launches(state, true, LoadBundlesAndDatabases); }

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
