#include "gameplay/paint/animations_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::Gameplay::Sparvo::AnimationsManager;
using Engine::Vector3;

// Draws the low end, the high end, the middle, then the low end again.
class EdgeRandom : public Engine::Random {
 public:
  float Range(float a, float b) override {
    constexpr float kFractions[] = {0, 1, 0.5f, 0};
    return a + (b - a) * kFractions[draws_++ % 4];
  }

 private:
  int draws_ = 0;
};

class AnimationsManagerTest : public Testing::EngineTest {
 protected:
  AnimationsManagerTest() { Engine::Random::SetDefault(std::make_shared<EdgeRandom>()); }
  ~AnimationsManagerTest() override { Engine::Random::SetDefault(nullptr); }
};

TEST_F(AnimationsManagerTest, TheFlightBowsOutAlongTheNormalOfItsLine) {
  // Defaults: halfway along, up to 30 units aside. start (0, 0) to end (100, 0): normal (0, -1).
  const Vector3 start{0, 0, 5}, end{100, 0, 9};
  const auto left = AnimationsManager::ComputePaintWayPoints(start, end);   // r = -30
  const auto right = AnimationsManager::ComputePaintWayPoints(start, end);  // r = +30
  const auto middle = AnimationsManager::ComputePaintWayPoints(start, end); // r = 0
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0], end);
  EXPECT_EQ(left[1], left[2]);
  EXPECT_EQ(left[1], (Vector3{50, 30, 5}));  // the control point keeps the start's depth
  EXPECT_EQ(right[1], (Vector3{50, -30, 5}));
  EXPECT_EQ(middle[1], (Vector3{50, 0, 5}));
  // A diagonal line: the offset is perpendicular to it, of the drawn length.
  const auto diagonal = AnimationsManager::ComputePaintWayPoints({0, 0, 0}, {30, 40, 0});  // r = -30
  EXPECT_NEAR(diagonal[1].x, 15 - 30 * 0.8f, 1e-4);
  EXPECT_NEAR(diagonal[1].y, 20 + 30 * 0.6f, 1e-4);
  // No line at all: no offset.
  const auto still = AnimationsManager::ComputePaintWayPoints({7, 8, 1}, {7, 8, 1});
  EXPECT_EQ(still[1], (Vector3{7, 8, 1}));
}

TEST_F(AnimationsManagerTest, LeavingCompletesEveryFlightWithItsCallbacks) {
  auto& a = Engine::GameObject::Create("A");
  auto& b = Engine::GameObject::Create("B");
  int landed = 0;
  AnimationsManager::NewPaintingSequence(a.GetTransform())
      .Append(Engine::DOMoveX(a.GetTransform(), 100, 1))
      .OnComplete([&] { ++landed; });
  AnimationsManager::NewPaintingSequence(b.GetTransform())
      .Append(Engine::DOMoveX(b.GetTransform(), 50, 1))
      .OnComplete([&] { ++landed; });
  Frame();
  AnimationsManager::CompleteAllPaintingSequences();
  EXPECT_EQ(landed, 2);
  EXPECT_FLOAT_EQ(a.GetTransform().Position().x, 100);
  EXPECT_FALSE(Engine::Tweening::IsTweening(AnimationsManager::paintingSequenceName));
  // A flight dies with its object.
  AnimationsManager::NewPaintingSequence(a.GetTransform()).Append(Engine::DOMoveX(a.GetTransform(), 0, 1));
  Engine::Destroy(a);
  Frames(2);
  EXPECT_FALSE(Engine::Tweening::IsTweening(AnimationsManager::paintingSequenceName));
}

}  // namespace
