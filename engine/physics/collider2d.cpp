/*
 * Gives each collider a static Box2D body with at most one sensor fixture. Setters only mark the
 * shape dirty; Sync, which the world runs before steps and queries, rebuilds the fixture or moves
 * the body when something differs from the last synced values. Disabling keeps the body but
 * switches it off, while OnDestroy gives it up.
 */
#include "engine/physics/collider2d.h"

#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pose2d.h"

namespace Engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

// If OnDestroy has already run, body_ is null and this second call does nothing.
Collider2D::~Collider2D() { OnDestroy(); }

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  shapeDirty_ = true;
}

void Collider2D::OnEnable() {
  PhysicsWorld2D& world = PhysicsWorld2D::Get();
  if (!body_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    body_ = world.World().CreateBody(&def);
    // A new body has no fixture, so Sync must build one even if the scale has not changed.
    shapeDirty_ = true;
  }
  body_->SetEnabled(true);
  world.Add(*this);
  Sync();
}

void Collider2D::OnDisable() {
  if (!body_) return;
  body_->SetEnabled(false);
  if (auto* world = Application::Current().FindService<PhysicsWorld2D>()) world->Remove(*this);
}

void Collider2D::OnDestroy() {
  if (!body_) return;
  // The world may be gone before the collider at shutdown. Box2D frees bodies with their world, so
  // then only the pointers are cleared.
  if (auto* world = Application::HasCurrent() ? Application::Current().FindService<PhysicsWorld2D>() : nullptr) {
    world->Remove(*this);
    world->World().DestroyBody(body_);
  }
  body_ = nullptr;
  fixture_ = nullptr;
}

void Collider2D::Sync() {
  if (!body_) return;
  const Transform& t = GetTransform();
  const Vector2 position = Physics2DPose::PositionOf(t);
  const float angle = Physics2DPose::AngleOf(t);
  const Vector3 lossy = t.LossyScale();
  const Vector2 scale{lossy.x, lossy.y};
  // A Box2D shape has its size baked in, so a new scale needs a new fixture.
  if (shapeDirty_ || !(scale == syncedScale_)) {
    if (fixture_) body_->DestroyFixture(fixture_);
    fixture_ = nullptr;
    BuildShape(*body_, scale);
    // PhysicsWorld2D::OverlapPoint reads this pointer to get from a fixture back to its collider.
    if (fixture_) fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    syncedScale_ = scale;
    shapeDirty_ = false;
  }
  if (position == syncedPosition_ && angle == syncedAngle_) return;
  syncedPosition_ = position;
  syncedAngle_ = angle;
  body_->SetTransform(b2Vec2(PhysicsWorld2D::ToMeters(position.x), PhysicsWorld2D::ToMeters(position.y)),
                      angle * kDegToRad);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) {
  if (!body_ || !IsActiveAndEnabled()) return false;
  // The transform may have moved since the last step, so the body is brought up to date before the
  // test.
  Sync();
  return fixture_ &&
         fixture_->TestPoint(b2Vec2(PhysicsWorld2D::ToMeters(worldPoint.x), PhysicsWorld2D::ToMeters(worldPoint.y)));
}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  MarkShapeDirty();
}

void BoxCollider2D::BuildShape(b2Body& body, Vector2 scale) {
  // Box2D takes half extents: a size of 100 at scale -1 gives 50 units, or 1 m. The sign is
  // dropped here but kept in the offset below, which it mirrors.
  const float halfWidth = PhysicsWorld2D::ToMeters(std::abs(size_.x * scale.x) / 2);
  const float halfHeight = PhysicsWorld2D::ToMeters(std::abs(size_.y * scale.y) / 2);
  // Box2D refuses degenerate polygons; an empty box answers nothing.
  if (!(halfWidth > 0) || !(halfHeight > 0)) return;
  b2PolygonShape box;
  box.SetAsBox(halfWidth, halfHeight,
               b2Vec2(PhysicsWorld2D::ToMeters(Offset().x * scale.x), PhysicsWorld2D::ToMeters(Offset().y * scale.y)),
               0);
  b2FixtureDef def;
  def.shape = &box;
  def.isSensor = true;
  def.density = 0;
  fixture_ = body.CreateFixture(&def);
}

}  // namespace Engine
