// The particle engine: emission counts, seeded repeats, stop reports, sub-systems, simulation
// spaces and allocation-free steady frames.
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/particles/particle_systems.h"
#include "engine/render/camera.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::ParticleSystem;

class ParticleSystemTest : public Testing::EngineTest {
 protected:
  // Starts from a still system that emits nothing by itself: one-second lifetime, no speed, no
  // rate. A test then adds just the emission it wants to count.
  ParticleSystem& MakeSystem(const std::string& name = "ps", Engine::Transform* parent = nullptr) {
    auto& ps = Engine::GameObject::Create(name, parent).AddComponent<ParticleSystem>();
    ps.main.startLifetime = 1.0f;
    ps.main.startSpeed = 0.0f;
    ps.emission.rateOverTime = 0.0f;
    return ps;
  }
};

// Being a component, it can sit on the same GameObject as the system, where the stop callback
// finds it.
struct Counter : Engine::Component, Engine::ParticleSystemStopHandler {
  int stops = 0;
  void OnParticleSystemStopped() override { ++stops; }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheirCountsOverTheDuration) {
  auto& ps = MakeSystem();
  ps.main.duration = 1;
  ps.main.loop = false;
  ps.main.startLifetime = 5.0f;
  ps.emission.rateOverTime = 20.0f;
  // A burst is given as its time in seconds and its particle count, stored under an index.
  ps.emission.SetBurst(0, {0, 7});
  ps.emission.SetBurst(1, {0.5f, 3});
  ps.Play();
  Frame(0.25);
  // 20 per second for 0.25 s gives 5, plus the 7 at time 0; the burst at 0.5 s is not due yet.
  EXPECT_EQ(ps.ParticleCount(), 7 + 5);
  // Brings the total to 2.75 s, well past the 1 s duration but below the 5 s lifetime, so nothing
  // has died and the count equals everything emitted.
  Frames(10, 0.25);
  EXPECT_EQ(ps.ParticleCount(), 7 + 3 + 20) << "the rate stops at the end of the duration";
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsAlive());
  // Playing lasts as long as particles are alive, even though emission has ended.
  EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEveryCycle) {
  auto& ps = MakeSystem();
  ps.main.duration = 1;
  // Longer than the 2.5 s run, so no particle dies and the three bursts of 4 add up to 12.
  ps.main.startLifetime = 10.0f;
  ps.emission.SetBurst(0, {0, 4});
  ps.Play();
  for (int i = 0; i < 25; ++i) Frame(0.1);  // 2.5 cycles: bursts at 0, 1 and 2
  EXPECT_EQ(ps.ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, TheSameSeedRepeatsTheSameParticles) {
  auto run = [&](uint32_t seed) {
    auto& ps = MakeSystem();
    ps.randomSeed = seed;
    ps.main.startSpeed = {10.0f, 40.0f};
    ps.main.startSize = {1.0f, 3.0f};
    ps.shape.radius = 5;
    ps.emission.rateOverTime = 50.0f;
    ps.Play();
    Frames(30);
    // The copy stops at ParticleCount(), so that entries beyond the live particles cannot affect
    // the comparison.
    std::vector<float> xs(ps.LiveParticles().x.begin(), ps.LiveParticles().x.begin() + ps.ParticleCount());
    // Removes the system before the next run, so that the runs do not pile up in the scene.
    Engine::Destroy(ps.GetGameObject());
    return xs;
  };
  // Equal seeds must give identical positions; the third run shows that the seed really has an
  // effect.
  const auto a = run(7), b = run(7), c = run(8);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, StopReportsOnceWhenTheLastParticleDies) {
  auto& ps = MakeSystem();
  ps.main.stopAction = Engine::ParticleSystemStopAction::Callback;
  ps.main.startLifetime = 0.5f;
  ps.emission.SetBurst(0, {0, 3});
  auto& counter = ps.GetGameObject().AddComponent<Counter>();
  ps.Play();
  Frame(0.1);
  // Ends emission but lets the three existing particles live out their 0.5 s.
  ps.Stop();
  EXPECT_TRUE(ps.IsAlive());
  EXPECT_FALSE(ps.IsEmitting());
  // Reaches 0.4 s, when the particles are still alive; the five frames after that pass 0.5 s and
  // trigger the one report.
  Frames(3, 0.1);
  EXPECT_EQ(counter.stops, 0) << "particles still live";
  Frames(5, 0.1);
  EXPECT_EQ(counter.stops, 1);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsAlive());
  Frames(5, 0.1);
  EXPECT_EQ(counter.stops, 1);

  ps.Play();
  Frame(0.1);
  // Clearing leaves no particle to wait for, so the callback runs inside this call without a
  // frame.
  ps.Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(counter.stops, 2) << "a stop that clears reports at once";
  EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ControlReachesSubSystemsInHierarchyOrderInactiveOnesIncluded) {
  auto& root = MakeSystem("root");
  auto& a = MakeSystem("a", &root.GetTransform());
  auto& inactive = MakeSystem("inactive", &root.GetTransform());
  auto& b = MakeSystem("b", &a.GetTransform());
  inactive.GetGameObject().SetActive(false);
  // The argument includes inactive objects. The order is depth first: b is created last but
  // precedes inactive, because it is a child of a.
  auto list = root.GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1], &a);
  EXPECT_EQ(list[2], &b);
  EXPECT_EQ(list[3], &inactive);

  for (auto* ps : list) ps->emission.SetBurst(0, {0, 2});
  // Play reaches the children by default, so the inactive system is marked as playing although
  // frames do not advance it.
  root.Play();
  EXPECT_TRUE(inactive.IsPlaying());
  Frame(0.1);
  EXPECT_EQ(b.ParticleCount(), 2);
  EXPECT_EQ(inactive.ParticleCount(), 0) << "an inactive system is not stepped";
  // False limits the stop to the root, so its children go on emitting.
  root.Stop(false);
  EXPECT_TRUE(a.IsEmitting());
  // With true the question covers the children as well, not just the stopped root.
  EXPECT_TRUE(root.IsAlive(true));
  root.Clear(true);
  EXPECT_EQ(a.ParticleCount() + b.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulateRestartsDeterministicallyAndPauses) {
  auto& ps = MakeSystem();
  ps.main.startSpeed = {5.0f, 50.0f};
  ps.emission.rateOverTime = 30.0f;
  // Advances half a second within the call and leaves the system paused, which is why the frames
  // below change nothing.
  ps.Simulate(0.5f);
  const int n = ps.ParticleCount();
  const float x0 = ps.LiveParticles().x[0];
  Frames(5);
  EXPECT_EQ(ps.ParticleCount(), n) << "simulated systems stay paused";
  // Restarts from zero instead of continuing to 1 s, so the same count and the same first position
  // come out again.
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.ParticleCount(), n);
  EXPECT_FLOAT_EQ(ps.LiveParticles().x[0], x0);
  // A restart with no time to simulate leaves the system empty.
  ps.Simulate(0, true, true, true);
  EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheirTransform) {
  auto& anchor = Engine::GameObject::Create("anchor");
  auto make = [&](Engine::ParticleSystemSimulationSpace space) -> ParticleSystem& {
    auto& ps = MakeSystem("ps", &anchor.GetTransform());
    ps.main.simulationSpace = space;
    // Set for all three systems, but it should matter just for the Custom one.
    ps.main.customSimulationSpace = Engine::Ref<Engine::Transform>(&anchor.GetTransform());
    // With zero radius and zero speed, the particle is born at the system's origin and stays
    // there, so a later shift comes from the transform alone.
    ps.shape.radius = 0;
    ps.emission.SetBurst(0, {0, 1});
    ps.Play();
    return ps;
  };
  auto& world = make(Engine::ParticleSystemSimulationSpace::World);
  auto& local = make(Engine::ParticleSystemSimulationSpace::Local);
  auto& custom = make(Engine::ParticleSystemSimulationSpace::Custom);
  // The particles must exist before the anchor moves, or the world-space one would be born at the
  // new position.
  Frame(0.1);
  anchor.GetTransform().SetPosition({100, 0, 0});
  // Positions are stored in the system's simulation space, so they are converted to world space
  // before comparing. World stays at 0, while Local and Custom follow the anchor to 100.
  auto worldX = [](const ParticleSystem& ps) { return ps.SimulationToWorld().MultiplyPoint({ps.LiveParticles().x[0], 0, 0}).x; };
  EXPECT_FLOAT_EQ(worldX(world), 0);
  EXPECT_FLOAT_EQ(worldX(local), 100);
  EXPECT_FLOAT_EQ(worldX(custom), 100);
}

