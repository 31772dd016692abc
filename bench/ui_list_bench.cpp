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

using Velmo::UI::IndexPath;

class BenchCell : public Velmo::UI::UICollectionViewCell {};

class BenchGrid : public Velmo::UI::UICollectionView, public Velmo::UI::IUICollectionViewDataSource {
 public:
  void Init() override {
    UICollectionView::Init();
    collectionViewLayout = std::make_unique<Velmo::UI::UICollectionViewFlowLayout>(*this);
    collectionViewLayout->SetScrollDirection(Velmo::UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
    collectionViewLayout->interitemSpacing = 10;
    collectionViewLayout->lineSpacing = 10;
    dataSource = this;
    RegisterCellType<BenchCell>();
  }
  int32_t NumberOfSections(UICollectionView&) override { return 1; }
  int32_t NumberOfItemsInSection(UICollectionView&, int32_t) override { return items; }
  Engine::Vector2 ItemSizeFor(UICollectionView&, const IndexPath&) override { return {100, 100}; }
  Velmo::UI::UICollectionViewCell& CellForItemAt(UICollectionView&, const IndexPath& p) override {
    ++binds;
    return DequeueCell<BenchCell>(p);
  }
  int32_t items = 0;
  long long binds = 0;
};

void BM_ScrollFrame(benchmark::State& state) {
  Engine::Logger::SetOutput(nullptr);
  Engine::Application app;
  Engine::Device::Current().SetResolution(800, 1200);
  Engine::Device::Current().SetScaleFactor(2);
  Engine::Templates::Register("BenchCell", [](Engine::GameObject& root) {
    auto& rect = Engine::UI::RequireRectTransform(root);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    root.AddComponent<Engine::UI::Image>();
    root.AddComponent<BenchCell>();
  });

  Engine::GameObject& canvasObject = Engine::UI::CreateUIObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>();
  canvasObject.AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(2);
  Engine::GameObject& listObject = Engine::UI::CreateUIObject("grid", &canvasObject.GetTransform());
  Engine::UI::RequireRectTransform(listObject).SetSizeDelta({320, 500});
  listObject.AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = listObject.AddComponent<Velmo::UI::VelmoScrollRect>();
  scroll.SetInertia(false);
  auto& grid = listObject.AddComponent<BenchGrid>();
  grid.items = static_cast<int32_t>(state.range(0));
  grid.Init();
  grid.SetLayout();
  app.Frame(1.0 / 60);

  const float range = grid.Content().GetRect().height - 500;
  float y = 0;
  const long long before = Testing::AllocationCount();
  grid.binds = 0;
  long long frames = 0;
  for (auto _ : state) {
    y += 37;
    if (y > range) y = 0;
    grid.Content().SetAnchoredPosition({0, y});
    app.Frame(1.0 / 60);
    ++frames;
  }
  state.counters["binds_per_frame"] = frames ? static_cast<double>(grid.binds) / frames : 0;
  state.counters["cells"] = static_cast<double>(grid.Content().ChildCount());
  state.counters["allocs_per_iteration"] = frames ? static_cast<double>(Testing::AllocationCount() - before) / frames : 0;
  Engine::Templates::Unregister("BenchCell");
}
BENCHMARK(BM_ScrollFrame)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
