#pragma once
// The 2D pose the physics reads from and writes to a transform: world x and y, and the turn
// about z in degrees [0, 360).
#include "engine/core/transform.h"

namespace Engine::Physics2DPose {

inline Vector2 PositionOf(const Transform& t) { return t.Position().XY(); }
inline float AngleOf(const Transform& t) { return t.EulerAngles().z; }

// Moves the transform to the pose, keeping its world z and its turns about x and y.
inline void Write(Transform& t, Vector2 position, float degrees) {
  const Vector3 p = t.Position();
  t.SetPosition({position.x, position.y, p.z});
  const Vector3 e = t.EulerAngles();
  if (e.z != degrees) t.SetRotation(Quaternion::Euler(e.x, e.y, degrees));
}

}  // namespace Engine::Physics2DPose
