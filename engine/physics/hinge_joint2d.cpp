/*
 * Supplies the revolute joint for Joint2D, which decides when it is made, tagged and destroyed.
 */
#include "engine/physics/hinge_joint2d.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_world.h"

namespace Engine {

b2Joint* HingeJoint2D::CreateJoint(b2Body& own, b2Body& connected) {
  b2RevoluteJointDef def;
  def.bodyA = &own;
  def.bodyB = &connected;
  def.localAnchorA = b2Vec2(PhysicsWorld2D::ToMeters(Anchor().x), PhysicsWorld2D::ToMeters(Anchor().y));
  def.localAnchorB = b2Vec2(PhysicsWorld2D::ToMeters(ConnectedAnchor().x), PhysicsWorld2D::ToMeters(ConnectedAnchor().y));
  // Makes the bodies' present relative turn the joint's zero angle: own at 0.5 and connected at
  // 0.2 radians give -0.3.
  def.referenceAngle = connected.GetAngle() - own.GetAngle();
  def.collideConnected = false;
  return own.GetWorld()->CreateJoint(&def);
}

}  // namespace Engine