TEST_F(ParticleSystemTest, ShapesEmitOnTheirOutline) {
  struct Case {
    Engine::ParticleSystemShapeType type;
    float radius, thickness;
    Engine::Vector3 scale;
    float minDistance, maxDistance;  // from the centre
  };
  // A thickness of 0 keeps particles on the rim, at distance 10 within a small tolerance. A
  // thickness of 1 fills the disc, so distances from 0 up are allowed, as they are along the edge.
  const Case cases[] = {
      {Engine::ParticleSystemShapeType::Circle, 10, 0, {1, 1, 1}, 9.99f, 10.01f},
      {Engine::ParticleSystemShapeType::Circle, 10, 1, {1, 1, 1}, 0, 10.01f},
      {Engine::ParticleSystemShapeType::Edge, 10, 1, {1, 1, 1}, 0, 10.01f},
  };
  for (const Case& c : cases) {
    auto& ps = MakeSystem();
    ps.shape.type = c.type;
    ps.shape.radius = c.radius;
    ps.shape.radiusThickness = c.thickness;
    ps.shape.scale = c.scale;
    // Emits at once, so neither Play nor a frame is needed before reading the positions.
    ps.Emit(200);
    for (int i = 0; i < ps.ParticleCount(); ++i) {
      const float d = std::hypot(ps.LiveParticles().x[static_cast<size_t>(i)], ps.LiveParticles().y[static_cast<size_t>(i)]);
      EXPECT_GE(d, c.minDistance);
      EXPECT_LE(d, c.maxDistance);
    }
  }
  auto& rect = MakeSystem();
  rect.shape.type = Engine::ParticleSystemShapeType::RectangleEdge;
  // A size of 40 by 20 around the centre puts the sides at 20 and 10. A point such as (20, 3) is
  // on the outline, while (15, 3) is not.
  rect.shape.scale = {40, 20, 0};
  rect.Emit(200);
  for (int i = 0; i < rect.ParticleCount(); ++i) {
    const float x = std::abs(rect.LiveParticles().x[static_cast<size_t>(i)]);
    const float y = std::abs(rect.LiveParticles().y[static_cast<size_t>(i)]);
    EXPECT_TRUE(std::abs(x - 20) < 1e-3f || std::abs(y - 10) < 1e-3f) << x << ", " << y;
  }
}

