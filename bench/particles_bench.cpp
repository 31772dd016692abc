// Particles: one frame of 10,000 live particles over seven pooled paint effects (stepping,
// emitting, ageing, and writing their quads into the draw list through the effects'
// materials) beside its floor, a plain loop over the same particle arrays that moves every
// particle and writes its quad without emission, deaths, colours over lifetime or shaders.
// allocs_per_iteration counts heap allocations in the timed loop; the ratio Sparvo / Floor
// is printed after the cases.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_systems.h"
#include "engine/render/draw_list.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/vfx_manager.h"
#include "bench/ratio_reporter.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace Velmo::VFX;
constexpr int kEffects = 7;
constexpr float kDt = 1.0f / 60;

// Seven paint effects whose rates keep about 10,000 particles alive.
struct Scene {
  Engine::Application app;
  std::vector<PaintParticleSystem*> effects;
  Engine::Matrix4x4 worldToTarget = Engine::Matrix4x4::Scale({0.5f, 0.5f, 1}) * Engine::Matrix4x4::Translate({540, 960, 0});

  Scene() {
    Engine::Logger::SetFilter(Engine::LogType::Error);
    for (int i = 0; i < kEffects; ++i) {
      auto& effect = VFXManager::Get<PaintParticleSystem>();
      for (auto* ps : effect.SubParticleSystems) ps->main.maxParticles = 4000;
      effect.SetEmissionRateRatio(13.8f);
      effect.GetTransform().SetPosition({static_cast<float>(i) * 120 - 360, 0, 0});
      effect.Play();
      effects.push_back(&effect);
    }
    for (int i = 0; i < 180; ++i) app.Frame(kDt);  // steady state
  }
  Engine::ParticleSystems& Systems() { return app.GetService<Engine::ParticleSystems>(); }
};

void BM_Sparvo(benchmark::State& state) {
  Scene scene;
  Engine::Render::DrawList list;
  auto& systems = scene.Systems();
  systems.StepAll(kDt);
  systems.DrawAll(scene.worldToTarget, 1080, 1920, list);
  const long long before = Testing::AllocationCount();
  for (auto _ : state) {
    systems.StepAll(kDt);
    systems.DrawAll(scene.worldToTarget, 1080, 1920, list);
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(Testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["live_particles"] = systems.LiveParticleCount();
}

void BM_Floor(benchmark::State& state) {
  Scene scene;
  // The same arrays, copied out so the floor owns them.
  std::vector<Engine::ParticleSystem::Particles> arrays;
  std::vector<int> counts;
  for (auto* effect : scene.effects)
    for (auto* ps : effect->SubParticleSystems) {
      arrays.push_back(ps->LiveParticles());
      counts.push_back(ps->ParticleCount());
    }
  int total = 0;
  for (int n : counts) total += n;
  std::vector<Engine::Render::Vertex> quads(static_cast<size_t>(total) * 4);
  for (auto _ : state) {
    size_t q = 0;
    for (size_t s = 0; s < arrays.size(); ++s) {
      auto& p = arrays[s];
      for (size_t i = 0; i < static_cast<size_t>(counts[s]); ++i) {
        p.age[i] += kDt;
        p.x[i] += p.vx[i] * kDt;
        p.y[i] += p.vy[i] * kDt;
        const Engine::Vector3 c = scene.worldToTarget.MultiplyPoint({p.x[i], p.y[i], 0});
        const float h = p.size[i] * 0.25f;
        Engine::Render::Vertex* v = &quads[q++ * 4];
        v[0] = {{c.x - h, c.y - h}, {255, 255, 255, 255}, {0, 0}};
        v[1] = {{c.x - h, c.y + h}, {255, 255, 255, 255}, {0, 1}};
        v[2] = {{c.x + h, c.y + h}, {255, 255, 255, 255}, {1, 1}};
        v[3] = {{c.x + h, c.y - h}, {255, 255, 255, 255}, {1, 0}};
      }
    }
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["live_particles"] = total;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("Particles/10000/Sparvo", BM_Sparvo)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Particles/10000/Floor", BM_Floor)->Unit(benchmark::kMicrosecond);
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Particles/10000", "Particles/10000/Sparvo", "Particles/10000/Floor");
  benchmark::Shutdown();
  return 0;
}
