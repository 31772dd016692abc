// The gem tab's rebuild at each visit, MyGemsDatas::Load (the batch dequeued, the unlocked rows
// indexed by id, every cut's row built and sorted, the cards made), with every gem of the main
// pack unlocked and 50 of them queued, beside its floor: reading the unlocked rows alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/config/layout_facade.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gem_collection/my_gems/my_gems_datas.h"
#include "gems/catalogue/pack_extensions.h"

namespace {

using Velmo::Sparvo::GlyptarLevelManager;
using Velmo::Sparvo::SparvoDB;

constexpr size_t kQueued = 50;

struct Fixture {
  Fixture() {
    Engine::Logger::SetOutput(nullptr);
    folder = std::filesystem::temp_directory_path() / ("sparvo-gem-tab-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Paths::SetPersistent(folder);
    Engine::SettingsStore::UseFile(folder / "settings.json");
    app = std::make_unique<Engine::Application>();
    auto& object = Engine::GameObject::Create("SparvoDB");
    object.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = object.AddComponent<SparvoDB>();
    auto setup = db.StartRoutine(db.Setup());
    for (int i = 0; i < 100 && setup.IsRunning(); ++i) app->Frame(1.0 / 60.0);
    for (const auto* gem : Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo)) mainPack.push_back(gem->key);
    SparvoDB::UnlockGems(mainPack);
    levels = GlyptarLevelManager::FromResource(Velmo::Sparvo::Facade::mainConfig().glyptar_config_path);
    levels->Init();
    queue.assign(mainPack.end() - static_cast<std::ptrdiff_t>(kQueued), mainPack.end());
    categories = Velmo::Gems::PackExtensions::PerShape(Velmo::Gems::PACK::sparvo);
  }
  ~Fixture() {
    levels.reset();
    app.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<Engine::Application> app;
  std::unique_ptr<GlyptarLevelManager> levels;
  std::vector<std::string> mainPack, queue;
  Velmo::Sparvo::GemCategories categories;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void LoadDatas_Sparvo(benchmark::State& state) {
  Fixture& data = Data();
  size_t revealed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    data.levels->newIds = data.queue;
    state.ResumeTiming();
    auto datas = Velmo::Sparvo::MyGemsDatas::Load(data.categories, *data.levels);
    revealed = static_cast<size_t>(datas.newUnlockGemCount);
    benchmark::DoNotOptimize(datas);
  }
  state.counters["gems"] = static_cast<double>(data.mainPack.size());
  state.counters["revealed"] = static_cast<double>(revealed);
}

void LoadDatas_Floor(benchmark::State& state) {
  Data();
  for (auto _ : state) benchmark::DoNotOptimize(SparvoDB::GetUnlockedGems());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("LoadDatas/Sparvo", &LoadDatas_Sparvo)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("LoadDatas/Floor", &LoadDatas_Floor)->Unit(benchmark::kMicrosecond);
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("LoadDatas (the rebuild against reading the unlocked rows)", "LoadDatas/Sparvo", "LoadDatas/Floor");
  benchmark::Shutdown();
  return 0;
}
