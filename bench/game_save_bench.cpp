// One save of the game screen on a creation of 10,000 slots, every slot holding its gem, on the
// phone screen (1080 x 2340 at scale 3), by stage:
//
//   GameSave/ProgressText     the board's progress read and written into the creation's text
//   GameSave/DatabaseWrite    the creation row and the player's progression written
//   GameSave/OffscreenRender  the viewport camera's centred square captured as the save does
//                             (drawn by the capture rasteriser in bands)
//   GameSave/OffscreenRenderDevice  the same square through the rendering device, read back
//   GameSave/CaptureRaster/N  the capture rasteriser alone on the square, in N bands
//   GameSave/Jpeg75           that square encoded as a JPEG of quality 75, in strips on as many
//                             threads as the preview worker takes
//   GameSave/Whole            the screen's save as the frame waits for it: the progress, the
//                             row, the render and the message; the JPEG encoding and the
//                             preview file's write follow on the preview worker thread
//   GameSave/WholeWithPreview the save until its preview is on disk: Whole, then the wait for
//                             the worker's encoding and write
//
// The goal is under 25 ms for the save with its JPEG (WholeWithPreview); the sum of the stages
// and what holds the frame are printed with it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <utility>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "bench/gem_scene.h"
#include "bench/ratio_reporter.h"
#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "data/previews/preview_writes.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/system_clock.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/platform/device.h"
#include "engine/platform/device_profile.h"
#include "engine/render/capture_raster.h"
#include "engine/render/image_codec.h"
#include "engine/render/jpeg_strips.h"
#include "engine/render/renderer.h"
#include "engine/io/asset_bundle.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/language_style_font.h"
#include "game_screen/controller/game_view_controller.h"
#include "gameplay/board/board_templates.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/views/gem_manager.h"
#include "services/social/screenshot_controller.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/typed_views/param_controller_bank.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;
using Velmo::Sparvo::GameViewController;
// As the save renders its preview.
constexpr auto kSquareOnly = Velmo::Sparvo::ScreenshotController::Rendered::AreaOnly;

struct Screen {
  Screen() {
    folder = std::filesystem::temp_directory_path() / ("sparvo-save-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Paths::SetPersistent(folder);
    Engine::SettingsStore::UseFile(folder / "settings.json");
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 6, 1, 12, 0, 0));
    app = std::make_unique<Engine::Application>();
    Bench::LoadGemScene(*app);
    auto& db = Engine::GameObject::Create("SparvoDB").AddComponent<Velmo::Sparvo::SparvoDB>();
    auto setup = db.StartRoutine(db.Setup());
    for (int i = 0; i < 100 && setup.IsRunning(); ++i) app->Frame(1.0 / 60.0);
    Velmo::Sparvo::PreviewUtils::SetupPreviewDirectory();

    Engine::ApplyDeviceProfile("phone", std::nullopt, std::nullopt, std::nullopt);
    const Engine::Device& device = Engine::Device::Current();
    Engine::Render::Renderer::Get().CreateHeadless(device.ScreenWidth(), device.ScreenHeight());
    Bench::AddMainCamera({0, 0, -10}, device.ScreenHeight() / device.ScaleFactor() / 2);
    auto fonts = Engine::AssetBundle::LoadFromFile(Engine::Paths::Join(Engine::Paths::Bundles(), "fonts_en.velmobundle"));
    Velmo::Loc::FontManager::Init(*fonts->LoadAsset<Velmo::Loc::LanguageStyleFont>("LanguageStyleFont"));
    GS::BoardTemplates::Register();
    Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();

    // A free creation of a 100 x 100 grid, every slot holding one of the first gems.
    auto drawing = Velmo::Sparvo::SparvoDB::AllAvailableDrawingsWithout({}).front();
    Engine::Json::Value grid = Engine::Json::Value::object();
    grid["size"] = 100;
    drawing->SetModel(std::make_shared<GS::DrawingModel>(std::vector<float>{800, 800},
                                                         GS::DrawingModel::GenerateSlotsFromGrid(grid), grid));
    auto creation = Velmo::Sparvo::Creation::Create(std::string("bench-10000"), drawing);
    const auto& gems = Velmo::Gems::GemDB::Instance().data().order;
    std::map<int32_t, std::string> content;
    for (int i = 0; i < 10000; ++i) content[i] = gems[static_cast<size_t>(i) % 12];
    creation->SetProgress(GS::DrawingProgress(content), false);
    creation->Save();

    root = std::make_shared<Velmo::UI::UIViewController>();
    Velmo::UI::UIViewController::SetRootController(root);
    controller = std::make_shared<GameViewController>(GameViewController::kParamsName, creation,
                                                      Velmo::Sparvo::GameMode::Visualize, nullptr);
    root->Present(controller, false);
    controller->Game()->Board()->WaitForIndex();
    for (int i = 0; i < 60; ++i) app->Frame(1.0 / 60.0);
  }
  ~Screen() {
    controller.reset();
    root.reset();
    app.reset();
    std::filesystem::remove_all(folder);
  }
  Engine::Camera& Camera() { return *controller->ViewportCamera(); }
  Engine::Rect Square() { return GameViewController::CaptureRect(Camera().PixelWidth(), Camera().PixelHeight()); }

  std::filesystem::path folder;
  std::unique_ptr<Engine::Application> app;
  std::shared_ptr<Velmo::UI::UIViewController> root;
  std::shared_ptr<GameViewController> controller;
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

void ProgressText(benchmark::State& state) {
  auto& s = TheScreen();
  auto& game = *s.controller->Game();
  for (auto _ : state) {
    size_t placed = 0;
    const std::string& progress = game.GetProgressText(placed);
    s.controller->GetCreation()->SetProgressText(progress, placed == game.drawingModel()->slots.size());
    benchmark::DoNotOptimize(s.controller->GetCreation()->progress.size());
  }
}

