#pragma once
// Collider2D and BoxCollider2D: shapes that answer point queries (Physics2D::OverlapPoint and
// OverlapPoint on one collider). Colliders are triggers: they report overlaps and never push
// bodies. Each collider is a fixture of a Box2D body of its own that follows its transform's
// world pose and lossy scale (size and offset scale with it; a negative scale mirrors the
// offset). A collider answers while it is enabled on an active object.
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace Engine {

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  // Whether the world point lies inside this collider (false while it does not answer).
  bool OverlapPoint(Vector2 worldPoint);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider2D() = default;
  // The shape, in the collider's local units, centred on the offset.
  virtual void BuildShape(b2Body& body, Vector2 scale) = 0;
  void MarkShapeDirty() { shapeDirty_ = true; }
  b2Fixture* fixture_ = nullptr;

 private:
  friend class PhysicsWorld2D;
  // Places the body and rebuilds the shape when the transform moved or the shape changed.
  void Sync();

  b2Body* body_ = nullptr;
  Vector2 offset_;
  bool isTrigger_ = false;
  bool shapeDirty_ = true;
  Vector2 syncedPosition_;
  float syncedAngle_ = 0;
  Vector2 syncedScale_{0, 0};
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  void BuildShape(b2Body& body, Vector2 scale) override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace Engine
