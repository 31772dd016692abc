#pragma once
// Joint2D: the base of the joints between the body on the joint's own object (its owner) and a
// connected body. The Box2D joint exists while the component is enabled and both bodies exist;
// one that Box2D took away with a body (a destroyed Rigidbody2D) is made again at the next
// fixed step if both are back. Destroying the component destroys its own joint only: the bodies
// and their other joints stay.
//
// Anchors are points in each body's own frame (its position and turn, without the transform's
// scale), in world units. Without a connected body there is no joint.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Joint;
class b2Body;

namespace Engine {

class Rigidbody2D;

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // The point of the owner's body the joint holds.
  Vector2 Anchor() const { return anchor_; }
  void SetAnchor(Vector2 anchor);
  // The point of the connected body the joint holds.
  Vector2 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 anchor);
  // The owner's body (the Rigidbody2D on this object), or null.
  Rigidbody2D* AttachedRigidbody() const;
  bool HasJoint() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  // Box2D tells the joint that it destroyed its b2Joint with a body.
  void ForgetDestroyedJoint() { joint_ = nullptr; }

 protected:
  // Makes the Box2D joint between the two bodies with the current settings.
  virtual b2Joint* CreateJoint(b2Body& own, b2Body& connected) = 0;
  b2Joint* Joint() const { return joint_; }
  // Makes the joint again with the current settings (after a change of bodies or anchors).
  void Rebuild();

 private:
  void EnsureJoint();
  void DestroyJoint();

  Ref<Rigidbody2D> connectedBody_;
  Vector2 anchor_, connectedAnchor_;
  b2Joint* joint_ = nullptr;
};

}  // namespace Engine
