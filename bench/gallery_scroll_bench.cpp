// One frame of scrolling the gallery on the phone screen (1080 x 2340 at scale 3), its grid
// holding 300 free creations whose previews are JPEG files on disk, against the floor: a plain
// grid of the same cells showing one picture already in memory. Both run the whole frame of
// the game (layout, cell binding, picture loads and decoding, the draw lists), without a
// rendering device: rasterising 2.5 million pixels in SDL's software renderer is the desktop's
// stand-in for a phone's GPU and would cost both cases the same 60 to 70 ms. Each case scrolls
// 37 units a frame over the whole list twice.
//
//   GalleryScroll/Sparvo   the gallery: new cells load their preview from the file
//   GalleryScroll/Floor    plain images of the same size, nothing to load
//
// max_frame_ms is the slowest frame of the run; the goal is no gallery frame over 4 ms.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "bench/floor_grid.h"
#include "bench/ratio_reporter.h"
#include "browsing/gallery/gallery_section.h"
#include "browsing/gallery/my_gallery_collection_view.h"
#include "browsing/gallery/my_gallery_section_view.h"
#include "browsing/gallery/my_gallery_view_controller.h"
#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "engine/core/templates.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/platform/device.h"
#include "engine/platform/device_profile.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/language_style_font.h"
#include "foundation/prefs/player_props.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/typed_views/param_controller_bank.h"

namespace {

using Velmo::Sparvo::Creation;
using Velmo::UI::IndexPath;

constexpr int kCreations = 300;
constexpr float kStep = 37;  // units scrolled per frame

std::filesystem::path ServerPreview(const std::string& drawing) {
  return std::filesystem::path(Engine::Paths::Packaged()) / "ContentServer" / "previews" / (drawing + ".jpg");
}

struct Data {
  Data() {
    Engine::Logger::SetOutput(nullptr);
    folder = std::filesystem::temp_directory_path() / ("sparvo-gallery-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Paths::SetPersistent(folder);
    Engine::SettingsStore::UseFile(folder / "settings.json");
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 6, 1, 12, 0, 0));
    app = std::make_unique<Engine::Application>();
    auto& main = Engine::GameObject::Create("Main");
    main.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = main.AddComponent<Velmo::Sparvo::SparvoDB>();
    main.AddComponent<Velmo::Sparvo::ImageProvider>();
    auto setup = db.StartRoutine(db.Setup());
    for (int i = 0; i < 100 && setup.IsRunning(); ++i) app->Frame(1.0 / 60.0);
    Velmo::Sparvo::PreviewUtils::SetupPreviewDirectory();
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("http://127.0.0.1:9");  // every preview is on disk

    Engine::ApplyDeviceProfile("phone", std::nullopt, std::nullopt, std::nullopt);
    auto fonts = Engine::AssetBundle::LoadFromFile(Engine::Paths::Join(Engine::Paths::Bundles(), "fonts_en.velmobundle"));
    Velmo::Loc::FontManager::Init(*fonts->LoadAsset<Velmo::Loc::LanguageStyleFont>("LanguageStyleFont"));
    Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();

