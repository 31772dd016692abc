#pragma once
// Tweens of a transform. Each has the transform as its target; link it to its scene object with
// SetLink when it should die with it. A tween whose transform is destroyed is killed at its
// next step without touching it (OnKill runs, OnComplete does not).
#include <span>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"

namespace Engine {

// World position.
Tween DOMove(Transform& transform, Vector3 to, float duration);
Tween DOMoveX(Transform& transform, float to, float duration);
Tween DOMoveY(Transform& transform, float to, float duration);
Tween DOMoveZ(Transform& transform, float to, float duration);
// Local position.
Tween DOLocalMove(Transform& transform, Vector3 to, float duration);
Tween DOLocalMoveX(Transform& transform, float to, float duration);
Tween DOLocalMoveY(Transform& transform, float to, float duration);
Tween DOLocalMoveZ(Transform& transform, float to, float duration);
// Local scale.
Tween DOScale(Transform& transform, Vector3 to, float duration);
Tween DOScale(Transform& transform, float to, float duration);
Tween DOScaleX(Transform& transform, float to, float duration);
Tween DOScaleY(Transform& transform, float to, float duration);
// Rotation (world or local) to Euler angles in degrees, or by them with the Add modes.
Tween DORotate(Transform& transform, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
// To a rotation the short way.
Tween DORotateQuaternion(Transform& transform, Quaternion to, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, Quaternion to, float duration);

// Shakes the local rotation around the one it has when the tween starts and ends there: about
// vibrato × duration swings (at least one), alternating in direction, each axis swinging up to
// strength degrees; randomness (0..180) lets each swing fall short by up to randomness/180 of
// it; with fadeOut the swings shrink linearly towards the end. Linear unless eased otherwise.
// The swings are drawn from Engine::Random::Default() when the call is made.
Tween DOShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

// Along a path from the position the transform has when the tween starts through the
// waypoints, at constant speed (the curve is measured in `resolution` pieces per segment).
// Cubic Bézier waypoints come in threes per segment: the segment's end point, then its first
// control point (near its start), then its second control point (near its end). Catmull-Rom
// passes through every point, its ends tangent towards their neighbours.
Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
             PathMode mode = PathMode::Full3D, int resolution = 10);
Tween DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);
// The same from points the caller keeps (copied): a path tween allocates nothing once the
// paths of earlier tweens are there to reuse.
Tween DOPath(Transform& transform, std::span<const Vector3> waypoints, float duration, PathType type = PathType::Linear,
             PathMode mode = PathMode::Full3D, int resolution = 10);
Tween DOLocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration,
                  PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);

}  // namespace Engine
