// Opening an artwork of 10,000 slots (the sample content's 100 x 100 stress board) from the
// library after a warm start, headless on the phone preset, to its first playable frame: the
// model package decoded and applied as from the model cache, the level's creation made, the game
// screen presented over the library as a cell tap does (its show animation included), until the
// frame drawn once its by-numbers mode has started. "frames" is the loop frames that took (at
// 60 per second of loop time). The start-up and the leaving of each game are not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/after_startup.h"
#include "bench/sample_launch.h"
#include "browsing/library/new_library_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/models/serialized_models.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/io/files.h"
#include "game_screen/controller/game_view_controller.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"

namespace {

namespace fs = std::filesystem;
using Velmo::Sparvo::GameViewController;

constexpr const char* kBoard = "pixelgrid_001";

void BM_OpenArtwork10000(benchmark::State& state) {
  const Bench::SampleWorld& world = Bench::SampleWorld::Get();
  const fs::path folder = world.Root() / "open";
  fs::remove_all(folder);
  fs::copy(world.WarmFolder(), folder, fs::copy_options::recursive);
  Bench::UseDataFolder(folder);
  Bench::Launch launch;
  if (!launch.ToTheLibrary()) return state.SkipWithError("the launch did not end");
  std::shared_ptr<Velmo::UI::UIViewController> library;
  Velmo::Sparvo::WithTheLibraryInFront("OpenArtworkBench",
                                       [&](Velmo::Sparvo::SparvoTabBarViewController&,
                                           Velmo::Sparvo::NewLibraryViewController& front) { library = front.shared_from_this(); });
  for (int frames = 0; !library && frames < Bench::kMaxLaunchFrames; ++frames) launch.Frame();
  if (!library) return state.SkipWithError("the library never came in front");

  // A library artwork with a level takes the stress board's geometry and steps.
  std::shared_ptr<Velmo::Sparvo::Drawing> drawing;
  for (const auto& candidate : Velmo::Sparvo::SparvoDB::AllAvailableDrawingsWithout({}))
    if (candidate->GetFirstByNumbers()) {
      drawing = candidate;
      break;
    }
  if (!drawing) return state.SkipWithError("no artwork with a level");
  const auto board = Velmo::Sparvo::SerializedModels::FromJson(Engine::Files::ReadAllText(
      fs::path(SPARVO_PACKAGED_DIR) / "StressArtworks" / "modelsV2" / (std::string(kBoard) + ".json")));
  Velmo::Sparvo::SerializedModels package;
  package.drawingModel = board.drawingModel;
  package.colorModels[drawing->GetFirstByNumbers()->id] = board.colorModels.begin()->second;

  long long frames = 0;
  for (auto _ : state) {
    if (!package.ApplyOn(drawing, "cache")) return state.SkipWithError("the package did not apply");
    auto creation = Velmo::Sparvo::Creation::Create(drawing->GetFirstByNumbers());
    creation->SetDrawing(drawing);
    auto game = std::make_shared<GameViewController>(GameViewController::kParamsName, creation,
                                                     Velmo::Sparvo::GameMode::ByNumbers, nullptr);
    library->Present(game, true);
    for (int n = 0; !game->Initialized() && n < Bench::kMaxLaunchFrames; ++n, ++frames) launch.Frame();
    launch.Frame();
    ++frames;
    if (!game->Initialized()) return state.SkipWithError("the game never became playable");
    state.PauseTiming();
    library->Dismiss(false);
    for (int n = 0; n < 30; ++n) launch.Frame();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_OpenArtwork10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
