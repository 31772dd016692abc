#pragma once
// HingeJoint2D: pins an anchor of the owner's body to one of the connected body, leaving both
// free to turn about it (a Box2D revolute joint, without limits or motor).
#include "engine/physics/joint2d.h"

namespace Engine {

class HingeJoint2D final : public Joint2D {
 protected:
  b2Joint* CreateJoint(b2Body& own, b2Body& connected) override;
};

}  // namespace Engine
