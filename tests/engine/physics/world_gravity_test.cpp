// A new world pulls with the default gravity from its first step.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/engine_test.h"

namespace {

class WorldGravityTest : public Testing::EngineTest {};

TEST_F(WorldGravityTest, ANewWorldPullsWithTheDefaultGravity) {
  Engine::Time::SetFixedDeltaTime(0.02f);
  auto& body = Engine::GameObject::Create("stone").AddComponent<Engine::Rigidbody2D>();
  EXPECT_EQ(Engine::Physics2D::Gravity(), (Engine::Vector2{0, -9.81f}));
  // One frame as long as the fixed step runs a single step, so the stone gains -9.81 * 0.02, about
  // -0.196. The gravity scale is left unset, so this also depends on its default being 1.
  Frames(1, 0.02);
  EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f, 1e-4);
  EXPECT_NEAR(body.Velocity().x, 0, 1e-6);
}

}  // namespace
