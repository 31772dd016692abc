// The overlays of a shared picture: a 512 x 512 overlay blended at scales 1 and 0.5 over a
// 1000 x 1000 capture, beside the JPEG encode of that picture that follows it when sharing
// (the floor the overlay loop must stay well below).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "engine/core/application.h"
#include "engine/render/texture.h"
#include "services/social/screenshot_controller.h"

namespace {

using Engine::Texture2D;

std::shared_ptr<Texture2D> Capture() {
  auto capture = Texture2D::Create(1000, 1000, Engine::TextureFormat::RGB24);
  uint8_t* p = capture->MutableData();
  // The product stays below 21 million, so it fits an int, and the cast keeps its low byte. The
  // shift changes the pattern every 2048 bytes: byte 0 is 0, byte 2048 is 1.
  for (int i = 0; i < 1000 * 1000 * 3; ++i) p[i] = static_cast<uint8_t>((i * 7) ^ (i >> 11));
  return capture;
}

std::shared_ptr<Texture2D> Overlay() {
  auto overlay = Texture2D::Create(512, 512);
  // Halving keeps 0 to 511 within a byte. Alpha runs through 0 to 255 along the diagonals, so the
  // blend meets clear, partial and opaque pixels; the last corner gets 1022 % 256 = 254.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x)
      overlay->SetPixel32(x, y, {static_cast<uint8_t>(x / 2), static_cast<uint8_t>(y / 2), 200,
                                 static_cast<uint8_t>((x + y) % 256)});
  return overlay;
}

void BM_Overlay(benchmark::State& state, float scale) {
  // Made once, outside the timed loop, so each pass blends over the result of the one before.
  auto capture = Capture();
  const auto overlay = Overlay();
  for (auto _ : state) {
    Velmo::Sparvo::ScreenshotController::LayerOneTextureOverAnother(*capture, *overlay, 0.5f, 0.5f, scale);
    benchmark::DoNotOptimize(capture->Data());
  }
}

void BM_JpegEncode(benchmark::State& state) {
  const auto capture = Capture();
  for (auto _ : state) benchmark::DoNotOptimize(capture->EncodeToJPG(75));
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Application app;
  benchmark::Initialize(&argc, argv);
  // The reporter divides times in each case's own unit, so all three must share one.
  benchmark::RegisterBenchmark("ShareOverlay/Scale1/Sparvo", BM_Overlay, 1.0f)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("ShareOverlay/Scale0.5/Sparvo", BM_Overlay, 0.5f)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("ShareOverlay/JpegEncode/Floor", BM_JpegEncode)->Unit(benchmark::kMicrosecond);
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // These names must match the registered ones exactly, or no ratio is printed. Below 1, the
  // overlay costs less than the encode.
  for (const char* scale : {"Scale1", "Scale0.5"})
    reporter.PrintRatio(std::string("ShareOverlay/") + scale + " over the JPEG encode",
                        std::string("ShareOverlay/") + scale + "/Sparvo", "ShareOverlay/JpegEncode/Floor");
  benchmark::Shutdown();
  return 0;
}
