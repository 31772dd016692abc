// The queries that list screens run once per cell, on the built content database and a save
// database with a few hundred creations and unlocks: an artwork's status, the playable count of
// a category, the daily artwork of a day, and the daily calendar since 2024-11-01 as one query
// against one check per day. Each per-cell query runs with the layer's pooled statements and, as
// the reference, prepared afresh each time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "data/databases/sparvo_db.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "foundation/bundles/asset_bundle_manager.h"

namespace {

using Velmo::Sparvo::SparvoDB;

// One application with both databases set up, for the whole program.
struct Fixture {
  Fixture() {
    Engine::Logger::SetOutput(nullptr);
    folder = std::filesystem::temp_directory_path() / ("sparvo-data-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Paths::SetPersistent(folder);
    Engine::SettingsStore::UseFile(folder / "settings.json");
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 6, 1, 12, 0, 0));
    app = std::make_unique<Engine::Application>();
    auto& object = Engine::GameObject::Create("SparvoDB");
    object.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = object.AddComponent<SparvoDB>();
    auto setup = db.StartRoutine(db.Setup());
    for (int i = 0; i < 100 && setup.IsRunning(); ++i) app->Frame(1.0 / 60.0);
    drawings = SparvoDB::AllAvailableDrawingsWithout({});
    categories = SparvoDB::GetCategories();
    // Some of the player's data: every third artwork started, every fifth unlocked.
    std::vector<Velmo::Sparvo::Creation> creations;
    for (size_t i = 0; i < drawings.size(); i += 3) {
      Velmo::Sparvo::Creation c;
      c.id = drawings[i]->id + "_l1";
      c.sparvo = drawings[i]->id;
      c.category = drawings[i]->category;
      c.type = i % 2 ? Velmo::Sparvo::CreationStatus::COMPLETED : Velmo::Sparvo::CreationStatus::PROGRESS;
      creations.push_back(c);
    }
    SparvoDB::AddCreations(creations);
    for (size_t i = 0; i < drawings.size(); i += 5) SparvoDB::UnlockDrawing(drawings[i]->id);
  }
  ~Fixture() {
    app.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<Engine::Application> app;
  std::vector<std::shared_ptr<Velmo::Sparvo::Drawing>> drawings;
  std::vector<Velmo::Sparvo::SparvoCategory> categories;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_ArtworkStatusPerCell(benchmark::State& state) {
  auto& data = Data();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data.drawings[i]->currentStatus());
    i = (i + 1) % data.drawings.size();
  }
  state.counters["artworks"] = static_cast<double>(data.drawings.size());
}
BENCHMARK(BM_ArtworkStatusPerCell);

// The status's three queries prepared afresh every time, as without the pool.
void BM_ArtworkStatusPerCellUnpooled(benchmark::State& state) {
  auto& data = Data();
  auto& content = SparvoDB::Instance()->sparvoDB().Db();
  auto& save = SparvoDB::Instance()->saveDB().Db();
  size_t i = 0;
  for (auto _ : state) {
    const auto& d = *data.drawings[i];
    benchmark::DoNotOptimize(content.Scalar<std::string>("SELECT * FROM SparvoCategory WHERE id = ?", d.category));
    benchmark::DoNotOptimize(save.Scalar<int>("SELECT EXISTS(SELECT 1 FROM unlocked_asset WHERE asset_id = ?)", d.id));
    benchmark::DoNotOptimize(save.Scalar<std::string>(
        "SELECT * FROM Creation WHERE sparvo = ? AND type != ? ORDER BY progress_date DESC LIMIT 1", d.id, 2));
    i = (i + 1) % data.drawings.size();
  }
}
BENCHMARK(BM_ArtworkStatusPerCellUnpooled);

void BM_PlayableCountPerCategory(benchmark::State& state) {
  auto& data = Data();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SparvoDB::GetNumberOfByNumbersAvailableInCategory(&data.categories[i]));
    benchmark::DoNotOptimize(SparvoDB::GetNumberOfByNumbersCompletedInCategory(data.categories[i].id, false));
    i = (i + 1) % data.categories.size();
  }
}
BENCHMARK(BM_PlayableCountPerCategory);

void BM_DailyArtworkOfADay(benchmark::State& state) {
  Data();
  int day = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SparvoDB::GetDailySparvoDrawing(Engine::DateTime(2024, 11, 1).AddDays(day)));
    day = (day + 1) % 200;
  }
}
BENCHMARK(BM_DailyArtworkOfADay);

void BM_DailyCalendarOneCheckPerDay(benchmark::State& state) {
  Data();
  for (auto _ : state) {
    int completed = 0;
    for (auto day = Engine::DateTime(2024, 11, 1); day <= Engine::DateTime(2025, 6, 1); day = day.AddDays(1))
      completed += SparvoDB::IsDailySparvoDrawingCompleted(day);
    benchmark::DoNotOptimize(completed);
  }
}
BENCHMARK(BM_DailyCalendarOneCheckPerDay)->Unit(benchmark::kMillisecond);

void BM_DailyCalendarOneQuery(benchmark::State& state) {
  Data();
  for (auto _ : state)
    benchmark::DoNotOptimize(SparvoDB::GetCompletedDailySparvoDays(Engine::DateTime(2024, 11, 1), Engine::DateTime(2025, 6, 1)));
}
BENCHMARK(BM_DailyCalendarOneQuery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
