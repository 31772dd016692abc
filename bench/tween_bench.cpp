// The tween library's frame step with thousands of running tweens (one per flying or fading
// gem), and the making and killing of a painting-like sequence of three tweens. The counter
// allocs_per_iteration counts heap allocations inside the timed loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "tests/support/allocation_counter.h"

namespace {

void BM_StepRunningTweens(benchmark::State& state) {
  Engine::Logger::SetOutput(nullptr);
  Engine::Application app;
  Engine::Tweening::SetCapacity(300, 100);
  const int count = static_cast<int>(state.range(0));
  std::vector<Engine::Transform*> gems;
  gems.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& go = Engine::GameObject::Create("gem");
    gems.push_back(&go.GetTransform());
    // Half fly, half fade (a float through a small callback); none ends while measured.
    if (i % 2 == 0)
      Engine::DOLocalMove(go.GetTransform(), {100, 50, 0}, 2).SetLoops(-1, Engine::LoopType::Yoyo).SetLink(go);
    else
      Engine::Tweening::Float(1, 0, 2, [t = &go.GetTransform()](float v) { t->SetLocalScale({v, v, v}); })
          .SetLoops(-1)
          .SetLink(go);
  }
  app.Frames(2);
  const long long before = Testing::AllocationCount();
  for (auto _ : state) app.Frame(1.0 / 60.0);
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepRunningTweens)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_MakeAndKillThreeTweenSequence(benchmark::State& state) {
  Engine::Logger::SetOutput(nullptr);
  Engine::Application app;
  Engine::Tweening::SetCapacity(300, 100);
  Engine::GameObject& gem = Engine::GameObject::Create("gem");
  Engine::Transform& t = gem.GetTransform();
  float size = 0;
  auto once = [&] {
    Engine::Sequence s = Engine::Tweening::NewSequence().SetId("PaintingSequence").SetTarget(t).SetLink(gem);
    s.Join(Engine::DOLocalMove(t, {10, 20, 0}, 0.5f))
        .Join(Engine::DOLocalRotate(t, {0, 0, 90}, 0.5f))
        .Insert(0.1f, Engine::Tweening::Float(0, 73, 0.4f, [&size](float v) { size = v; }));
    s.Kill();
  };
  for (int i = 0; i < 100; ++i) once();  // warm the pools
  const long long before = Testing::AllocationCount();
  for (auto _ : state) once();
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MakeAndKillThreeTweenSequence);

}  // namespace

BENCHMARK_MAIN();
