// Building a frame's draw list of many gem quads: plainly (the reference), through the gem
// shader one call per gem, and through it in one batched call. The shader picks each gem's
// rotation frame and remaps its texture coordinates. The counter allocs_per_iteration counts
// heap allocations inside the timed loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture_array.h"
#include "gems/catalogue/gem_shader.h"
#include "tests/support/allocation_counter.h"

namespace {

using Engine::Render::Vertex;

enum class Way { Plain, PerGem, Batched };

// Gems on a grid, each with its own rotation offset in the red channel, and their material.
struct GemFrame {
  explicit GemFrame(int count) {
    Velmo::Gems::RegisterGemShaders();
    material = Engine::Material::Create(Velmo::Gems::GemShader::ShaderName);
    auto array = Engine::Texture2DArray::Create(73, 73, 16);
    material->SetTexture(Velmo::Gems::GemShader::TextureProperty, array);
    state.texture = array->Atlas().get();
    vertices.resize(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(i % 200) * 6, y = static_cast<float>(i / 200) * 6;
      const Engine::Color32 c{static_cast<uint8_t>(i * 37), 0, 0, 255};
      Vertex* q = &vertices[static_cast<size_t>(i) * 4];
      q[0] = {{x, y}, c, {0, 0}};
      q[1] = {{x, y + 5}, c, {0, 1}};
      q[2] = {{x + 5, y + 5}, c, {1, 1}};
      q[3] = {{x + 5, y}, c, {1, 0}};
      for (int k : kQuad) indices.push_back(i * 4 + k);
    }
  }

  void Build(Way way, float frame) {
    Engine::Shader::SetGlobalFloat("frameIndex", frame);
    list.Clear();
    const Engine::Shader& shader = material->GetShader();
    if (way == Way::Batched) {
      shader.Draw(*material, Engine::ShadedMesh{vertices, indices, state, {0, 0, 1, 1}}, list);
      return;
    }
    for (size_t q = 0; q < vertices.size(); q += 4) {
      const std::span<const Vertex> quad(&vertices[q], 4);
      if (way == Way::PerGem) {
        shader.Draw(*material, Engine::ShadedMesh{quad, kQuad, state, {0, 0, 1, 1}}, list);
      } else {
        Vertex* v = list.AllocateQuads(state, 1);
        for (int k = 0; k < 4; ++k) v[k] = quad[static_cast<size_t>(k)];
      }
    }
  }

  static constexpr int kQuad[6] = {1, 2, 3, 1, 3, 0};
  std::shared_ptr<Engine::Material> material;
  Engine::Render::DrawState state;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  Engine::Render::DrawList list;
};

void BM_GemQuads(benchmark::State& state, Way way) {
  GemFrame frame(static_cast<int>(state.range(0)));
  frame.Build(way, 0);  // grows the list's buffers once
  const long long before = Testing::AllocationCount();
  float rotation = 0;
  for (auto _ : state) {
    frame.Build(way, rotation += 0.01f);
    benchmark::DoNotOptimize(frame.list.Vertices().data());
  }
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_CAPTURE(BM_GemQuads, Plain, Way::Plain)->Name("GemQuads/Plain")->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GemQuads, PerGem, Way::PerGem)
    ->Name("GemQuads/GemShader")
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GemQuads, Batched, Way::Batched)
    ->Name("GemQuads/GemShaderBatched")
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
