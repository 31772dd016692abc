#pragma once
// Small enumerations of the tween library.
namespace Engine {

// How a looping tween starts its next loop: from the start again, back and forth, or on from
// where the last loop ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// What a tween does when its linked scene object goes away or is deactivated. Every kind is
// killed when the object is destroyed.
enum class LinkBehaviour {
  KillOnDestroy,
  KillOnDisable,
  PauseOnDisable,              // paused while inactive; stays paused when active again
  PauseOnDisablePlayOnEnable,  // paused while inactive, plays on when active again
};

// Rotation tweens: to the target the short way, to the target by its Euler angles (may turn
// beyond 360 degrees), or adding the angles to the current rotation about the world or the
// local axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

enum class PathType { Linear, CatmullRom, CubicBezier };
// Path modes only steer how an oriented object would face along the path; path tweens never
// orient their object, so the mode has no effect on positions.
enum class PathMode { Full3D, Ignore, TopDown2D, Sidescroller2D };

}  // namespace Engine
