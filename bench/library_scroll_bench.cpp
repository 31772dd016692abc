// One frame of scrolling the library at 3,000 units a second (50 units a frame at 60 frames a
// second, down to the grid's end and back up), on the phone screen over the build's content
// database with its previews from the local content server, nothing rasterised:
//
//   LibraryScroll/<tag>/Memory/Sparvo  the real library screen (the controller in its tab bar):
//                                      cell binds with their database queries, the preview
//                                      decodes from the memory cache, the sticky followers
//   LibraryScroll/<tag>/Disk/Sparvo    the same with a memory cache of one picture, so every
//                                      newly shown preview is read and decoded from the disk
//   LibraryScroll/<tag>/Floor          the engine grid of the same number and size of cells in
//                                      the same viewport, plain images in place of the cells
//
// <tag> is the all-artworks tag ("all") and one category ("animals"). Each case reports its
// mean frame (the benchmark's time), its worst frame in wall time and in the main thread's own
// time (a busy machine preempts the first), the frames above 4 ms, and the heap allocations per
// frame; the ratio of each Sparvo case to its floor is printed after the run. Goal: no frame
// above 4 ms. The banner carousel moves on by itself every 5 s, so the timed frames include
// its steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>

#include "bench/floor_grid.h"
#include "bench/ratio_reporter.h"
#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/library/new_library_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/progression_startup.h"
#include "data/progression/user_progression.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "engine/core/templates.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/platform/device.h"
#include "engine/platform/device_profile.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/images/disk_cache.h"
#include "foundation/images/image_memory_cache.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/language_style_font.h"
#include "foundation/prefs/player_props.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/support/allocation_counter.h"
#include "tools/content_server/content_server.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace {

using Velmo::Sparvo::NewLibraryViewController;
using Velmo::UI::IndexPath;

constexpr double kFrame = 1.0 / 60;
constexpr float kStep = 3000 * kFrame;

// Up and down a content of the given scroll range, kStep a frame.
struct Scroller {
  float range = 0, y = 0, direction = 1;
  float Next() {
    y += direction * kStep;
    if (y >= range || y <= 0) {
      y = std::clamp(y, 0.0f, range);
      direction = -direction;
    }
    return y;
  }
};

// Frame times and allocations of a timed loop.
struct FrameStats {
  double total = 0, worst = 0, worstCpu = 0;
  long long frames = 0, allocations = 0, over4 = 0;
  void Report(benchmark::State& state) const {
    state.counters["mean_frame_ms"] = frames ? total / frames * 1e3 : 0;
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["worst_frame_cpu_ms"] = worstCpu * 1e3;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["frames_over_4ms"] = static_cast<double>(over4);
  }
};

// The main thread's own time, which a busy machine's other processes do not lengthen.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Step>
void TimedFrames(benchmark::State& state, Engine::Application& app, Step&& step) {
  FrameStats stats;
  const long long before = Testing::AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    step();
    app.Frame(kFrame);
    const double cpu = ThreadSeconds() - cpuStart;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    stats.total += seconds;
    stats.worst = std::max(stats.worst, seconds);
    stats.worstCpu = std::max(stats.worstCpu, cpu);
    if (seconds > 0.004) ++stats.over4;
    ++stats.frames;
  }
  stats.allocations = Testing::AllocationCount() - before;
  stats.Report(state);
}

// The library on the phone screen, its previews served, fetched once into both caches.
struct World {
  World() {
    folder = std::filesystem::temp_directory_path() / ("sparvo-library-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Paths::SetPersistent(folder);
    Engine::SettingsStore::UseFile(folder / "settings.json");
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 10, 12, 0, 0));
    app = std::make_unique<Engine::Application>();
    Engine::Logger::SetOutput(nullptr);
    Engine::ApplyDeviceProfile("phone", std::nullopt, std::nullopt, std::nullopt);

