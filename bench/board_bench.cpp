// The board of one game on generated grid artworks of 10,000 and 40,000 slots.
//
//   LoadBoard/<N>/Sparvo        decoding the geometry JSON, LoadBoard (slot views, baked
//                               embosses, the index build started) and ApplyProgress of a
//                               finished artwork, until the index is published.
//   ModelDecode/<N>             the geometry decode it contains.
//   IndexBulkLoad/<N>           the R-tree bulk load it contains (on the worker in the game).
//   NumberVisibility/<N>/Sparvo one UpdateNumbersScaleVisibility pass over a board whose every
//                               slot has its number.
//   NumberVisibility/<N>/Floor  a plain loop writing the same alphas into an array.
//
// allocs_per_iteration counts the heap allocations of the timed loop; the report ends with
// the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/gem_scene.h"
#include "bench/ratio_reporter.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/text/text_styles.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gameplay/board/board_templates.h"
#include "gameplay/board/board_view.h"
#include "gameplay/model/drawing_model.h"
#include "gameplay/spatial/rtree.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;

// Generates grid geometry as JSON text, loads it into a BoardView inside a World and times the
// load, two of its parts in isolation, and the pass that fades the numbers. GridGeometry supplies
// the same text to the load and to both part benchmarks, so main can express the parts as shares
// of the whole. World holds the application and the process-wide registrations a board needs, and
// must outlive the boards it returns. Each benchmark prepares its input before its timed loop;
// main then finds the results by their registered names.
void AppendNumber(std::string& text, float value) {
  char buffer[32];
  // Without a precision argument to_chars writes the shortest text that parses back to the same
  // float, so no coordinate changes on its way through the JSON. It writes no terminating zero,
  // hence the append up to result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

// The geometry JSON of a square grid with every slot written out, as the server sends them.
std::string GridGeometry(int side) {
  Engine::Json::Value grid = Engine::Json::Value::object();
  grid["size"] = side;
  std::string text = R"({"viewBox":[800,800],"slots":[)";
  bool first = true;
  for (const Slot& slot : DrawingModel::GenerateSlotsFromGrid(grid)) {
    // The comma goes before every slot except the first, which leaves none trailing before the
    // closing bracket.
    if (!first) text += ',';
    first = false;
    text += R"({"e":)" + std::to_string(static_cast<int>(slot.e)) + R"(,"t":)";
    AppendNumber(text, slot.t);
    text += R"(,"s":)";
    AppendNumber(text, slot.s);
    text += R"(,"p":[)";
    AppendNumber(text, slot.p.x);
    text += ',';
    AppendNumber(text, slot.p.y);
    text += "]}";
  }
  return text + "]}";
}

// The side is the square root of the count: 100 x 100 is 10,000 and 200 x 200 is 40,000. Any other
// count also gets 200, so a new size in main needs its own case here.
int SideOf(int count) { return count == 10000 ? 100 : 200; }

// The application with the gem bundles, a camera and the board's templates.
struct World {
  World() {
    Bench::LoadGemScene(app);
    Bench::AddMainCamera({0, 0, -10}, 600);
    // Every style name resolves to a default TextStyle, so the FontStyle set in Load needs no real
    // style table.
    Engine::TextStyles::SetResolver([](std::string_view) { return std::optional<Engine::TextStyle>(Engine::TextStyle{}); });
    BoardTemplates::Register();
    const auto& order = Velmo::Gems::GemDB::Instance().data().order;
    // Takes the first 24 gem ids, so the catalogue must be loaded by now and list at least that
    // many.
    kinds.assign(order.begin(), order.begin() + 24);
  }
  // The body runs before the members are destroyed, so app is still alive while its scene is
  // emptied. The material and the resolver are process-wide and are reset for the next World.
  ~World() {
    app.GetScene().DestroyEverything();
    Velmo::Gems::GemMaterial::ResetForTesting();
    Engine::TextStyles::SetResolver(nullptr);
  }
  // The returned board belongs to the scene, under a parent object of its own; destroying that
  // parent removes both.
  BoardView& Load(const std::string& geometry, bool finished) {
    auto& collider = Engine::GameObject::Create("SparvoGameplay Instance");
    BoardView& board = *Engine::Templates::Instantiate("BoardView", &collider.GetTransform()).GetComponent<BoardView>();
    auto model = std::make_shared<DrawingModel>(DrawingModel::Deserialize(geometry));
    BoardView::Config config;
    config.BoardSlotConfig.FontStyle = "LinealMedium";
    board.LoadBoard(model, 0.9f, 1, 1000, false, config);
    if (finished) {
      std::map<int, std::string> progress;
      // The gems repeat in turn: with 24 kinds, slot 23 gets the last one and slot 24 the first
      // again.
      for (int i = 0; i < board.SlotCount(); ++i) progress.emplace(i, kinds[static_cast<size_t>(i) % kinds.size()]);
      board.ApplyProgress(progress);
    }
    // The index is built on a worker, so without this wait the timed load would end before the
    // index is there.
    board.WaitForIndex();
    return board;
  }

  Engine::Application app;
  std::vector<std::string> kinds;
};

void BM_LoadBoard(benchmark::State& state, int count) {
  World world;
  const std::string geometry = GridGeometry(SideOf(count));
  for (auto _ : state) {
    BoardView& board = world.Load(geometry, true);
    // Teardown and the frame after it stay out of the measured time, and boards do not pile up
    // from one iteration to the next.
    state.PauseTiming();
    Engine::DestroyImmediate(&board.GetTransform().Parent()->GetGameObject());
    world.app.Frame(1.0 / 60);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_ModelDecode(benchmark::State& state, int count) {
  const std::string geometry = GridGeometry(SideOf(count));
  // The temporary model dies at the end of the statement, so freeing it is part of the measured
  // time.
  for (auto _ : state) benchmark::DoNotOptimize(DrawingModel::Deserialize(geometry).slots.data());
}

void BM_IndexBulkLoad(benchmark::State& state, int count) {
  DrawingModel model = DrawingModel::Deserialize(GridGeometry(SideOf(count)));
  // Each envelope is requested once up front, which keeps any first-call cost out of the timed
  // loop.
  for (Slot& slot : model.slots) slot.Envelope();
  for (auto _ : state) {
    // A new tree per iteration makes every bulk load start from empty; its destruction is timed
    // too.
    RTree<Slot> tree;
    tree.BulkLoad(std::span<Slot>(model.slots));
    benchmark::DoNotOptimize(tree.Count());
  }
}

void BM_NumberVisibility(benchmark::State& state, int count) {
  World world;
  BoardView& board = world.Load(GridGeometry(SideOf(count)), false);
  board.AddNumbers(board.Slots(), 12, {0.3f, 0.3f, 0.3f, 1}, false);
  // One untimed pass comes before the allocation count is read, so one-off work of the first pass
  // does not show up in the average.
  board.UpdateNumbersScaleVisibility(0.016f);
  const long long before = Testing::AllocationCount();
  for (auto _ : state) board.UpdateNumbersScaleVisibility(0.016f);
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_NumberVisibilityFloor(benchmark::State& state, int count) {
  // Dividing and multiplying by 73 cancel out apart from rounding, leaving 8 for 10,000 slots and
  // 4 for 40,000. In the loop below, 8 * 1.125 / 800 - 0.016 is -0.00475, which a positive fade
  // band clamps to an alpha of 0.
  std::vector<float> scales(static_cast<size_t>(count), 800.0f / static_cast<float>(SideOf(count)) / 73 * 73);
  std::vector<float> alphas(static_cast<size_t>(count));
  const float perSlot = 1.125f / 800, minScale = 0.016f;
  const long long before = Testing::AllocationCount();
  for (auto _ : state) {
    for (size_t i = 0; i < scales.size(); ++i)
      alphas[i] = std::clamp((scales[i] * perSlot - minScale) / BoardView::NumberFadeBand, 0.0f, 1.0f);
    // Together with ClobberMemory this makes the compiler treat the alphas as read, so it cannot
    // drop the loop that writes them.
    benchmark::DoNotOptimize(alphas.data());
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int n : {10000, 40000}) {
    const std::string size = std::to_string(n);
    // The fixed iteration counts, 8 and 3, bound how many whole boards are loaded instead of
    // letting the library choose.
    benchmark::RegisterBenchmark(("LoadBoard/" + size + "/Sparvo").c_str(), BM_LoadBoard, n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(n == 10000 ? 8 : 3);
    benchmark::RegisterBenchmark(("ModelDecode/" + size).c_str(), BM_ModelDecode, n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("IndexBulkLoad/" + size).c_str(), BM_IndexBulkLoad, n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("NumberVisibility/" + size + "/Sparvo").c_str(), BM_NumberVisibility, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("NumberVisibility/" + size + "/Floor").c_str(), BM_NumberVisibilityFloor, n)
        ->Unit(benchmark::kMicrosecond);
  }
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* n : {"10000", "40000"}) {
    const std::string size = n;
    reporter.PrintRatio("NumberVisibility/" + size, "NumberVisibility/" + size + "/Sparvo",
                        "NumberVisibility/" + size + "/Floor");
    const auto& t = reporter.times;
    auto load = t.find("LoadBoard/" + size + "/Sparvo"), decode = t.find("ModelDecode/" + size),
         index = t.find("IndexBulkLoad/" + size);
    // A benchmark filter on the command line can leave any of the three out, and then no shares
    // are printed. A load of 50 ms with a decode of 20 ms would print 40%.
    if (load != t.end() && decode != t.end() && index != t.end())
      std::printf("LoadBoard/%s: %.1f ms in all; model decode %.1f ms (%.0f%%), index bulk load %.1f ms (%.0f%%)\n",
                  n, load->second, decode->second, 100 * decode->second / load->second, index->second,
                  100 * index->second / load->second);
  }
  benchmark::Shutdown();
  return 0;
}
