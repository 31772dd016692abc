// Joints: a spring settling at its distance, a rigid one, joints that Box2D takes away with a
// body, and a joint destroyed alone.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::GameObject;
using Engine::Rigidbody2D;
using Engine::SpringJoint2D;
using Engine::Vector2;

class JointsTest : public Testing::EngineTest {
 protected:
  static constexpr float kDt = 0.02f;
  JointsTest() { Engine::Time::SetFixedDeltaTime(kDt); }
  void Steps(int n) { Frames(n, kDt); }
  Rigidbody2D& Body(const char* name, Vector2 at, Engine::RigidbodyType2D type = Engine::RigidbodyType2D::Dynamic) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition({at.x, at.y, 0});
    auto& body = go.AddComponent<Rigidbody2D>();
    body.SetBodyType(type);
    body.SetGravityScale(0);
    return body;
  }
  SpringJoint2D& Spring(Rigidbody2D& own, Rigidbody2D& to, float distance, float frequency) {
    auto& spring = own.GetGameObject().AddComponent<SpringJoint2D>();
    spring.SetConnectedBody(&to);
    spring.SetDistance(distance);
    spring.SetDampingRatio(0.9f);
    spring.SetFrequency(frequency);
    return spring;
  }
  static float Gap(Rigidbody2D& a, Rigidbody2D& b) { return Vector2::Distance(a.Position(), b.Position()); }
};

TEST_F(JointsTest, ASpringSettlesAtItsDistanceAndARigidOneHoldsIt) {
  Rigidbody2D& anchor = Body("anchor", {0, 0}, Engine::RigidbodyType2D::Kinematic);
  Rigidbody2D& balloon = Body("balloon", {0, 100});
  balloon.SetMass(0.1f);
  SpringJoint2D& spring = Spring(balloon, anchor, 40, 2);
  EXPECT_TRUE(spring.HasJoint());
  Steps(10);
  EXPECT_LT(Gap(balloon, anchor), 100);  // pulled in
  Steps(200);
  EXPECT_NEAR(Gap(balloon, anchor), 40, 0.5f);

  // The anchors are points of each body's frame: the balloon's end 10 units under its centre.
  spring.SetAnchor({0, -10});
  Steps(200);
  EXPECT_NEAR(Gap(balloon, anchor), 50, 0.5f);

  Rigidbody2D& other = Body("other", {0, 200});
  Spring(other, anchor, 0, 0).SetDistance(200);  // rigid at 200
  other.SetVelocity({0, 300});
  Steps(20);
  EXPECT_NEAR(Gap(other, anchor), 200, 1);
}

TEST_F(JointsTest, AJointGoesWithItsBodyAndAloneWhenDestroyed) {
  Rigidbody2D& anchor = Body("anchor", {0, 0}, Engine::RigidbodyType2D::Kinematic);
  Rigidbody2D& balloon = Body("balloon", {0, 60});
  SpringJoint2D& spring = Spring(balloon, anchor, 40, 2);
  auto& hinge = anchor.GetGameObject().AddComponent<Engine::HingeJoint2D>();
  hinge.SetConnectedBody(&Body("arm", {20, 0}));
  ASSERT_TRUE(hinge.HasJoint());
  Engine::Destroy(&spring);
  Steps(1);
  EXPECT_TRUE(hinge.HasJoint());  // the anchor's own joint stays

  SpringJoint2D& again = Spring(balloon, anchor, 40, 2);
  Engine::Destroy(&anchor);  // Box2D takes the joints of the body with it
  Steps(1);
  EXPECT_FALSE(again.HasJoint());
  Steps(10);  // and nothing is made again without it
  EXPECT_FALSE(again.HasJoint());
}

}  // namespace
