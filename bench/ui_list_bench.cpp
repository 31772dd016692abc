// One frame of scrolling a grid of 100, 10,000 and 100,000 items: the content moves, the scroll
// rect reports it and the collection view updates its shown cells. The figures should stay
// within a small factor of each other: a frame costs time by the cells shown, not by the items.
// cells counts the cells made (the shown ones), binds_per_frame the items that got a cell per
// frame, allocs_per_iteration the heap allocations in the timed loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/floor_grid.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "tests/support/allocation_counter.h"

namespace {

void BM_ScrollFrame(benchmark::State& state) {
  Engine::Logger::SetOutput(nullptr);
  Engine::Application app;
  Engine::Device::Current().SetResolution(800, 1200);
  Engine::Device::Current().SetScaleFactor(2);
  Bench::FloorCellTemplate<Engine::UI::Image> cells;

  Engine::GameObject& canvasObject = Engine::UI::CreateUIObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>();
  canvasObject.AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(2);
  Engine::GameObject& listObject = Engine::UI::CreateUIObject("grid", &canvasObject.GetTransform());
  Engine::UI::RequireRectTransform(listObject).SetSizeDelta({320, 500});
  listObject.AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = listObject.AddComponent<Velmo::UI::VelmoScrollRect>();
  scroll.SetInertia(false);
  auto& grid = listObject.AddComponent<Bench::FloorGrid>();
  grid.items = static_cast<int32_t>(state.range(0));
  long long binds = 0;
  grid.onBind = [&binds](Bench::FloorCell&) { ++binds; };
  grid.Init();
  grid.CollectionViewLayout()->interitemSpacing = 10;
  grid.CollectionViewLayout()->lineSpacing = 10;
  grid.SetLayout();
  app.Frame(1.0 / 60);

  const float range = grid.Content().GetRect().height - 500;
  float y = 0;
  const long long before = Testing::AllocationCount();
  binds = 0;
  long long frames = 0;
  for (auto _ : state) {
    y += 37;
    if (y > range) y = 0;
    grid.Content().SetAnchoredPosition({0, y});
    app.Frame(1.0 / 60);
    ++frames;
  }
  state.counters["binds_per_frame"] = frames ? static_cast<double>(binds) / frames : 0;
  state.counters["cells"] = static_cast<double>(grid.Content().ChildCount());
  state.counters["allocs_per_iteration"] = frames ? static_cast<double>(Testing::AllocationCount() - before) / frames : 0;
}
BENCHMARK(BM_ScrollFrame)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
