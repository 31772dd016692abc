// The shared rotation and the per-frame walk over the gems.
#include "gems/views/gem_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/gyroscope.h"
#include "engine/render/shader.h"
#include "gems/views/gem.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::Gems;

// A gem that counts its frame updates and may act during one.
class ProbeGem : public Gem {
 public:
  void UpdateGem() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void AdaptShadowPosition() override { ++shadowPlacements; }
  void SetRendererAngleOffset(float) override {}
  int updates = 0;
  int shadowPlacements = 0;
  std::function<void()> onUpdate;
};

class GemManagerTest : public Testing::EngineTest {
 protected:
  ProbeGem& Probe(const char* name = "Gem") { return Engine::GameObject::Create(name).AddComponent<ProbeGem>(); }
  GemManager& manager() { return *GemManager::Instance(); }
  static float FrameIndexGlobal() { return Engine::Shader::GetGlobalFloat("frameIndex"); }
};

TEST_F(GemManagerTest, SharedRotationTurnsByTimeAndReachesTheShaders) {
  Probe();
  Frame(0.1);
  EXPECT_NEAR(manager().AutomaticRotation(), 0.12566f, 1e-5f);
  const float first = FrameIndexGlobal();
  EXPECT_NEAR(first, 0.02f, 1e-6f);
  Frame(0.1);
  EXPECT_NEAR(FrameIndexGlobal() - first, 0.02f, 1e-6f);
}

TEST_F(GemManagerTest, PassingAWholeTurnWrapsAndDrawsANewSpeed) {
  Engine::Random::SetDefault(std::make_shared<Engine::Random>(7));
  Probe();
  Engine::Time::SetMaximumDeltaTime(1);
  for (int i = 0; i < 5; ++i) Frame(1.0);  // five seconds: exactly a turn, not past it
  EXPECT_NEAR(manager().AutomaticRotationPerSecond(), 1.2566371f, 1e-6f);
  Frame(0.5);
  EXPECT_LT(manager().AutomaticRotation(), 1.0f);
  const float turnSeconds = GemManager::twopif / manager().AutomaticRotationPerSecond();
  EXPECT_NEAR(turnSeconds, std::round(turnSeconds), 1e-4f);
  EXPECT_GE(turnSeconds, 5 - 1e-4f);
  EXPECT_LE(turnSeconds, 9 + 1e-4f);
  Engine::Random::SetDefault(nullptr);
}

TEST_F(GemManagerTest, GyroscopeAddsItsLargestRateOverTenOncePerFrame) {
  Probe();
  auto& gyro = Engine::Gyroscope::Current();
  gyro.SetEnabled(true);
  gyro.SetRotationRateUnbiased({0.3f, -0.5f, 0.2f});
  Frame(0.5);
  EXPECT_NEAR(manager().GyroRotation(), -0.05f, 1e-6f);
  gyro.SetRotationRateUnbiased({0.5f, -0.5f, 0});
  Frame(0.001);
  EXPECT_NEAR(manager().GyroRotation(), 0.0f, 1e-6f);  // +0.05: x wins the tie with y
  // A rotation that would go below zero is lifted by 21 turns.
  gyro.SetRotationRateUnbiased({0, 0, -30});
  Frame(0);
  EXPECT_NEAR(manager().GyroRotation(), -3.0f + GemManager::gyroPatchSizeWhenNegative, 1e-4f);
}

TEST(MaxAbsComponentTest, KeepsTheSignAndBreaksTiesTowardsXThenTheEarlierAxis) {
  EXPECT_EQ(Vector3Extensions::MaxAbsComponent({0.3f, -0.5f, 0.2f}), -0.5f);
  EXPECT_EQ(Vector3Extensions::MaxAbsComponent({0.5f, -0.5f, 0}), 0.5f);
  EXPECT_EQ(Vector3Extensions::MaxAbsComponent({0.1f, 0.2f, -0.9f}), -0.9f);
  EXPECT_EQ(Vector3Extensions::MaxAbsComponent({0.1f, 0.9f, -0.9f}), 0.9f);
}

TEST_F(GemManagerTest, GemFrameIsItsOffsetPlusTheSharedRotationUnwrapped) {
  ProbeGem& gem = Probe();
  gem.AddAngleOffset((0.5f - gem.RandomVirtualRotation()) * 360.0f);  // offset 0.5: 8 frames
  EXPECT_NEAR(gem.RandomVirtualRotationAsFrameIndex(), 8, 1e-4f);
  Engine::Time::SetMaximumDeltaTime(1);
  for (int i = 0; i < 15; ++i) Frame(0.25);  // 3.75 s at a turn per 5 s: 1.5 pi, 12 frames
  EXPECT_NEAR(gem.FrameIndex(), 20, 1e-3f);
}

TEST_F(GemManagerTest, AngleOffsetTurnsTheGemsOwnOffset) {
  ProbeGem& gem = Probe();
  gem.AddAngleOffset((0.1f - gem.RandomVirtualRotation()) * 360.0f);
  gem.AddAngleOffset(-90);
  EXPECT_NEAR(gem.RandomVirtualRotation(), 0.85f, 1e-4f);
  EXPECT_NEAR(gem.RandomVirtualRotationAsFrameIndex(), 13.6f, 1e-3f);
}

TEST_F(GemManagerTest, ShadowsArePlacedAgainOnlyWhenOutdated) {
  ProbeGem& gem = Probe();
  Frame();
  EXPECT_EQ(gem.shadowPlacements, 1);  // outdated when the manager is made
  Frame();
  EXPECT_EQ(gem.shadowPlacements, 1);
  manager().NotifyShadowUpdateIsNeeded();
  Frame();
  EXPECT_EQ(gem.shadowPlacements, 2);
  manager().NotifyShadowUpdateIsNeeded();
  manager().ForceUpdateTransforms();
  EXPECT_EQ(gem.shadowPlacements, 3);
  EXPECT_EQ(gem.updates, 4);
}

TEST_F(GemManagerTest, GemsLeavingOrJoiningDuringTheWalkDoSoAfterIt) {
  ProbeGem& a = Probe("A");
  ProbeGem& b = Probe("B");
  ProbeGem& c = Probe("C");
  ProbeGem& d = Probe("D");
  ProbeGem* joined = nullptr;
  // A's update takes B out and brings a new gem in; C's destroys A, visited already.
  a.onUpdate = [&] {
    b.GetGameObject().SetActive(false);
    if (!joined) joined = &Probe("New");
  };
  bool aGone = false;
  c.onUpdate = [&] {
    if (!aGone) Engine::DestroyImmediate(&a.GetGameObject());
    aGone = true;
  };
  Frame();
  EXPECT_EQ(b.updates, 0);
  EXPECT_EQ(d.updates, 1);  // nothing skipped past the gems that left
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->updates, 0);  // joins from the next frame
  EXPECT_EQ(c.updates, 1);
  EXPECT_EQ(manager().GemCount(), 3u);  // C, D and the new one
  Frame();
  EXPECT_EQ(c.updates, 2);
  EXPECT_EQ(d.updates, 2);
  EXPECT_EQ(joined->updates, 1);
  b.GetGameObject().SetActive(true);  // enabled again: registered again
  Frame();
  EXPECT_EQ(b.updates, 1);
}

}  // namespace
