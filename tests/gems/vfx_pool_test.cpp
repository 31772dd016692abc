// Pooled effects: the pools' limits and order, and handing effects back after their last
// particle in each of its cases.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system_renderer.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/particle_system_auto_destroy.h"
#include "gems/vfx/stopped_messagers.h"
#include "gems/vfx/vfx_manager.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::VFX;

// A one-shot effect: a burst of particles living 0.5 s on the root and on a child.
class TestBurstEffect : public GemParticleSystem {
 public:
  // A count rather than a flag, so that an effect handed back twice is noticed.
  int returned = 0;
  void OnReturnedToPool() override { ++returned; }
};

// Builds the template with two systems of different lifetimes, 0.5 s on the root and 0.3 s on the
// child. An effect that was handed back when the first of them ended would be caught by the timing
// tests.
void BuildTestBurst(Engine::GameObject& root) {
  auto add = [](Engine::GameObject& object, float lifetime) {
    auto& ps = object.AddComponent<Engine::ParticleSystem>();
    ps.main.duration = 0.2f;
    ps.main.loop = false;
    ps.main.startLifetime = lifetime;
    // Without a steady rate the burst of five at time 0 is the only source, so the last particle
    // dies exactly one lifetime after Play.
    ps.emission.rateOverTime = 0.0f;
    ps.emission.SetBurst(0, {0, 5});
    object.AddComponent<Engine::ParticleSystemRenderer>();
  };
  add(root, 0.5f);
  add(Engine::GameObject::Create("child", &root.GetTransform()), 0.3f);
  root.AddComponent<TestBurstEffect>();
}

class VFXPoolTest : public Testing::EngineTest {
 protected:
  // Registered for the length of one test; the destructor removes the name again so it does not
  // stay behind for other tests.
  VFXPoolTest() { Engine::Templates::Register("TestBurstEffect", BuildTestBurst); }
  ~VFXPoolTest() override { Engine::Templates::Unregister("TestBurstEffect"); }

  // The result of FindPool is dereferenced unchecked, so a test may call this only once the pool
  // exists, for instance after its first Get.
  PoolParticleController& Pool() { return *VFXManager::Instance().FindPool("TestBurstEffect"); }
};

TEST_F(VFXPoolTest, SevenAreKeptTheEighthDestroyedAndTheOldestReusedFirst) {
  std::vector<TestBurstEffect*> effects;
  // None is released in between, so each Get finds the pool empty and has to create a new
  // instance.
  for (int i = 0; i < 8; ++i) effects.push_back(&VFXManager::Get<TestBurstEffect>());
  auto& pool = Pool();
  EXPECT_EQ(pool.GetGameObject().Name(), "VFXPool-TestBurstEffect");
  EXPECT_EQ(pool.GetTransform().Parent(), &VFXManager::Instance().GetTransform());

  // A Ref turns false when its object is destroyed; the raw pointer in the vector would be left
  // dangling and must not be read afterwards.
  Engine::Ref<TestBurstEffect> eighth(*effects[7]);
  // Released in order of creation, which makes effects[0] the oldest in the pool and effects[7]
  // the one that finds it full.
  for (auto* e : effects) VFXManager::Release(e);
  EXPECT_EQ(pool.gemParticleControllers.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(effects[static_cast<size_t>(i)]->GetGameObject().ActiveSelf());
    EXPECT_EQ(effects[static_cast<size_t>(i)]->GetTransform().Parent(), &pool.GetTransform());
  }
  // The surplus effect's destruction has taken place once the frame is over.
  Frame();
  EXPECT_FALSE(eighth) << "the eighth is destroyed";

  for (int i = 0; i < 7; ++i) {
    auto& again = VFXManager::Get<TestBurstEffect>();
    EXPECT_EQ(&again, effects[static_cast<size_t>(i)]) << "oldest first";
    EXPECT_TRUE(again.GetGameObject().ActiveSelf());
  }
  auto& fresh = VFXManager::Get<TestBurstEffect>();
  // The pool was emptied by the seven Gets above, so this must be a new instance. The eighth
  // pointer is left out, as its object is gone and the address may have been used again.
  for (int i = 0; i < 7; ++i) EXPECT_NE(&fresh, effects[static_cast<size_t>(i)]);
}

TEST_F(VFXPoolTest, ReleasingNullOrAnEffectWithoutAPool) {
  VFXManager::Release(nullptr);
  EXPECT_TRUE(log.Entries().empty());
  // Instantiated directly and never through Get, so no pool exists for it; releasing it destroys
  // the object.
  auto& stray = Engine::Templates::Instantiate("TestBurstEffect");
  Engine::Ref<Engine::GameObject> strayRef(stray);
  VFXManager::Release(stray.GetComponent<TestBurstEffect>());
  Frame();
  EXPECT_FALSE(strayRef);
  // The manager ignores null silently, while the pool's own method logs it. The pool is added by
  // hand because this test never calls Get.
  VFXManager::Instance().AddPool<TestBurstEffect>().ReleaseParticleController(nullptr);
  EXPECT_TRUE(log.Contains("Releasing a null GemParticleSystem — no-op."));
}

