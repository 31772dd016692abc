// Building a frame's draw list of many gem quads: plainly (the reference) and through the gem
// shader, which picks each gem's rotation frame and remaps its texture coordinates. The
// counter allocs_per_iteration counts heap allocations inside the timed loop.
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

// Gems laid on a grid, each with its own rotation offset in the red channel.
void GemQuad(int i, Vertex (&quad)[4]) {
  const float x = static_cast<float>(i % 200) * 6, y = static_cast<float>(i / 200) * 6;
  const Engine::Color32 c{static_cast<uint8_t>(i * 37), 0, 0, 255};
  quad[0] = {{x, y}, c, {0, 0}};
  quad[1] = {{x, y + 5}, c, {0, 1}};
  quad[2] = {{x + 5, y + 5}, c, {1, 1}};
  quad[3] = {{x + 5, y}, c, {1, 0}};
}

void BM_GemQuads(benchmark::State& state, bool shaded) {
  Velmo::Gems::RegisterGemShaders();
  auto material = Engine::Material::Create(Velmo::Gems::GemShader::ShaderName);
  auto array = Engine::Texture2DArray::Create(73, 73, 16);
  material->SetTexture(Velmo::Gems::GemShader::TextureProperty, array);
  const int count = static_cast<int>(state.range(0));
  static constexpr int kIndices[6] = {1, 2, 3, 1, 3, 0};
  Engine::Render::DrawList list;
  Engine::Render::DrawState drawState;
  drawState.texture = array->Atlas().get();
  auto build = [&](float frame) {
    Engine::Shader::SetGlobalFloat("frameIndex", frame);
    list.Clear();
    Vertex quad[4];
    for (int i = 0; i < count; ++i) {
      GemQuad(i, quad);
      if (shaded) {
        material->GetShader().Draw(*material, Engine::ShadedMesh{quad, kIndices, drawState, {0, 0, 1, 1}}, list);
      } else {
        Vertex* v = list.AllocateQuads(drawState, 1);
        for (int k = 0; k < 4; ++k) v[k] = quad[k];
      }
    }
  };
  build(0);  // grows the list's buffers once
  const long long before = Testing::AllocationCount();
  float frame = 0;
  for (auto _ : state) {
    build(frame += 0.01f);
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * count);
}

// The batched form: every gem in one mesh, drawn by one shader call.
void BM_GemQuadsBatched(benchmark::State& state) {
  Velmo::Gems::RegisterGemShaders();
  auto material = Engine::Material::Create(Velmo::Gems::GemShader::ShaderName);
  auto array = Engine::Texture2DArray::Create(73, 73, 16);
  material->SetTexture(Velmo::Gems::GemShader::TextureProperty, array);
  const int count = static_cast<int>(state.range(0));
  std::vector<Vertex> vertices(static_cast<size_t>(count) * 4);
  std::vector<int> indices;
  indices.reserve(static_cast<size_t>(count) * 6);
  for (int i = 0; i < count; ++i) {
    Vertex quad[4];
    GemQuad(i, quad);
    for (int k = 0; k < 4; ++k) vertices[static_cast<size_t>(i) * 4 + static_cast<size_t>(k)] = quad[k];
    for (int k : {1, 2, 3, 1, 3, 0}) indices.push_back(i * 4 + k);
  }
  Engine::Render::DrawList list;
  Engine::Render::DrawState drawState;
  drawState.texture = array->Atlas().get();
  auto build = [&](float frame) {
    Engine::Shader::SetGlobalFloat("frameIndex", frame);
    list.Clear();
    material->GetShader().Draw(*material, Engine::ShadedMesh{vertices, indices, drawState, {0, 0, 1, 1}}, list);
  };
  build(0);
  const long long before = Testing::AllocationCount();
  float frame = 0;
  for (auto _ : state) {
    build(frame += 0.01f);
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_GemQuadsPlain(benchmark::State& state) { BM_GemQuads(state, false); }
void BM_GemQuadsShaded(benchmark::State& state) { BM_GemQuads(state, true); }
BENCHMARK(BM_GemQuadsPlain)->Name("GemQuads/Plain")->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GemQuadsShaded)->Name("GemQuads/GemShader")->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GemQuadsBatched)->Name("GemQuads/GemShaderBatched")->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
