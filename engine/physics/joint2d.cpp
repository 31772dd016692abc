/*
 * Keeps a component's Box2D joint in step with its settings and bodies. OnEnable and FixedUpdate
 * both call EnsureJoint, which waits until the two bodies exist, so it does not matter which is
 * created first. Bodies and anchors are handed over at creation, so a setter destroys the joint
 * and makes it again. Each joint carries a pointer to its component, through which the listener
 * clears joint_ when Box2D removes the joint with a body.
 */
#include "engine/physics/joint2d.h"

#include <box2d/box2d.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine {
namespace {

// Hears from Box2D about joints it destroys along with a body, so that their components forget
// them. Made with the first joint, after the world, so it goes first.
class JointDestructionListener final : public Service, public b2DestructionListener {
 public:
  JointDestructionListener() { PhysicsWorld2D::Get().World().SetDestructionListener(this); }
  ~JointDestructionListener() override {
    if (!Application::HasCurrent()) return;
    // The world holds a plain pointer to the listener, which must be cleared before this object
    // goes.
    if (auto* world = Application::Current().FindService<PhysicsWorld2D>()) world->World().SetDestructionListener(nullptr);
  }
  void SayGoodbye(b2Joint* joint) override {
    if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) owner->ForgetDestroyedJoint();
  }
  void SayGoodbye(b2Fixture*) override {}
};

}  // namespace

Joint2D::~Joint2D() { DestroyJoint(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  Rebuild();
}

void Joint2D::SetAnchor(Vector2 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
  connectedAnchor_ = anchor;
  Rebuild();
}

Rigidbody2D* Joint2D::AttachedRigidbody() const { return GetGameObject().GetComponent<Rigidbody2D>(); }

void Joint2D::OnEnable() { EnsureJoint(); }
void Joint2D::OnDisable() { DestroyJoint(); }
void Joint2D::OnDestroy() { DestroyJoint(); }
void Joint2D::FixedUpdate() { EnsureJoint(); }

void Joint2D::Rebuild() {
  DestroyJoint();
  // While disabled, only the new setting is stored; OnEnable makes the joint from it later.
  if (IsActiveAndEnabled()) EnsureJoint();
}

void Joint2D::EnsureJoint() {
  if (joint_) return;
  Rigidbody2D* own = AttachedRigidbody();
  Rigidbody2D* connected = connectedBody_.Get();
  // Box2D does not allow a joint from a body to itself. Whichever condition fails, the next
  // FixedUpdate tries again.
  if (!own || !connected || own == connected || !own->Body() || !connected->Body()) return;
  // Fetched for its side effect: the listener must be registered before the first joint can be
  // destroyed.
  Application::Current().GetService<JointDestructionListener>();
  joint_ = CreateJoint(*own->Body(), *connected->Body());
  if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::DestroyJoint() {
  if (!joint_) return;
  if (Application::HasCurrent()) {
    if (auto* world = Application::Current().FindService<PhysicsWorld2D>()) world->World().DestroyJoint(joint_);
  }
  // Box2D does not call the listener for a joint destroyed by request, so the pointer is cleared
  // here.
  joint_ = nullptr;
}

}  // namespace Engine