TEST_F(VFXPoolTest, ReleaseAfterDisappearanceHandsBackAtTheEndOfTheFrameOfTheLastDeath) {
  auto& effect = VFXManager::Get<TestBurstEffect>();
  effect.Play();
  Frame(0.1);
  int called = 0;
  GemParticleSystemExtensions::ReleaseAfterDisappearance(effect, [&] { ++called; });
  // This brings the clock to 0.3 s after Play. The effect must stay active, since the root's
  // particles have another 0.2 s to live.
  Frames(2, 0.1);  // the child's particles are gone at 0.3 s, the root's live on
  EXPECT_EQ(effect.returned, 0);
  EXPECT_TRUE(effect.GetGameObject().ActiveSelf());
  Frames(3, 0.1);  // the root's last particle dies, 0.5 s after its birth
  EXPECT_EQ(called, 1);
  EXPECT_EQ(effect.returned, 1);
  EXPECT_EQ(Pool().gemParticleControllers.size(), 1u);
  // Further frames would reveal a second hand-back, by the other system's stop for example.
  Frames(3);
  EXPECT_EQ(effect.returned, 1) << "handed back once";
  EXPECT_EQ(called, 1);

  // Got again: cleared, stopped, stop actions reset, no messager left.
  auto& again = VFXManager::Get<TestBurstEffect>();
  ASSERT_EQ(&again, &effect);
  // Let one frame pass, so that a component whose removal waits for the end of a frame is gone
  // before it is looked for.
  Frame();
  EXPECT_EQ(again.GetGameObject().GetComponent<GemParticleSystemStoppedMessager>(), nullptr);
  // Stop actions and messagers sit on each particle system, besides the one messager on the effect
  // itself, so all of them are checked. Anything left over could hand the effect back while its
  // new user still needs it.
  for (auto* ps : again.SubParticleSystems) {
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->main.stopAction, Engine::ParticleSystemStopAction::None);
    EXPECT_EQ(ps->GetGameObject().GetComponent<ParticleSystemStoppedMessager>(), nullptr);
  }
}

// The effect was never played, so there is no last particle whose death could trigger the
// hand-back. It is scheduled for the end of the frame instead, and the callback never runs inside
// the call itself.
TEST_F(VFXPoolTest, AnAlreadyDeadEffectGoesBackAtTheEndOfTheSameFrame) {
  auto& effect = VFXManager::Get<TestBurstEffect>();
  bool called = false;
  GemParticleSystemExtensions::ReleaseAfterDisappearance(effect, [&] { called = true; });
  EXPECT_FALSE(called);
  Frame();
  EXPECT_TRUE(called);
  EXPECT_EQ(effect.returned, 1);
}

