/*
 * Turns the spring's settings into a Box2D distance joint, with lengths converted from world units
 * to meters. Each setter stores its value and then asks for a rebuild, since the settings are read
 * only while the joint definition is filled in.
 */
#include "engine/physics/spring_joint2d.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_world.h"

namespace Engine {
namespace {
b2Vec2 ToB2(Vector2 v) { return b2Vec2(PhysicsWorld2D::ToMeters(v.x), PhysicsWorld2D::ToMeters(v.y)); }
}  // namespace

void SpringJoint2D::SetDistance(float distance) {
  distance_ = distance;
  Rebuild();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  Rebuild();
}

void SpringJoint2D::SetFrequency(float hertz) {
  frequency_ = hertz;
  Rebuild();
}

b2Joint* SpringJoint2D::CreateJoint(b2Body& own, b2Body& connected) {
  b2DistanceJointDef def;
  def.bodyA = &own;
  def.bodyB = &connected;
  def.localAnchorA = ToB2(Anchor());
  def.localAnchorB = ToB2(ConnectedAnchor());
  def.length = PhysicsWorld2D::ToMeters(distance_);
  def.collideConnected = false;
  if (frequency_ > 0) {
    def.minLength = 0;
    def.maxLength = 1e6f;  // no upper limit: a spring all the way
    // Stiffness and damping are worked out from both bodies' masses as they are at this call.
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &own, &connected);
  } else {
    def.minLength = def.maxLength = def.length;
  }
  return own.GetWorld()->CreateJoint(&def);
}

}  // namespace Engine
