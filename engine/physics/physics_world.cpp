/*
 * Steps one Box2D world in the FixedUpdate stage and answers point queries on it. Simulate carries
 * moved transforms in, steps, and carries the results out. Bodies and colliders register
 * themselves as plain pointers, so they must remove themselves before they die.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine {

// The world is made in the body: gravity_ is declared after world_, so it is not set yet when
// the members are initialised.
PhysicsWorld2D::PhysicsWorld2D() {
  world_ = std::make_unique<b2World>(b2Vec2(ToMeters(gravity_.x), ToMeters(gravity_.y)));
  system_ = Application::Current().AddSystem(Application::Stage::FixedUpdate, 0,
                                             [this] { Simulate(Time::FixedDeltaTime()); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The system's lambda captures this, so it must not outlive the world.
  if (Application::HasCurrent()) Application::Current().RemoveSystem(system_);
}

PhysicsWorld2D& PhysicsWorld2D::Get() { return Application::Current().GetService<PhysicsWorld2D>(); }

void PhysicsWorld2D::SetGravity(Vector2 gravity) {
  gravity_ = gravity;
  world_->SetGravity(b2Vec2(ToMeters(gravity.x), ToMeters(gravity.y)));
}

// Erasing a pointer that is not listed does nothing, so a collider may be removed on disable and
// again on destroy.
void PhysicsWorld2D::Remove(Rigidbody2D& body) { std::erase(bodies_, &body); }
void PhysicsWorld2D::Remove(Collider2D& collider) { std::erase(colliders_, &collider); }

void PhysicsWorld2D::SyncColliders() {
  for (Collider2D* collider : colliders_) collider->Sync();
}

void PhysicsWorld2D::Simulate(float dt) {
  if (dt <= 0) return;
  // Moved transforms go in before the step; otherwise the write-back could overwrite them with the
  // body's old course.
  for (Rigidbody2D* body : bodies_) body->PlaceBodyFromTransformIfMoved();
  SyncColliders();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* body : bodies_) body->WriteTransformIfMoved();
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 worldPoint) {
  // Without this, a query between steps would search the colliders at their old places.
  SyncColliders();
  struct Query final : b2QueryCallback {
    b2Vec2 point;
    Collider2D* best = nullptr;
    float bestZ = 0;
    bool ReportFixture(b2Fixture* fixture) override {
      // The tree search compares bounding boxes only, so a turned box can be reported without
      // containing the point. Returning true continues the search.
      if (!fixture->TestPoint(point)) return true;
      auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
      const float z = collider->GetTransform().Position().z;
      // A hit at z 5 gives way to one at z -1; at equal z the first one reported stays.
      if (!best || z < bestZ) {
        best = collider;
        bestZ = z;
      }
      return true;
    }
  } query;
  query.point = b2Vec2(ToMeters(worldPoint.x), ToMeters(worldPoint.y));
  // The box has no extent, which is enough to find each bounding box that covers the point.
  b2AABB box;
  box.lowerBound = query.point;
  box.upperBound = query.point;
  world_->QueryAABB(&query, box);
  return query.best;
}

namespace Physics2D {
Collider2D* OverlapPoint(Vector2 worldPoint) { return PhysicsWorld2D::Get().OverlapPoint(worldPoint); }
Vector2 Gravity() { return PhysicsWorld2D::Get().Gravity(); }
void SetGravity(Vector2 gravity) { PhysicsWorld2D::Get().SetGravity(gravity); }
}  // namespace Physics2D

}  // namespace Engine