TEST_F(ParticleSystemTest, ASteadyFrameOfManySystemsAllocatesNothing) {
  auto& camera = Engine::GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Engine::Camera>().SetOrthographicSize(100);
  for (int i = 0; i < 7; ++i) {
    auto& ps = MakeSystem();
    // Leaves headroom: 900 per second with lifetimes around 1 s settles near 900 particles, so the
    // cap does not hold back emission.
    ps.main.maxParticles = 2000;
    ps.main.startSpeed = {1.0f, 20.0f};
    ps.main.startLifetime = {0.5f, 1.5f};
    ps.emission.rateOverTime = 900.0f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Engine::MinMaxGradient(Engine::Gradient({{Engine::Color::White(), 0}}, {{1, 0}, {0, 1}}));
    ps.GetGameObject().AddComponent<Engine::ParticleSystemRenderer>();
    ps.Play();
  }
  // Warm-up frames let the particle counts settle and the buffers reach their working size before
  // the counter is read.
  Frames(120);
  const long long before = Testing::AllocationCount();
  // Particles are still born and die during these frames, so the check covers emission and removal
  // as well as movement.
  Frames(30);
  EXPECT_EQ(Testing::AllocationCount() - before, 0);
  // Guards against an empty success: seven systems of about 900 give roughly 6300 particles, so
  // the measured frames did real work.
  EXPECT_GT(app.GetService<Engine::ParticleSystems>().LiveParticleCount(), 5000);
}

}  // namespace
