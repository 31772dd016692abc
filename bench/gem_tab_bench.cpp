// The gem tab over the build's content, on the phone screen, nothing rasterised:
//
//   GemTabFrame/Flight50  one frame of a visit's flight: 50 revealed gems flying with their
//                         trails into the gauge of the level in progress (190 gems seen, the
//                         level ends at 250)
//   GemTabFrame/AtRest    one frame of the same tab with nothing to reveal
//   LoadDatas/Sparvo      the rebuild at each visit, MyGemsDatas::Load (the batch dequeued, the
//                         unlocked rows indexed by id, every cut's row built and sorted, the
//                         cards made), with every gem of the main pack unlocked and 50 queued
//   LoadDatas/Floor       reading the unlocked rows alone
//
// The frame cases report their heap allocations per frame; both ratios are printed after the
// run. The cases run in this order: the frame cases unlock 240 gems, LoadDatas all of them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/gem_scene.h"
#include "bench/ratio_reporter.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/progression_startup.h"
#include "data/progression/user_progression.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/platform/device_profile.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/language_style_font.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gem_collection/my_gems/my_gems_datas.h"
#include "gem_collection/my_gems/new_gem_icon.h"
#include "gems/catalogue/pack_extensions.h"
#include "shell/tabbar/my_gems_view_controller.h"
#include "ui/tabbar/tab_bar_view_controller.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/blank_tab.h"

namespace {

using Velmo::Sparvo::GlyptarLevelManager;
using Velmo::Sparvo::SparvoDB;

constexpr size_t kQueued = 50;
constexpr size_t kSeenBeforeTheFlight = 190;
constexpr double kFrame = 1.0 / 60;

struct Fixture {
  Fixture() {
    Engine::Logger::SetOutput(nullptr);
    folder = std::filesystem::temp_directory_path() / ("sparvo-gem-tab-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Paths::SetPersistent(folder);
    Engine::SettingsStore::UseFile(folder / "settings.json");
    app = std::make_unique<Engine::Application>();
    Engine::ApplyDeviceProfile("phone", std::nullopt, std::nullopt, std::nullopt);
    auto& object = Engine::GameObject::Create("SparvoDB");
    object.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = object.AddComponent<SparvoDB>();
    auto setup = db.StartRoutine(db.Setup());
    for (int i = 0; i < 100 && setup.IsRunning(); ++i) app->Frame(kFrame);
    Bench::LoadGemScene(*app);
    fonts = Engine::AssetBundle::LoadFromFile(Engine::Paths::Join(Engine::Paths::Bundles(), "fonts_en.velmobundle"));
    Velmo::Loc::FontManager::Init(*fonts->LoadAsset<Velmo::Loc::LanguageStyleFont>("LanguageStyleFont"));
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
    Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);
    for (const auto* gem : Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo)) mainPack.push_back(gem->key);
    levels = GlyptarLevelManager::FromResource(Velmo::Sparvo::Facade::mainConfig().glyptar_config_path);
    categories = Velmo::Gems::PackExtensions::PerShape(Velmo::Gems::PACK::sparvo);
  }
  ~Fixture() {
    tabs.reset();
    levels.reset();
    app.reset();
    std::filesystem::remove_all(folder);
  }
  std::vector<std::string> Ids(size_t from, size_t to) const {
    return {mainPack.begin() + static_cast<std::ptrdiff_t>(from), mainPack.begin() + static_cast<std::ptrdiff_t>(to)};
  }
  // A tab bar of a blank tab and the gem tab, 190 gems seen and 50 more unlocked.
  void ShowTheTab() {
    if (tabs) return;
    SparvoDB::UnlockGems(Ids(0, kSeenBeforeTheFlight + kQueued));
    levels->Init();
    tabs = std::make_shared<Velmo::UI::TabBarViewController>();
    Velmo::UI::UIViewController::SetRootController(tabs);
    tabs->AddController(std::make_shared<Testing::BlankTab>());
    tabs->AddController(std::make_shared<Velmo::Sparvo::MyGemsViewController>());
    tabs->SetSelectedIndex(0);
    app->Frames(3, kFrame);
  }
  // A new visit with `queued` gems waiting, until its flight (if any) has started.
  void Visit(const std::vector<std::string>& queued) {
    tabs->SetSelectedIndex(0);
    app->Frames(2, kFrame);
    levels->newIds = queued;
    tabs->SetSelectedIndex(1);
    for (int i = 0; i < 120 && !queued.empty() && FlyingIcons() == 0; ++i) app->Frame(kFrame);
  }
  size_t FlyingIcons() { return app->GetScene().FindObjectsOfType<Velmo::Sparvo::NewGemIcon>(false).size(); }

  std::filesystem::path folder;
  std::unique_ptr<Engine::Application> app;
  std::shared_ptr<Engine::AssetBundle> fonts;
  std::unique_ptr<GlyptarLevelManager> levels;
  std::shared_ptr<Velmo::UI::TabBarViewController> tabs;
  std::vector<std::string> mainPack, queue;
  Velmo::Sparvo::GemCategories categories;
};

// Made on first use and destroyed before main returns, while the engine's statics still stand.
std::unique_ptr<Fixture>& Holder() {
  static std::unique_ptr<Fixture> fixture;
  return fixture;
}

Fixture& Data() {
  if (!Holder()) Holder() = std::make_unique<Fixture>();
  return *Holder();
}

// Timed frames (manual time) with the heap allocations per frame; `between` runs untimed
// before each frame.
template <class Between>
void TimedFrames(benchmark::State& state, Fixture& data, Between&& between) {
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    between();
    const long long before = Testing::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    data.app->Frame(kFrame);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    allocations += Testing::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void GemTabFrame_Flight50(benchmark::State& state) {
  Fixture& data = Data();
  data.ShowTheTab();
  const auto queued = data.Ids(kSeenBeforeTheFlight, kSeenBeforeTheFlight + kQueued);
  size_t most = 0;
  TimedFrames(state, data, [&] {
    const size_t flying = data.FlyingIcons();
    most = std::max(most, flying);
    if (flying == 0) data.Visit(queued);
  });
  state.counters["most_flying"] = static_cast<double>(most);
}

void GemTabFrame_AtRest(benchmark::State& state) {
  Fixture& data = Data();
  data.ShowTheTab();
  data.Visit({});
  TimedFrames(state, data, [] {});
}

void LoadDatas_Sparvo(benchmark::State& state) {
  Fixture& data = Data();
  if (data.queue.empty()) {
    SparvoDB::UnlockGems(data.mainPack);
    data.levels->Init();
    data.queue.assign(data.mainPack.end() - static_cast<std::ptrdiff_t>(kQueued), data.mainPack.end());
  }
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
  benchmark::RegisterBenchmark("GemTabFrame/Flight50", &GemTabFrame_Flight50)->UseManualTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("GemTabFrame/AtRest", &GemTabFrame_AtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("LoadDatas/Sparvo", &LoadDatas_Sparvo)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("LoadDatas/Floor", &LoadDatas_Floor)->Unit(benchmark::kMicrosecond);
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("GemTabFrame (a frame of a 50-gem flight against a frame at rest)", "GemTabFrame/Flight50",
                      "GemTabFrame/AtRest");
  reporter.PrintRatio("LoadDatas (the rebuild against reading the unlocked rows)", "LoadDatas/Sparvo", "LoadDatas/Floor");
  benchmark::Shutdown();
  Holder().reset();
  return 0;
}