    // Free creations over the library's artworks, each with its artwork's picture as preview,
    // played a minute apart.
    const auto drawings = Velmo::Sparvo::SparvoDB::AllAvailableDrawingsWithout({});
    for (int i = 0; i < kCreations; ++i) {
      const auto& drawing = drawings[static_cast<size_t>(i) % drawings.size()];
      auto creation = Creation::Create(std::nullopt, drawing);
      creation->progress = "1";
      creation->progress_date =
          Creation::GetFormattedTimeForProgressDate(Engine::DateTime(2025, 5, 1, 12, 0, 0).AddMinutes(i));
      creation->Save();
      const std::string jpeg = Engine::Files::ReadAllText(ServerPreview(drawing->id).string());
      Velmo::Sparvo::PreviewUtils::SavePreview(*creation,
                                                std::span(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()));
    }
  }
  ~Data() {
    app.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<Engine::Application> app;
};

Data& TheData() {
  static Data data;
  return data;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Scrolls the grid's content down by kStep each timed frame, back to the top at the end. The
// slowest frame and the 99th percentile come with the mean, in wall time and in the main
// thread's own CPU time (a loaded machine preempts the thread: wall spikes without CPU ones
// are waits for a core, not work).
void ScrollFrames(benchmark::State& state, Engine::Application& app, Velmo::UI::UICollectionView& grid, float viewport) {
  const float range = std::max(0.0f, grid.Content().GetRect().height - viewport);
  float y = 0;
  std::vector<double> wall, cpu;
  wall.reserve(static_cast<size_t>(state.max_iterations));
  cpu.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    y += kStep;
    if (y > range) y = 0;
    grid.Content().SetAnchoredPosition({0, y});
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    app.Frame(1.0 / 60);
    cpu.push_back(ThreadCpuMs() - cpuStart);
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (wall.empty()) return;
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  state.counters["max_frame_ms"] = wall.back();
  state.counters["p99_frame_ms"] = wall[wall.size() * 99 / 100];
  state.counters["max_frame_cpu_ms"] = cpu.back();
}

void BM_GalleryScrollSparvo(benchmark::State& state) {
  Data& data = TheData();
  auto root = std::make_shared<Velmo::UI::UIViewController>();
  Velmo::UI::UIViewController::SetRootController(root);
  auto gallery = std::make_shared<Velmo::Sparvo::MyGalleryViewController>();
  root->Present(gallery, false);
  for (int i = 0; i < 10; ++i) data.app->Frame(1.0 / 60);
  gallery->SectionView()->SetSection(static_cast<int>(Velmo::Sparvo::GallerySection::Creation));
  for (int i = 0; i < 120; ++i) {  // the first screen's previews arrive
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    data.app->Frame(1.0 / 60);
  }
  auto& grid = *gallery->Grid();
  if (gallery->Creations().size() != kCreations) state.SkipWithError("the gallery does not list every creation");
  ScrollFrames(state, *data.app, grid, grid.RectFrame().Size().y);
  gallery->Dismiss(false);
  for (int i = 0; i < 30; ++i) data.app->Frame(1.0 / 60);
}

void BM_GalleryScrollFloor(benchmark::State& state) {
  Data& data = TheData();
  auto picture = Engine::Texture2D::Create(2, 2);
  picture->LoadImage(
      Engine::Files::ReadAllBytes(ServerPreview(Velmo::Sparvo::SparvoDB::AllAvailableDrawingsWithout({}).front()->id)));
  picture->Apply();
  // The gallery's cell size and spacing, cells with one picture each.
  Bench::FloorCellTemplate<Engine::UI::RawImage> cells;
  const Engine::Device& device = Engine::Device::Current();
  const float scale = device.ScaleFactor();
  const Engine::Vector2 screen{device.ScreenWidth() / scale, device.ScreenHeight() / scale};
  Engine::GameObject& canvasObject = Engine::UI::CreateUIObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>();
  canvasObject.AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(scale);
  Engine::GameObject& listObject = Engine::UI::CreateUIObject("grid", &canvasObject.GetTransform());
  const float viewport = screen.y - 200;  // under the title and toggles, over the tab bar
  Engine::UI::RequireRectTransform(listObject).SetSizeDelta({screen.x, viewport});
  listObject.AddComponent<Engine::UI::RectMask2D>();
  listObject.AddComponent<Velmo::UI::VelmoScrollRect>().SetInertia(false);
  auto& grid = listObject.AddComponent<Bench::FloorGrid>();
  grid.items = kCreations;
  const float side = std::floor(screen.x / 2);
  grid.itemSize = {side, side};
  grid.onBind = [&picture](Bench::FloorCell& cell) {
    cell.GetGameObject().GetComponent<Engine::UI::RawImage>()->SetTexture(picture);
  };
  grid.Init();
  grid.SetLayout();
  data.app->Frame(1.0 / 60);
  ScrollFrames(state, *data.app, grid, viewport);
  Engine::Destroy(&canvasObject);
  data.app->Frame(1.0 / 60);
}

BENCHMARK(BM_GalleryScrollSparvo)->Name("GalleryScroll/Sparvo")->Unit(benchmark::kMicrosecond)->Iterations(1500);
BENCHMARK(BM_GalleryScrollFloor)->Name("GalleryScroll/Floor")->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("GalleryScroll", "GalleryScroll/Sparvo", "GalleryScroll/Floor");
  benchmark::Shutdown();
  return 0;
}
