// One frame of play on generated grid artworks of 10,000 and 40,000 slots, half painted, every
// slot numbered, in a game session (board, tray, paint engine, gestures), without rasterising.
//
//   PlayFrame/<N>/Sparvo  two fingers pinch (a scale update every frame, with its number
//                         visibility pass) while 500 paint orders drain at the fixed steps and
//                         their gems fly; GemManager animates every gem; the batches upload.
//   PlayFrame/<N>/Floor   the same frame with no gestures and no flights (the number pass run
//                         once per frame by hand).
//
// Each repetition plays a game of its own seed (the k-th repetition of a case seed k), so two
// builds compared play the same games (a game's random turn speed decides when its turn wraps,
// the frame that starts the most blinks). The queue is topped up to 500 orders between frames
// (not timed).
// The Sparvo frames are timed after 240 frames of the same play, once the flights in the air are as many as they stay (a
// game's first flights grow the tween and path pools once). allocs_per_iteration counts the
// heap allocations of the timed frames. pool_blocks_per_iteration counts the 64 KiB blocks the
// object pool took from the heap meanwhile (through the aligned operator new, which the allocation
// count does not see). The Sparvo case also reads its frames one by one by wall time:
// p95_frame_ms and worst_frame_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "engine/core/pooled_memory.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/text/text_styles.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gameplay/modes/i_game_mode.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/game_manager.h"
#include "gameplay/shop/shop.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "tests/support/allocation_counter.h"
#include "ui/controllers/ui_view.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;

// The default random source seeded while it lives.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) { Engine::Random::SetDefault(std::make_shared<Engine::Random>(seed)); }
  ~SeededRandom() { Engine::Random::SetDefault(nullptr); }
  SeededRandom(const SeededRandom&) = delete;
  SeededRandom& operator=(const SeededRandom&) = delete;
};

// The seed of a case's next repetition: 1, 2, 3...
uint64_t NextRepetitionSeed(const std::string& benchmark) {
  static std::map<std::string, uint64_t> repetitions;
  return ++repetitions[benchmark];
}

struct IdleMode final : IGameMode {
  void Enable(GameManager&) override {}
  void Disable() override {}
};

struct Game {
  explicit Game(int count) {
    Engine::Time::SetFixedDeltaTime(0.02f);
    Bench::LoadGemScene(app);
    Bench::AddMainCamera({0, 0, -10}, 300);
    Engine::TextStyles::SetResolver([](std::string_view) { return std::optional<Engine::TextStyle>(Engine::TextStyle{}); });

    auto& object = Engine::UI::CreateUIObject("Viewport");
    static_cast<Engine::UI::RectTransform&>(object.GetTransform()).SetSizeDelta({400, 600});
    viewport = &object.AddComponent<Velmo::UI::UIView>();
    Engine::Json::Value grid = Engine::Json::Value::object();
    grid["size"] = count == 10000 ? 100 : 200;
    auto model = std::make_shared<DrawingModel>(std::vector<float>{800, 800}, DrawingModel::GenerateSlotsFromGrid(grid), grid);
    const auto& order = Velmo::Gems::GemDB::Instance().data().order;
    std::vector<std::string> kinds(order.begin(), order.begin() + 24);
    std::map<int32_t, std::string> half;
    for (int i = 0; i < count / 2; ++i) half.emplace(i, kinds[static_cast<size_t>(i) % kinds.size()]);
    game = std::make_unique<GameManager>(model, DrawingProgress(half));
    BoardView::Config config;
    config.BoardSlotConfig.FontStyle = "LinealMedium";
    game->Boot(*viewport, config, 0.9f, 1, "", false);
    game->Board()->WaitForIndex();
    game->Board()->AddNumbers(game->Board()->Slots(), 7, {0.3f, 0.3f, 0.3f, 1}, false);
    game->CreateDefaultShop();
    item = dynamic_cast<Shop*>(game->GetElement<ShopRef>().Get())->SilentAdd(kinds[0], ShopItemType::GEM, {}, false);
    game->Start(std::make_shared<IdleMode>());
    next = count / 2;
    app.Frames(5, 1.0 / 60);
  }
  ~Game() {
    game->Destroy();
    game.reset();
    app.GetScene().DestroyEverything();
    Velmo::Gems::GemMaterial::ResetForTesting();
    Engine::TextStyles::SetResolver(nullptr);
  }
  // Orders empty slots until 500 wait; a painted-out board is emptied again first.
  void TopUp() {
    BoardView& board = *game->Board();
    PaintEngine& engine = *game->PaintEngine();
    while (engine.QueueLength() < 500) {
      if (next >= board.SlotCount()) {
        app.Frames(40, 1.0 / 60);  // the last flights land
        board.DestroyAllPairs();
        app.Frame(1.0 / 60);
        next = 0;
      }
      BoardSlot& slot = board.GetSlotById(next++);
      if (slot.IsEmpty()) engine.AddSlotFillingToAnimationQueue(slot, item);
    }
  }