    auto& main = Engine::GameObject::Create("Main");
    auto& bundles = main.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = main.AddComponent<Velmo::Sparvo::SparvoDB>();
    main.AddComponent<Velmo::Sparvo::GameRemoteConfig>();
    main.AddComponent<Velmo::Sparvo::DiskCache>().Init();
    images = &main.AddComponent<Velmo::Sparvo::ImageProvider>();
    auto& audio = main.AddComponent<Velmo::Audio::AudioManager>();
    auto setup = db.StartRoutine(db.Setup());
    auto sounds = bundles.StartRoutine(Velmo::Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle());
    for (int i = 0; i < 100 && (setup.IsRunning() || sounds.IsRunning()); ++i) app->Frame(kFrame);
    audio.Init();
    fonts = Engine::AssetBundle::LoadFromFile(Engine::Paths::Join(Engine::Paths::Bundles(), "fonts_en.velmobundle"));
    Velmo::Loc::FontManager::Init(*fonts->LoadAsset<Velmo::Loc::LanguageStyleFont>("LanguageStyleFont"));
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
    Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);

    server = std::make_unique<ContentServer::Server>(std::filesystem::path(Engine::Paths::Packaged()) / "ContentServer");
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("http://127.0.0.1:" + std::to_string(server->Start(0)));

    tabs = std::make_shared<Velmo::UI::TabBarViewController>();
    Velmo::UI::UIViewController::SetRootController(tabs);
    library = std::make_shared<NewLibraryViewController>();
    tabs->AddController(library);
    tabs->SetSelectedIndex(0);
    Velmo::UI::UIViewController::OrientationDidChange();
    for (int i = 0; i < 10; ++i) app->Frame(kFrame);
    for (size_t tag = 0; tag < library->TagContentDatas().size(); ++tag) Warm(static_cast<int>(tag));
  }
  ~World() {
    library.reset();
    tabs.reset();
    server->Stop();
    if (auto* cache = Velmo::Sparvo::DiskCache::Instance()) cache->WaitForWrites();
    app.reset();
    std::filesystem::remove_all(folder);
  }

  Velmo::Sparvo::NewLibraryCollectionView& Grid() { return *library->LibraryCollectionView(); }
  float ScrollRange() { return std::max(0.0f, Grid().Content().Size().y - Grid().RectFrame().Size().y); }
  void ScrollTo(float y) {
    Grid().SetContentRectFramePosY(y);
    Grid().ScrollRect()->onValueChanged().Invoke({0, 0});
  }
  bool PicturesPending() {
    for (int i = 0; i < static_cast<int>(Grid().CellsData().size()); ++i)
      if (auto* cell = dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(Grid().VisibleCellAt({0, i})))
        if (Velmo::Sparvo::ImageProvider::IsLoadPending(cell->PreviewLoadingId())) return true;
    return false;
  }
  // Every preview of the tag downloaded once (into the disk and memory caches).
  void Warm(int tag) {
    Select(tag);
    for (float y = 0;; y += 200) {
      ScrollTo(std::min(y, ScrollRange()));
      app->Frame(kFrame);
      for (int i = 0; i < 3000 && PicturesPending(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        app->Frame(kFrame);
      }
      if (y >= ScrollRange()) break;
    }
  }
  void Select(int tag) {
    library->SelectTag(tag);
    ScrollTo(0);
    for (int i = 0; i < 3; ++i) app->Frame(kFrame);
  }
  int TagIndex(const std::string& id) {
    const auto& tags = library->TagContentDatas();
    for (size_t i = 0; i < tags.size(); ++i)
      if (tags[i].IdForAnalytics == id) return static_cast<int>(i);
    return 0;
  }

  std::filesystem::path folder;
  std::unique_ptr<Engine::Application> app;
  std::shared_ptr<Engine::AssetBundle> fonts;
  std::unique_ptr<ContentServer::Server> server;
  Velmo::Sparvo::ImageProvider* images = nullptr;
  std::shared_ptr<Velmo::UI::TabBarViewController> tabs;
  std::shared_ptr<NewLibraryViewController> library;
};

World& TheWorld() {
  static World world;
  return world;
}

