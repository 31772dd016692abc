// The daily record's rebuild over every day from 2024-11-01 to 2027-12-31 on the built content
// database, with 400 completed daily artworks in the save database: as the game runs it (one
// query per database, then the tree is filled and saved once) against one check per day
// (IsDailySparvoDrawingCompleted for each day, as the rule reads). Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/daily_progress.h"
#include "data/progression/user_local_progression.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "foundation/bundles/asset_bundle_manager.h"

namespace {

using Engine::DateTime;
using Velmo::Sparvo::DailyProgress;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::UserLocalProgression;

// Fills a temporary save database with completed daily artworks, then times two ways of building
// the same progress tree from it. Both benchmarks first call Data, which sets up the application
// and databases once, and both write to the one tree held by UserLocalProgression. Each reports
// the days it ended with, so equal counters show that the two did the same work. The per-day loop
// stops at kLastDay while the batched rebuild is given no end date here, so this date and the
// fixed clock in Fixture must change together.
const DateTime kLastDay(2027, 12, 31);
constexpr int kCompletedDays = 400;

struct Fixture {
  Fixture() {
    Engine::Logger::SetOutput(nullptr);
    // The process id in the name keeps runs at the same time out of each other's databases.
    folder = std::filesystem::temp_directory_path() / ("sparvo-daily-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The folder, settings file and clock are set before the application exists, so that database
    // setup already works with them.
    Engine::Paths::SetPersistent(folder);
    Engine::SettingsStore::UseFile(folder / "settings.json");
    Engine::SystemClock::SetFixed(DateTime(2027, 12, 31, 12, 0, 0));
    app = std::make_unique<Engine::Application>();
    auto& object = Engine::GameObject::Create("SparvoDB");
    object.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = object.AddComponent<SparvoDB>();
    auto setup = db.StartRoutine(db.Setup());
    // Setup is a coroutine that advances with the frames; the loop waits for at most 100 of them.
    for (int i = 0; i < 100 && setup.IsRunning(); ++i) app->Frame(1.0 / 60.0);
    // Every other day completed, until 400 are.
    std::vector<Velmo::Sparvo::Creation> creations;
    // In steps of two days, 400 entries span 799 days. From 2024-11-01 the last falls on
    // 2027-01-08, so the count ends the loop before kLastDay does.
    for (DateTime day = DailyProgress::StartingDate(); day <= kLastDay && creations.size() < kCompletedDays;
         day = day.AddDays(2)) {
      // The result is dereferenced directly, so the content database must have an artwork for each
      // day visited.
      const auto drawing = SparvoDB::GetDailySparvoDrawing(day);
      Velmo::Sparvo::Creation c;
      c.id = drawing->id + "_l1";
      c.sparvo = drawing->id;
      c.category = drawing->category;
      c.type = Velmo::Sparvo::CreationStatus::COMPLETED;
      creations.push_back(c);
    }
    SparvoDB::AddCreations(creations);
  }
  ~Fixture() {
    // The application goes first, because its databases lie in the folder removed next.
    app.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<Engine::Application> app;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

size_t CompletedDays(const DailyProgress& tree) {
  size_t days = 0;
  for (const auto& [y, year] : tree.YearsProgress)
    for (const auto& [m, month] : year.MonthsProgress) days += month.DaysProgress.size();
  return days;
}

void DailyRebuild_Batched(benchmark::State& state) {
  Data();
  auto& tree = UserLocalProgression::DailyProgression();
  for (auto _ : state) tree.RebuildEntireProgress();
  state.counters["days"] = static_cast<double>(CompletedDays(tree));
}

void DailyRebuild_PerDay(benchmark::State& state) {
  Data();
  auto& tree = UserLocalProgression::DailyProgression();
  for (auto _ : state) {
    // Clearing drops what the previous iteration or the other benchmark left, so each rebuild
    // starts from an empty tree.
    tree.YearsProgress.clear();
    for (DateTime day = DailyProgress::StartingDate(); day <= kLastDay; day = day.AddDays(1))
      if (SparvoDB::IsDailySparvoDrawingCompleted(day)) tree.AddProgress(day, {true});
    // Saved once per rebuild, after the last day, as in the batched case, so the two differ in
    // their queries and not in the number of saves.
    tree.SaveProgression();
  }
  state.counters["days"] = static_cast<double>(CompletedDays(tree));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("DailyRebuild/Batched", &DailyRebuild_Batched)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DailyRebuild/PerDay", &DailyRebuild_PerDay)->Unit(benchmark::kMillisecond);
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("DailyRebuild (Batched against PerDay)", "DailyRebuild/Batched", "DailyRebuild/PerDay");
  // The entry is missing when a command-line filter skipped the batched case.
  if (auto it = reporter.times.find("DailyRebuild/Batched"); it != reporter.times.end())
    std::printf("DailyRebuild/Batched: %.2f ms (goal: under 20 ms)\n", it->second);
  benchmark::Shutdown();
  return 0;
}
