#pragma once
// SpringJoint2D: a spring between an anchor of the owner's body and one of the connected body,
// at rest at `Distance` apart, with an oscillation frequency in hertz and a damping ratio (a
// Box2D distance joint made soft). A frequency of 0 makes the distance rigid. The distance and
// anchors are always given: nothing is measured from the bodies' current places.
#include "engine/physics/joint2d.h"

namespace Engine {

class SpringJoint2D final : public Joint2D {
 public:
  float Distance() const { return distance_; }  // world units
  void SetDistance(float distance);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);
  float Frequency() const { return frequency_; }
  void SetFrequency(float hertz);

 protected:
  b2Joint* CreateJoint(b2Body& own, b2Body& connected) override;

 private:
  float distance_ = 1;
  float dampingRatio_ = 0;
  float frequency_ = 1;
};

}  // namespace Engine