  Engine::Application app;
  Velmo::UI::UIView* viewport = nullptr;
  std::unique_ptr<GameManager> game;
  ShopItemRef item;
  int next = 0;
};

// Two fingers on the board, ready to pinch.
struct Pinch {
  explicit Pinch(Game& world) : input(Engine::Input::Current()) {
    input.Press(100, {150, 300});
    input.Press(101, {250, 300});
    world.app.Frame(1.0 / 60);
  }
  // The fingers spread and close by a pixel a frame: a scale update every frame.
  void Step() {
    spread += (frame++ / 40) % 2 ? -1.0f : 1.0f;
    input.Move(100, {150 - spread, 300});
    input.Move(101, {250 + spread, 300});
  }
  Engine::Input& input;
  float spread = 0;
  int frame = 0;
};

// Frames of play, untimed: the queue topped up and the fingers moved before each.
void Play(Game& world, Pinch& pinch, int frames) {
  for (int i = 0; i < frames; ++i) {
    world.TopUp();
    pinch.Step();
    world.app.Frame(1.0 / 60);
  }
}

void BM_PlayFrame(benchmark::State& state, int count) {
  const SeededRandom seeded(NextRepetitionSeed("Sparvo" + std::to_string(count)));
  Game world(count);
  Pinch pinch(world);
  Play(world, pinch, 240);
  long long allocations = 0, blocks = 0;
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    state.PauseTiming();
    world.TopUp();
    pinch.Step();
    const long long before = Testing::AllocationCount();
    const long long blocksBefore = Engine::PooledMemory::BlocksTaken();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    world.app.Frame(1.0 / 60);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    allocations += Testing::AllocationCount() - before;
    blocks += Engine::PooledMemory::BlocksTaken() - blocksBefore;
  }
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["pool_blocks_per_iteration"] =
      benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kAvgIterations);
  // The slowest frames, by wall time: the turn's wrap starts the blinks of about half the board.
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["p95_frame_ms"] = frameMs[frameMs.size() * 95 / 100];
  state.counters["worst_frame_ms"] = frameMs.back();
}

void BM_PlayFrameFloor(benchmark::State& state, int count) {
  const SeededRandom seeded(NextRepetitionSeed("Floor" + std::to_string(count)));
  Game world(count);
  BoardView& board = *world.game->Board();
  auto frame = [&] {
    world.app.Frame(1.0 / 60);
    board.UpdateNumbersScaleVisibility();
  };
  // The renderers keep their drawing from the second still frame on: counted after that.
  for (int i = 0; i < 10; ++i) frame();
  const long long before = Testing::AllocationCount();
  const long long blocksBefore = Engine::PooledMemory::BlocksTaken();
  for (auto _ : state) frame();
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["pool_blocks_per_iteration"] = benchmark::Counter(
      static_cast<double>(Engine::PooledMemory::BlocksTaken() - blocksBefore), benchmark::Counter::kAvgIterations);
}

// The draw list of a seeded game after frames of pinching and flights, for comparing builds.
void PrintSeededDrawHash(int count) {
  const SeededRandom seeded(24);
  Game world(count);
  Pinch pinch(world);
  Play(world, pinch, 60);
  std::printf("PlayFrame/%d seeded draw list hash: %016llx\n", count,
              static_cast<unsigned long long>(Bench::DrawListHash()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int n : {10000, 40000}) {
    const std::string size = std::to_string(n);
    benchmark::RegisterBenchmark(("PlayFrame/" + size + "/Sparvo").c_str(), BM_PlayFrame, n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300);
    benchmark::RegisterBenchmark(("PlayFrame/" + size + "/Floor").c_str(), BM_PlayFrameFloor, n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300);
  }
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* n : {"10000", "40000"})
    reporter.PrintRatio(std::string("PlayFrame/") + n, std::string("PlayFrame/") + n + "/Sparvo",
                        std::string("PlayFrame/") + n + "/Floor");
  PrintSeededDrawHash(40000);
  benchmark::Shutdown();
  return 0;
}