std::string TagId(const std::string& tag) { return tag == "all" ? Velmo::Sparvo::SparvoDB::CategoryAllDrawingsId : tag; }

void Sparvo(benchmark::State& state, const std::string& tag, bool fromDisk) {
  World& w = TheWorld();
  w.Select(w.TagIndex(TagId(tag)));
  if (fromDisk) w.images->SetMemoryCache(Velmo::Sparvo::ImageMemoryCache::WithMaxCacheSize(1));
  Scroller scroller{w.ScrollRange()};
  // One pass before timing, so that every cell the viewport needs exists.
  for (float y = 0; y < scroller.range; y += kStep) {
    w.ScrollTo(y);
    w.app->Frame(kFrame);
  }
  w.ScrollTo(0);
  TimedFrames(state, *w.app, [&] { w.ScrollTo(scroller.Next()); });
  state.counters["items"] = static_cast<double>(w.Grid().CellsData().size());
  if (fromDisk) w.images->SetMemoryCache(std::make_unique<Velmo::Sparvo::ImageMemoryCache>(Velmo::Sparvo::ImageProvider::MemoryCacheFraction));
}

void Floor(benchmark::State& state, const std::string& tag) {
  World& w = TheWorld();
  w.Select(w.TagIndex(TagId(tag)));
  // The library's grid as it is: its viewport, its padding, its cells' size and count.
  auto& library = w.Grid();
  const Engine::Vector2 viewport = library.RectFrame().Size();
  Engine::Vector2 cellSize{100, 100};
  if (auto* cell = library.VisibleCellAt({0, 0})) cellSize = cell->RectFrame().Size();
  const int items = static_cast<int>(library.CellsData().size());
  Engine::GameObject& screen = w.library->MainView().GetGameObject();
  screen.SetActive(false);

  Bench::FloorCellTemplate<Engine::UI::Image> cells;
  Engine::GameObject& object = Engine::UI::CreateUIObject("floor", &Velmo::UI::UIViewController::RootCanvas().GetTransform());
  Engine::UI::RequireRectTransform(object).SetSizeDelta(viewport);
  object.AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = object.AddComponent<Velmo::UI::VelmoScrollRect>();
  scroll.SetInertia(false);
  auto& grid = object.AddComponent<Bench::FloorGrid>();
  grid.items = items;
  grid.itemSize = cellSize;
  grid.Init();
  // The library's padding and spacing, so that both contents are as tall.
  const auto& layout = *library.CollectionViewLayout();
  grid.CollectionViewLayout()->padding = layout.padding;
  grid.CollectionViewLayout()->lineSpacing = layout.lineSpacing;
  grid.CollectionViewLayout()->interitemSpacing = layout.interitemSpacing;
  grid.SetLayout();
  w.app->Frame(kFrame);
  Scroller scroller{std::max(0.0f, grid.Content().Size().y - viewport.y)};
  TimedFrames(state, *w.app, [&] { grid.Content().SetAnchoredPosition({0, scroller.Next()}); });
  state.counters["items"] = items;
  state.counters["cells"] = static_cast<double>(grid.Content().ChildCount());
  Engine::DestroyImmediate(&object);
  screen.SetActive(true);
}

void Register() {
  for (const std::string tag : {"all", "animals"}) {
    const std::string base = "LibraryScroll/" + tag;
    benchmark::RegisterBenchmark((base + "/Memory/Sparvo").c_str(), [tag](benchmark::State& s) { Sparvo(s, tag, false); })
        ->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "/Disk/Sparvo").c_str(), [tag](benchmark::State& s) { Sparvo(s, tag, true); })
        ->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "/Floor").c_str(), [tag](benchmark::State& s) { Floor(s, tag); })
        ->UseManualTime()->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register();
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const std::string tag : {"all", "animals"})
    for (const char* cache : {"Memory", "Disk"})
      reporter.PrintRatio("LibraryScroll/" + tag + "/" + cache, "LibraryScroll/" + tag + "/" + cache + "/Sparvo",
                          "LibraryScroll/" + tag + "/Floor");
  benchmark::Shutdown();
  return 0;
}
