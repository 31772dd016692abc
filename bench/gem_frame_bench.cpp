// A frame of board gems on the batched GPU sprite renderer, side by side with its floor.
//
//   GemFrame/<N>/Sparvo   GemManager's walk (shared rotation, frame index, blinks, shadow
//                         placement), the upload of every non-empty renderer's arrays and the
//                         mesh renderers' emission of their draw-list quads.
//   GemFrame/<N>/Floor    a plain copy of the same per-sprite arrays and the plain emission of
//                         as many quads as the Sparvo frame draws (render_bench's
//                         "GemQuads/Plain" way).
//   GemFrame/40000/HeadlessDraw  the whole frame with SDL's software rasteriser on a phone
//                         screen (what drawing costs on top).
//
// N gems of 24 kinds (an artwork's palette) stand on a grid under a board object; each has a
// gem, a shadow and a sparkle sprite. allocs_per_iteration counts the heap allocations in the
// timed loop; after the cases the ratio Sparvo / Floor is printed per N.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/gem_scene.h"
#include "bench/ratio_reporter.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_renderer_basic.h"
#include "gems/gpu/gpu_renderer_gem.h"
#include "gems/gpu/gpu_renderer_sparkle.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/views/gpu_gem_impl.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace Velmo::Gems;

// The application with its board; made per case (the engine belongs to it).
struct Board {
  explicit Board(int count, bool draw) {
    Bench::LoadGemScene(app);

    const int side = 200;
    const float spacing = 80;
    Bench::AddMainCamera({side * spacing / 2, side * spacing / 2, -10}, side * spacing * 0.55f);
    if (draw) {
      Engine::Device::Current().SetResolution(1080, 2340);
      Engine::Render::Renderer::Get().CreateHeadless(1080, 2340);
    }
    std::vector<std::string> kinds;
    for (const std::string& id : GemDB::Instance().data().order)
      if (kinds.size() < 24 && GemDB::GetGemInfos(id).sparklesInfos.HasSparkle()) kinds.push_back(id);
    auto& board = Engine::GameObject::Create("Board");
    // The board's mask: GPU gems show inside it.
    auto& mask = Engine::GameObject::Create("GameMask").AddComponent<Engine::SpriteMask>();
    mask.SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(1, 1), {0, 0, 1, 1}, {0, 0}, 1.0f / (side * spacing)));
    mask.GetTransform().SetLocalPosition({-spacing, -spacing, 0});
    for (int i = 0; i < count; ++i) {
      const Engine::Vector3 at{static_cast<float>(i % side) * spacing, static_cast<float>(i / side) * spacing, 0};
      GPUGemImpl::Instantiate(kinds[static_cast<size_t>(i) % kinds.size()], &board.GetTransform(), false, at)
          .SetSize({74, 74});
    }
    for (int i = 0; i < 120; ++i) app.Frame(1.0 / 60);  // grows every buffer; blinks come and go
  }
  ~Board() { GemMaterial::ResetForTesting(); }

  Engine::Application app;
};

template <class Family>
void Gather(std::vector<std::span<const Engine::Vector4>>& arrays) {
  for (const auto& r : Family::Renderers())
    if (!r->IsEmpty()) {
      arrays.push_back(r->PRSArray());
      arrays.push_back(r->SizeAlphaArray());
    }
}

// The quads the mesh renderers hand the draw list for the board as it stands.
int DrawnQuads() {
  Engine::Render::DrawList list;
  Engine::MeshRenderer::DrawAllThrough(*Engine::Camera::Main(), list);
  return static_cast<int>(list.Vertices().size() / 4);
}

void BM_Sparvo(benchmark::State& state, int count) {
  Board board(count, false);
  const long long before = Testing::AllocationCount();
  for (auto _ : state) board.app.Frame(1.0 / 60);
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_Floor(benchmark::State& state, int count) {
  Board board(count, false);
  std::vector<std::span<const Engine::Vector4>> arrays;
  Gather<GPURendererGem>(arrays);
  Gather<GPURendererBasic>(arrays);
  Gather<GPURendererSparkle>(arrays);
  std::vector<std::vector<Engine::Vector4>> copies;
  for (const auto& a : arrays) copies.emplace_back(a.size());
  // As many quads as the mesh renderers draw in a frame of this board: every gem and shadow,
  // and the sparkles that are blinking (about half of them at any time).
  const int quads = DrawnQuads();
  std::vector<Engine::Render::Vertex> prepared(static_cast<size_t>(quads) * 4);
  for (size_t i = 0; i < prepared.size(); ++i)
    prepared[i] = {{static_cast<float>(i % 1080), static_cast<float>(i / 1080 % 2340)}, {255, 255, 255, 255}, {0, 1}};
  Engine::Render::DrawState drawState;
  Engine::Render::DrawList list;
  auto frame = [&] {
    for (size_t a = 0; a < arrays.size(); ++a)
      std::memcpy(copies[a].data(), arrays[a].data(), arrays[a].size_bytes());
    list.Clear();
    // One command per renderer's worth of quads, as the mesh renderers give.
    for (int q = 0; q < quads; q += 250) {
      const int n = std::min(250, quads - q);
      drawState.sortingOrder = q / 250;
      Engine::Render::Vertex* v = list.AllocateQuads(drawState, n);
      std::memcpy(v, &prepared[static_cast<size_t>(q) * 4], static_cast<size_t>(n) * 4 * sizeof(Engine::Render::Vertex));
    }
    benchmark::DoNotOptimize(list.Vertices().data());
  };
  frame();
  const long long before = Testing::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["quads"] = quads;
  state.SetItemsProcessed(state.iterations() * count);
}

// The draw list of a seeded board after its warm-up frames, for comparing builds.
void PrintSeededDrawHash(int count) {
  Engine::Random::SetDefault(std::make_shared<Engine::Random>(19));
  {
    Board board(count, false);
    std::printf("GemFrame/%d seeded draw list hash: %016llx\n", count,
                static_cast<unsigned long long>(Bench::DrawListHash()));
  }
  Engine::Random::SetDefault(nullptr);
}

void BM_HeadlessDraw(benchmark::State& state, int count) {
  Board board(count, true);
  for (auto _ : state) board.app.Frame(1.0 / 60);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int n : {10000, 40000}) {
    const std::string base = "GemFrame/" + std::to_string(n);
    benchmark::RegisterBenchmark((base + "/Sparvo").c_str(), BM_Sparvo, n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "/Floor").c_str(), BM_Floor, n)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("GemFrame/40000/HeadlessDraw", BM_HeadlessDraw, 40000)->Unit(benchmark::kMillisecond);
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* n : {"10000", "40000"}) {
    const std::string base = std::string("GemFrame/") + n;
    reporter.PrintRatio(base, base + "/Sparvo", base + "/Floor");
  }
  PrintSeededDrawHash(40000);
  benchmark::Shutdown();
  return 0;
}
