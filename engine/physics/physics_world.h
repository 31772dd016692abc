#pragma once
// PhysicsWorld2D: the service that owns the Box2D world of the running application and steps
// it once per fixed step, after the components' FixedUpdate (a FixedUpdate-stage system).
//
// Units: the API of this module is in world units (the scene's), seconds and degrees; Box2D
// works in metres and radians. One metre is kWorldUnitsPerMeter world units, chosen so that
// Box2D's fixed speed limit of 2 m per step allows 100 world units per step, enough for a
// board flung across a screen of a thousand units.
//
// Poses are kept in sync both ways: before each step a body or collider whose transform was
// moved since the last step is placed where its transform says (a teleport: the velocity is
// kept); after the step every moving body writes its new pose into its transform (world x, y
// and the turn about z; the transform's z and its x and y turns stay).
#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/math.h"

class b2World;
class b2Body;

namespace Engine {

class Rigidbody2D;
class Collider2D;

class PhysicsWorld2D final : public Service {
 public:
  static constexpr float kWorldUnitsPerMeter = 50.0f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  // The running application's world (made on first use).
  static PhysicsWorld2D& Get();

  // World units per second squared; (0, -9.81) by default.
  Vector2 Gravity() const { return gravity_; }
  void SetGravity(Vector2 gravity);

  // One step of the given duration: pre-step sync, Box2D step, post-step write-back. The
  // fixed-step system calls it with the fixed step; tests may call it directly.
  void Simulate(float dt);
  // Places every collider where its transform is now (queries call it before searching).
  void SyncColliders();

  // The collider under a world point with the smallest world z (the front-most for the
  // camera); null when none. Only enabled colliders on active objects answer.
  Collider2D* OverlapPoint(Vector2 worldPoint);

  b2World& World() { return *world_; }
  static float ToMeters(float units) { return units / kWorldUnitsPerMeter; }
  static float ToUnits(float meters) { return meters * kWorldUnitsPerMeter; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  void Add(Rigidbody2D& body) { bodies_.push_back(&body); }
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider) { colliders_.push_back(&collider); }
  void Remove(Collider2D& collider);

  std::unique_ptr<b2World> world_;
  Vector2 gravity_{0, -9.81f};
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  Application::SystemId system_ = 0;
};

// Queries in the style of the engine the game was written against.
namespace Physics2D {
Collider2D* OverlapPoint(Vector2 worldPoint);
Vector2 Gravity();
void SetGravity(Vector2 gravity);
}  // namespace Physics2D

}  // namespace Engine
