/*
 * Drives 2D bodies and box colliders through the engine's frames and checks velocity, position,
 * rotation, sleep and point queries against values worked out by hand. The fixture gives frames
 * and fixed steps the same length, so a count of steps is also a length of game time. The body
 * tests change a body or its transform, step, and read both back, because the step is where one
 * takes up changes made to the other. The collider tests work without rigidbodies and query right
 * after a change, with no step between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/engine_test.h"

namespace {
using Engine::BoxCollider2D;
using Engine::ForceMode2D;
using Engine::GameObject;
using Engine::Rigidbody2D;
using Engine::Vector2;
using Engine::Vector3;

class Physics2DTest : public Testing::EngineTest {
 protected:
  // Shared by the fixed step and the frame length. If the two differed, a frame could run no step
  // or several, and the expected values below would not hold.
  static constexpr float kDt = 0.02f;
  Physics2DTest() { Engine::Time::SetFixedDeltaTime(kDt); }
  // Frames of exactly one fixed step each.
  void Steps(int n) { Frames(n, kDt); }

  // Gravity is turned off so that a body moves only by what the test gives it; a test about
  // falling has to set the scale back to 1.
  Rigidbody2D& Body(const char* name, Vector3 position = {}) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    auto& body = go.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    return body;
  }
  // The object gets no Rigidbody2D, so the collider follows its transform alone. The z of the
  // position matters here: it orders overlapping boxes for OverlapPoint.
  BoxCollider2D& Box(const char* name, Vector3 position, Vector2 size) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(size);
    return box;
  }
};

TEST_F(Physics2DTest, LinearDampingSlowsADriftStepByStepAndWritesTheTransform) {
  Rigidbody2D& body = Body("board", {100, 50, 3});
  body.SetDrag(12);
  body.SetVelocity({600, 0});
  Steps(1);
  // Box2D damps first (v / (1 + dt * damping)), then moves by the damped velocity.
  const float v1 = 600 / (1 + kDt * 12);
  // The divisor is 1 + 0.02 * 12 = 1.24, so v1 is about 483.9 and one step moves the body about
  // 9.7 units, to x 109.7.
  EXPECT_NEAR(body.Velocity().x, v1, 1e-2);
  const Vector3 p = body.GetTransform().Position();
  EXPECT_NEAR(p.x, 100 + v1 * kDt, 1e-3);
  EXPECT_FLOAT_EQ(p.y, 50);
  EXPECT_FLOAT_EQ(p.z, 3) << "the transform's depth is not the physics'";
  // Each step divides the velocity by 1.24 again; after 61 steps in all, 600 has shrunk to about a
  // thousandth of a unit per second.
  Steps(60);
  EXPECT_LT(body.Velocity().x, 1);
  const float settled = body.GetTransform().Position().x;
  Steps(10);
  EXPECT_NEAR(body.GetTransform().Position().x, settled, 0.2f);

  body.SetDrag(0);
  body.SetVelocity({4000, 0});
  // With no damping, 4000 units per second over 0.02 s is 80 units in this single step.
  Steps(1);
  EXPECT_NEAR(body.GetTransform().Position().x, settled + 80, 0.5f) << "a fast fling is not capped by Box2D's speed limit";
}

TEST_F(Physics2DTest, ATransformMovedByOthersTeleportsTheBodyAndKeepsItsVelocity) {
  auto& parent = GameObject::Create("collider");
  Rigidbody2D& body = Body("board");
  body.GetTransform().SetParent(&parent.GetTransform(), false);
  body.SetVelocity({50, 0});
  Steps(1);
  // The first step brought the body to x 1, which this overwrites. With the parent's move the
  // world position is (200, 100), and the next step adds 50 * 0.02 = 1 to x.
  body.GetTransform().SetLocalPosition({200, 0, 0});
  parent.GetTransform().SetPosition({0, 100, 0});
  Steps(1);
  EXPECT_NEAR(body.Position().x, 201, 1e-3);
  EXPECT_NEAR(body.Position().y, 100, 1e-3);
  // The body's world position is written back in the parent's frame, so the parent's 100 in y must
  // not show up in the local position.
  EXPECT_NEAR(body.GetTransform().LocalPosition().x, 201, 1e-3);
  EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0, 1e-3);

  body.GetTransform().SetRotation(Engine::Quaternion::FromEulerZ(30));
  Steps(1);
  EXPECT_NEAR(body.Rotation(), 30, 1e-3);
}

TEST_F(Physics2DTest, BodyTypesGravityAndSimulation) {
  Engine::Physics2D::SetGravity({0, -10});
  Rigidbody2D& falling = Body("falling");
  falling.SetGravityScale(1);
  Rigidbody2D& kinematic = Body("kinematic");
  kinematic.SetBodyType(Engine::RigidbodyType2D::Kinematic);
  kinematic.SetGravityScale(1);
  kinematic.SetVelocity({10, 0});
  kinematic.AddForce({0, 1000}, ForceMode2D::Impulse);
  Rigidbody2D& paused = Body("paused");
  paused.SetVelocity({10, 0});
  paused.SetSimulated(false);
  // Fifty steps are one second: the falling body reaches -10 and drops about 5 units, while the
  // kinematic one covers 10 units by its velocity alone.
  Steps(50);
  EXPECT_NEAR(falling.Velocity().y, -10, 1e-3);
  EXPECT_LT(falling.GetTransform().Position().y, -4);
  EXPECT_NEAR(kinematic.GetTransform().Position().x, 10, 1e-3);
  EXPECT_NEAR(kinematic.GetTransform().Position().y, 0, 1e-4) << "a kinematic body ignores gravity and forces";
  EXPECT_EQ(paused.GetTransform().Position(), Vector3(0, 0, 0));
  paused.SetSimulated(true);
  Steps(1);
  EXPECT_NEAR(paused.GetTransform().Position().x, 0.2f, 1e-4) << "it kept its velocity while out of the world";
}

TEST_F(Physics2DTest, ForcesAndTorquesInWorldUnits) {
  Rigidbody2D& body = Body("balloon");
  body.SetMass(0.5f);
  body.SetInertia(2);
  body.AddForce({10, 0}, ForceMode2D::Impulse);
  // An impulse acts at once, without a step: 10 / 0.5 = 20.
  EXPECT_NEAR(body.Velocity().x, 20, 1e-4);
  // An impulse torque of the inertia times an angle in radians turns by that angle per second.
  body.AddTorque(90 * (3.14159265f / 180) * 2, ForceMode2D::Impulse);
  // The impulse is about 3.14; divided by the inertia 2 it is about 1.57 radians per second, which
  // reads back as 90 degrees per second.
  EXPECT_NEAR(body.AngularVelocity(), 90, 1e-3);
  body.SetAngularVelocity(0);
  body.GetTransform().SetRotation(Engine::Quaternion::FromEulerZ(90));
  // The step lets the body take up the transform's new turn. The velocity is cleared afterwards,
  // since the first impulse still carries the body along x.
  Steps(1);
  body.SetVelocity({});
  body.AddRelativeForce({10, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body.Velocity().x, 0, 1e-3);
  EXPECT_NEAR(body.Velocity().y, 20, 1e-3) << "a relative force follows the body's turn";
  body.SetVelocity({});
  body.AddForceAtPosition({0, 10}, body.Position() + Vector2{1, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body.Velocity().y, 20, 1e-3);
  // The push acts 1 unit to the right of the centre and points up, so its torque is +10 and the
  // turn is positive.
  EXPECT_GT(body.AngularVelocity(), 0) << "an off-centre push also turns it";
}

TEST_F(Physics2DTest, ANeverSleepingBodyStaysAwake) {
  Rigidbody2D& restless = Body("board");
  restless.SetSleepMode(Engine::RigidbodySleepMode2D::NeverSleep);
  Rigidbody2D& sleepy = Body("other");
  // Two seconds without movement, longer than the half second after which Box2D by default puts a
  // resting body to sleep.
  Steps(100);
  EXPECT_TRUE(restless.IsAwake());
  EXPECT_FALSE(sleepy.IsAwake());
}

TEST_F(Physics2DTest, OverlapPointAnswersTheFrontMostColliderUnderThePoint) {
  BoxCollider2D& board = Box("board", {0, 0, 0}, {200, 100});
  BoxCollider2D& tray = Box("tray", {50, 0, -1}, {40, 40});
  // The tray covers x 30 to 70 and y -20 to 20, inside the board, so this point lies in both and
  // the smaller z wins. The next point is on the board alone, and the third is above the board's
  // top edge at y 50.
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({60, 10}), &tray);
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({-60, 10}), &board);
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({0, 60}), nullptr);

  tray.SetEnabled(false);
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({60, 10}), &board);
  tray.SetEnabled(true);
  tray.GetGameObject().SetActive(false);
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({60, 10}), &board);
  tray.GetGameObject().SetActive(true);
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({60, 10}), &tray);

  // Moving the transform moves the collider without a physics step.
  tray.GetTransform().SetPosition({-50, 0, -1});
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({60, 10}), &board);
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({-60, 10}), &tray);
  Engine::Destroy(tray.GetGameObject());
  // Destroy takes effect with the frame, so the query has to wait for it.
  Frame();
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({-60, 10}), &board);
}

TEST_F(Physics2DTest, BoxSizeAndOffsetFollowTheTransformsScaleAndTurn) {
  struct Case {
    Vector3 scale;
    float degrees;
    Vector2 inside, outside;
  } cases[] = {
      {{1, 1, 1}, 0, {14, 0}, {16, 0}},       // 20 x 10 box centred on (5, 0)
      {{2, 1, 1}, 0, {29, 0}, {31, 0}},       // twice as wide, offset twice as far
      {{-1, 1, 1}, 0, {-14, 0}, {14, 0}},     // mirrored: the offset flips
      {{1, 1, 1}, 90, {0, 14}, {14, 0}},      // turned a quarter: the box stands up
  };
  // Unscaled, the box covers x -5 to 15, so 14 is inside and 16 outside. Doubled it covers -10 to
  // 30, and mirrored -15 to 5. Turned by 90 degrees its centre moves to (0, 5) and it covers y -5
  // to 15.
  for (const Case& c : cases) {
    auto& go = GameObject::Create("box");
    go.GetTransform().SetLocalScale(c.scale);
    go.GetTransform().SetRotation(Engine::Quaternion::FromEulerZ(c.degrees));
    auto& box = go.AddComponent<BoxCollider2D>();
    box.SetSize({20, 10});
    box.SetOffset({5, 0});
    EXPECT_TRUE(box.OverlapPoint(c.inside)) << c.scale.x << " " << c.degrees;
    EXPECT_FALSE(box.OverlapPoint(c.outside)) << c.scale.x << " " << c.degrees;
    Engine::DestroyImmediate(&go);
  }
}

}  // namespace