TEST_F(VFXPoolTest, ASecondCallIsRefusedAndTheFirstArrangementStands) {
  auto& effect = VFXManager::Get<TestBurstEffect>();
  effect.Play();
  Frame(0.1);
  int first = 0, second = 0;
  GemParticleSystemExtensions::ReleaseAfterDisappearance(effect, [&] { ++first; });
  // Refused while the first messager is active: the error is logged and the second callback is
  // dropped, not queued, so it never runs.
  GemParticleSystemExtensions::ReleaseAfterDisappearance(effect, [&] { ++second; });
  EXPECT_TRUE(log.Contains("An active GemParticleSystemStoppedMessager is already on TestBurstEffect, do not call "
                            "ReleaseAfterDisappearance twice"));
  // One second, twice the longest particle life, leaves room for either callback to fire.
  Frames(10, 0.1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(effect.returned, 1);
}

TEST_F(VFXPoolTest, ADirectReleaseBeforeTheEndCancelsTheLaterHandBack) {
  auto& effect = VFXManager::Get<TestBurstEffect>();
  effect.Play();
  Frame(0.1);
  int called = 0;
  GemParticleSystemExtensions::ReleaseAfterDisappearance(effect, [&] { ++called; });
  // Releasing directly cancels the pending arrangement together with its callback, so the code
  // that asked for it is never told.
  VFXManager::Release(effect);
  EXPECT_EQ(effect.returned, 1);
  Frames(10, 0.1);
  EXPECT_EQ(effect.returned, 1);
  EXPECT_EQ(called, 0);
  // A second entry for the same effect would let two later Gets hand out one object to two users.
  EXPECT_EQ(Pool().gemParticleControllers.size(), 1u);

  // Also when the hand-back was already scheduled for the end of this frame.
  auto& again = VFXManager::Get<TestBurstEffect>();
  GemParticleSystemExtensions::ReleaseAfterDisappearance(again, [&] { ++called; });
  VFXManager::Release(again);
  Frames(2);
  // One return from each half of the test; the hand-back already scheduled for this frame adds
  // none.
  EXPECT_EQ(again.returned, 2);
  EXPECT_EQ(called, 0);
}

TEST_F(VFXPoolTest, AThrowingCallbackDoesNotStopTheHandBack) {
  auto& effect = VFXManager::Get<TestBurstEffect>();
  // The exception is caught and logged, and the effect still goes back to its pool; otherwise a
  // faulty callback would leave it in the scene.
  GemParticleSystemExtensions::ReleaseAfterDisappearance(effect, [] { throw std::runtime_error("boom"); });
  Frame();
  EXPECT_EQ(effect.returned, 1);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(VFXPoolTest, AutoDestroyHandsAFinishedEffectBack) {
  auto& effect = VFXManager::Get<TestBurstEffect>();
  // On a pooled effect the component hands back through the pool, whereas the plain object further
  // down has no effect on it and is destroyed instead.
  effect.GetGameObject().AddComponent<ParticleSystemAutoDestroy>();
  effect.Play();
  Frames(10, 0.1);
  EXPECT_EQ(effect.returned, 1);

  auto& plain = Engine::GameObject::Create("plain");
  auto& ps = plain.AddComponent<Engine::ParticleSystem>();
  ps.main.loop = false;
  ps.main.duration = 0.1f;
  ps.main.startLifetime = 0.1f;
  plain.AddComponent<ParticleSystemAutoDestroy>();
  Engine::Ref<Engine::GameObject> ref(plain);
  // Well past the system's duration, yet the object stays: having no living particles is not
  // enough, it must first have been seen playing.
  Frames(3, 0.1);
  EXPECT_TRUE(ref) << "never seen playing";
  ps.Play();
  // Duration and lifetime together end by 0.2 s at the latest, so 0.5 s covers the end and the
  // destruction.
  Frames(5, 0.1);
  EXPECT_FALSE(ref);
}

// Saturation and value are multiplied by the two factors, value stops at 1, hue is kept and alpha
// becomes 1. The dark green has saturation 0.5 and value 0.4; doubling the value gives 0.8 and a
// low channel of 0.8 * (1 - 0.5) = 0.4. Grey has no saturation to change and only gets lighter.
TEST(ParticleColorExtensionsTest, ModifyInHSV) {
  struct Case {
    Engine::Color in;
    float s, v;
    Engine::Color out;
  };
  const Case cases[] = {
      {{1, 0, 0, 0.5f}, 0.9f, 1.5f, {1, 0.1f, 0.1f, 1}},  // hue 0, saturation 0.9, value 1
      {{0.2f, 0.4f, 0.2f, 1}, 1, 2, {0.4f, 0.8f, 0.4f, 1}},
      {{0.5f, 0.5f, 0.5f, 0}, 0.9f, 1.5f, {0.75f, 0.75f, 0.75f, 1}},
  };
  for (const Case& c : cases) {
    const Engine::Color got = ParticleColorExtensions::ModifyInHSV(c.in, c.s, c.v);
    EXPECT_NEAR(got.r, c.out.r, 1e-4f);
    EXPECT_NEAR(got.g, c.out.g, 1e-4f);
    EXPECT_NEAR(got.b, c.out.b, 1e-4f);
    // The inputs have alphas of 0.5, 1 and 0, so the result does not depend on the one given.
    EXPECT_EQ(got.a, 1);
  }
}

class ParticleExtensionsTest : public Testing::EngineTest {};

TEST_F(ParticleExtensionsTest, MeshSizeAndColourRamp) {
  auto& ps = Engine::GameObject::Create("ps").AddComponent<Engine::ParticleSystem>();
  // A size of 40 by 60 gives 40 on all three axes, which keeps the mesh's proportions.
  ParticleSystemExtension::SetMesh(ps, nullptr, {40, 60});
  EXPECT_EQ(ps.shape.scale, (Engine::Vector3{40, 40, 40}));

  // Starts with no colour keys and an alpha that fades from 1 to 0, so that what the call replaces
  // and what it keeps can be told apart.
  ps.colorOverLifetime.color = Engine::MinMaxGradient(Engine::Gradient({}, {{1, 0}, {0, 1}}));
  // The first two pairs of colour and time become the minimum gradient, the last two the maximum
  // one, and the mode changes to two gradients.
  ParticleSystemExtension::SetColorOverLifetime(ps, {{1, 0, 0, 1}, 0.4f}, {{1, 1, 1, 1}, 0.8f}, {{0, 0, 1, 1}, 0.4f},
                                                {{1, 1, 1, 1}, 0.8f});
  const auto& c = ps.colorOverLifetime.color;
  EXPECT_EQ(c.mode, Engine::ParticleSystemGradientMode::TwoGradients);
  EXPECT_EQ(c.gradientMin.colorKeys.size(), 2u);
  EXPECT_EQ(c.gradientMin.colorKeys[0].color, (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(c.gradientMax.colorKeys[0].color, (Engine::Color{0, 0, 1, 1}));
  // Only the colour keys are replaced. If the alpha keys went with them, particles would no longer
  // fade out at the end of their life.
  EXPECT_FLOAT_EQ(c.gradientMax.Evaluate(1).a, 0) << "alpha keys kept";
}

}  // namespace