void DatabaseWrite(benchmark::State& state) {
  auto& s = TheScreen();
  for (auto _ : state) s.controller->GetCreation()->Save();
}

void ForceGemUpdates() {
  Velmo::Gems::GemManager::Instance()->ForceUpdateTransforms();
  Velmo::Gems::GPUSpriteManager::Instance()->ForceUpdateGPUDatas();
}

void OffscreenRender(benchmark::State& state) {
  auto& s = TheScreen();
  s.controller->UpdateViewportCamera();
  for (auto _ : state) {
    ForceGemUpdates();
    benchmark::DoNotOptimize(Velmo::Sparvo::ScreenshotController::CapturePixels(s.Camera(), s.Square(), kSquareOnly));
  }
}

void OffscreenRenderDevice(benchmark::State& state) {
  auto& s = TheScreen();
  s.controller->UpdateViewportCamera();
  for (auto _ : state) {
    ForceGemUpdates();
    benchmark::DoNotOptimize(Velmo::Sparvo::ScreenshotController::CaptureTexture2D(s.Camera(), s.Square(), kSquareOnly));
  }
}

// The drawing gathered once, then rasterised alone in `bands` bands.
void CaptureRaster(benchmark::State& state, int bands) {
  auto& s = TheScreen();
  s.controller->UpdateViewportCamera();
  ForceGemUpdates();
  Engine::Render::DrawList list;
  s.Camera().SetEnabled(true);
  s.Camera().Gather(list);
  const Engine::Rect square = s.Square();
  const Engine::Render::PixelRect area{static_cast<int>(square.x), static_cast<int>(square.y),
                                       static_cast<int>(square.width), static_cast<int>(square.height)};
  std::vector<uint8_t> pixels(static_cast<size_t>(area.width) * area.height * 4);
  for (auto _ : state) {
    Engine::Render::Rasterise(list, {pixels.data(), area.width * 4, s.Camera().PixelHeight(), area}, {0, 0, 0, 255},
                              bands);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["side"] = area.width;
}
void CaptureRaster1(benchmark::State& state) { CaptureRaster(state, 1); }
void CaptureRaster4(benchmark::State& state) { CaptureRaster(state, 4); }

void Jpeg75(benchmark::State& state) {
  auto& s = TheScreen();
  const auto picture = Velmo::Sparvo::ScreenshotController::CapturePixels(s.Camera(), s.Square(), kSquareOnly);
  for (auto _ : state)
    benchmark::DoNotOptimize(Engine::Render::EncodeJpegInStrips(picture.width, picture.height, picture.format,
                                                                picture.pixels.data(), 75,
                                                                Velmo::Sparvo::PreviewWrites::kEncodeThreads));
  state.counters["side"] = picture.width;
}

void Whole(benchmark::State& state) {
  auto& s = TheScreen();
  for (auto _ : state) s.controller->SaveNow();
  Velmo::Sparvo::PreviewWrites::Wait();
}

void WholeWithPreview(benchmark::State& state) {
  auto& s = TheScreen();
  for (auto _ : state) {
    s.controller->SaveNow();
    Velmo::Sparvo::PreviewWrites::Wait();
  }
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  using Case = std::pair<const char*, void (*)(benchmark::State&)>;
  for (const Case& c : {Case{"GameSave/ProgressText", &ProgressText}, Case{"GameSave/DatabaseWrite", &DatabaseWrite},
                        Case{"GameSave/OffscreenRender", &OffscreenRender},
                        Case{"GameSave/OffscreenRenderDevice", &OffscreenRenderDevice},
                        Case{"GameSave/CaptureRaster/1", &CaptureRaster1}, Case{"GameSave/CaptureRaster/4", &CaptureRaster4},
                        Case{"GameSave/Jpeg75", &Jpeg75},
                        Case{"GameSave/Whole", &Whole}, Case{"GameSave/WholeWithPreview", &WholeWithPreview}})
    benchmark::RegisterBenchmark(c.first, c.second)->Unit(benchmark::kMillisecond);
  if (const char* folder = std::getenv("SPARVO_SAVE_BENCH_PICTURES")) {
    // Both captures of the square as PNG files, to be looked at side by side.
    auto& s = TheScreen();
    s.controller->UpdateViewportCamera();
    ForceGemUpdates();
    const auto own = Velmo::Sparvo::ScreenshotController::CapturePixels(s.Camera(), s.Square(), kSquareOnly);
    const auto device = Velmo::Sparvo::ScreenshotController::CaptureTexture2D(s.Camera(), s.Square(), kSquareOnly);
    WriteFile(std::filesystem::path(folder) / "capture-raster.png",
              Engine::Render::EncodePng(own.width, own.height, own.format, own.pixels.data()));
    WriteFile(std::filesystem::path(folder) / "capture-device.png", device->EncodeToPNG());
  }
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double sum = 0;
  for (const char* stage : {"GameSave/ProgressText", "GameSave/DatabaseWrite", "GameSave/OffscreenRender", "GameSave/Jpeg75"})
    if (auto it = reporter.times.find(stage); it != reporter.times.end()) sum += it->second;
  const auto whole = reporter.times.find("GameSave/Whole");
  const auto withPreview = reporter.times.find("GameSave/WholeWithPreview");
  if (whole != reporter.times.end() && withPreview != reporter.times.end())
    std::printf("GameSave stages: %.2f ms in all; the save with its preview on disk %.2f ms (goal: under 25 ms), "
                "ratio WholeWithPreview/Goal: %.2f; the frame waits %.2f ms\n",
                sum, withPreview->second, withPreview->second / 25.0, whole->second);
  benchmark::Shutdown();
  return 0;
}
