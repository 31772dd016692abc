/*
 * Makes the tweens that move, scale, turn and shake a transform. Small access types read and write
 * one property, the plugins templated on them work out each step, and a shortcut pairs the two and
 * hands them to the current TweenManager. The plugins defined here take their starting value in
 * Startup and compute every step from it in Apply, so Startup has to come first. They reach the
 * transform through a Ref and look it up at each use, doing nothing once it is gone. Path curves
 * are built at Startup, whereas shake offsets are drawn when the shortcut is called.
 */
#include "engine/tween/shortcuts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/random.h"
#include "engine/tween/path.h"
#include "engine/tween/tween_manager.h"

namespace Engine {
namespace {

// Returns a reference so that AxisOf::Set can write the component in place. An axis other than 0
// or 1 means z.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// This and the access types below share the same static Get and Set, so a plugin's property is
// chosen at compile time and costs no stored state.
struct WorldPosition {
  static Vector3 Get(const Transform& t) { return t.Position(); }
  static void Set(Transform& t, Vector3 v) { t.SetPosition(v); }
};
struct LocalPosition {
  static Vector3 Get(const Transform& t) { return t.LocalPosition(); }
  static void Set(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
};
struct LocalScale {
  static Vector3 Get(const Transform& t) { return t.LocalScale(); }
  static void Set(Transform& t, Vector3 v) { t.SetLocalScale(v); }
};
struct WorldRotation {
  static Quaternion Get(const Transform& t) { return t.Rotation(); }
  static void Set(Transform& t, Quaternion q) { t.SetRotation(q); }
};
struct LocalRotation {
  static Quaternion Get(const Transform& t) { return t.LocalRotation(); }
  static void Set(Transform& t, Quaternion q) { t.SetLocalRotation(q); }
};

// One axis of a vector property; the other two keep their values of the moment.
template <class Base, int A>
struct AxisOf {
  static float Get(const Transform& t) {
    Vector3 v = Base::Get(t);
    return Axis(v, A);
  }
  static void Set(Transform& t, float value) {
    // Reads the vector afresh on each write, so an X tween and a Y tween can run on one transform
    // without undoing each other.
    Vector3 v = Base::Get(t);
    Axis(v, A) = value;
    Base::Set(t, v);
  }
};

// Rotation through Euler angles (may turn more than half a turn, or beyond 360 degrees).
template <class Access>
class EulerPlugin final : public TweenPlugin {
 public:
  EulerPlugin(Transform& t, Vector3 end) : t_(&t), end_(end) {}
  void Startup() override {
    // Taken at the start and not in the constructor, so movement between making the tween and
    // starting it is respected.
    if (Transform* t = t_.Get()) start_ = Access::Get(*t).EulerAngles();
  }
  void Apply(float k) override {
    if (Transform* t = t_.Get()) {
      // Mixes the angles as plain numbers and makes a rotation only afterwards. From y = 0 to 720,
      // k = 0.25 gives 180 degrees and the whole tween two full turns, which a mix of two
      // quaternions could not express.
      const Vector3 e = TweenMath::Lerp(start_, end_, k);
      Access::Set(*t, Quaternion::Euler(e.x, e.y, e.z));
    }
  }
  bool TargetAlive() const override { return t_.Get() != nullptr; }

 private:
  Ref<Transform> t_;
  Vector3 start_, end_;
};

// Adds Euler angles to the rotation the transform has when the tween starts, about the
// reference axes (world or parent: before it) or its own axes (after it).
template <class Access>
class AddRotationPlugin final : public TweenPlugin {
 public:
  AddRotationPlugin(Transform& t, Vector3 by, bool ownAxes) : t_(&t), by_(by), ownAxes_(ownAxes) {}
  void Startup() override {
    if (Transform* t = t_.Get()) start_ = Access::Get(*t);
  }
  void Apply(float k) override {
    if (Transform* t = t_.Get()) {
      // Scales the whole turn by k and applies it to the stored start, not to the current
      // rotation, so steps don't pile up rounding errors and k may also run backwards.
      const Vector3 e = by_ * k;
      const Quaternion turn = Quaternion::Euler(e.x, e.y, e.z);
      Access::Set(*t, ownAxes_ ? start_ * turn : turn * start_);
    }
  }
  bool TargetAlive() const override { return t_.Get() != nullptr; }

 private:
  Ref<Transform> t_;
  Vector3 by_;
  bool ownAxes_;
  Quaternion start_;
};

// A path tween's waypoints and samples. Records are recycled (per thread, as tweens are): a
// path tween takes a spare one and gives it back when it goes, keeping its vectors' room, so
// that steady flights along paths allocate nothing.
struct PathRecord {
  std::vector<Vector3> waypoints;
  TweenPath path;
};

// One list per thread, so no lock is needed. It owns the records not in use; a record joins the
// list of whichever thread destroys its plugin.
std::vector<std::unique_ptr<PathRecord>>& SparePathRecords() {
  // Never destroyed: a tween manager that goes after the thread's objects still gives back.
  thread_local auto* spare = new std::vector<std::unique_ptr<PathRecord>>;
  return *spare;
}

// Stands in for delete: the handle's end wraps the raw pointer in an owning entry of the spare
// list, with the vectors' capacity intact.
struct GivePathRecordBack {
  void operator()(PathRecord* record) const { SparePathRecords().emplace_back(record); }
};
using PathRecordHandle = std::unique_ptr<PathRecord, GivePathRecordBack>;

PathRecordHandle TakePathRecord() {
  auto& spare = SparePathRecords();
  if (spare.empty()) return PathRecordHandle(new PathRecord);
  // Ownership leaves the list's entry before the pop, which then removes an empty pointer and
  // frees nothing.
  PathRecordHandle record(spare.back().release());
  spare.pop_back();
  return record;
}

template <class Access>
class PathPlugin final : public TweenPlugin {
 public:
  PathPlugin(Transform& t, std::span<const Vector3> waypoints, PathType type, int resolution)
      : t_(&t), record_(TakePathRecord()), type_(type), resolution_(resolution) {
    // The points must be copied here: the caller's span may be gone before Startup, as it is with
    // the overloads taking a vector. The assignment also replaces what a recycled record still
    // held.
    record_->waypoints.assign(waypoints.begin(), waypoints.end());
    // Makes the room now, so that Build in Startup needn't grow the vectors. The path itself still
    // holds a recycled record's old curve until then.
    record_->path.Reserve(waypoints.size(), type_, resolution_);
  }
  void Startup() override {
    // Waypoints are in the space of Access: world for DOPath, the parent's for DOLocalPath. The
    // start is read in that same space.
    if (Transform* t = t_.Get()) record_->path.Build(Access::Get(*t), record_->waypoints, type_, resolution_);
  }
  void Apply(float k) override {
    // The path clamps k, so an ease that overshoots, such as OutBack, waits at the path's end
    // instead of running past it.
    if (Transform* t = t_.Get()) Access::Set(*t, record_->path.PointAtDistanceFraction(k));
  }
  bool TargetAlive() const override { return t_.Get() != nullptr; }

 private:
  Ref<Transform> t_;
  PathRecordHandle record_;
  PathType type_;
  int resolution_;
};

// Swings between precomputed offsets, evenly spaced in time, starting and ending at rest.
class ShakeRotationPlugin final : public TweenPlugin {
 public:
  // Needs at least two keys, because Apply subtracts one from the count and one more for the last
  // piece, in unsigned arithmetic. DOShakeRotation passes swings + 1 keys with swings at least 1.
  ShakeRotationPlugin(Transform& t, std::vector<Vector3> keys) : t_(&t), keys_(std::move(keys)) {}
  void Startup() override {
    if (Transform* t = t_.Get()) start_ = t->LocalRotation();
  }
  void Apply(float k) override {
    Transform* t = t_.Get();
    if (!t) return;
    const size_t segments = keys_.size() - 1;
    const float x = std::clamp(k, 0.0f, 1.0f) * static_cast<float>(segments);
    // With 5 keys and k = 0.6, x is 2.4: piece 2, mixed 0.4 of the way to key 3. At k = 1, x is 4
    // but i stays 3, so the mix lands on the last key without reading beyond it.
    const size_t i = std::min(static_cast<size_t>(x), segments - 1);
    const Vector3 e = TweenMath::Lerp(keys_[i], keys_[i + 1], x - static_cast<float>(i));
    // Multiplying on the right swings about the transform's own axes as they stood at the start.
    t->SetLocalRotation(start_ * Quaternion::Euler(e.x, e.y, e.z));
  }
  bool TargetAlive() const override { return t_.Get() != nullptr; }

 private:
  Ref<Transform> t_;
  std::vector<Vector3> keys_;
  Quaternion start_;
};

// V follows from the target value: a float for one axis, a Vector3 for a whole vector, a
// Quaternion for a rotation. It has to match what Access reads and writes.
template <class Access, class V>
Tween Make(Transform& t, V to, float duration) {
  return TweenManager::Current().NewTweener<MemberPlugin<Transform, V, Access>>(duration, t, to).SetTarget(t);
}

template <class Access>
Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
  TweenManager& m = TweenManager::Current();
  switch (mode) {
    // The angles become a single orientation here, so whole turns are lost: 370 degrees ends the
    // same as 10.
    case RotateMode::Fast:
      return m.NewTweener<MemberPlugin<Transform, Quaternion, Access>>(duration, t,
                                                                      Quaternion::Euler(euler.x, euler.y, euler.z))
          .SetTarget(t);
    case RotateMode::FastBeyond360:
      // Passes the angles on as numbers, which keeps turns beyond 360 degrees.
      return m.NewTweener<EulerPlugin<Access>>(duration, t, euler).SetTarget(t);
    case RotateMode::WorldAxisAdd:
      // The flag picks the side of the product: false turns about the reference axes, true in the
      // next case about the transform's own.
      return m.NewTweener<AddRotationPlugin<Access>>(duration, t, euler, false).SetTarget(t);
    case RotateMode::LocalAxisAdd:
      return m.NewTweener<AddRotationPlugin<Access>>(duration, t, euler, true).SetTarget(t);
  }
  // Reached only by a mode value outside the enumerators handled above; no tweener is made for it.
  return Tween();
}

}  // namespace

Tween DOMove(Transform& t, Vector3 to, float d) { return Make<WorldPosition>(t, to, d); }
Tween DOMoveX(Transform& t, float to, float d) { return Make<AxisOf<WorldPosition, 0>>(t, to, d); }
Tween DOMoveY(Transform& t, float to, float d) { return Make<AxisOf<WorldPosition, 1>>(t, to, d); }
Tween DOMoveZ(Transform& t, float to, float d) { return Make<AxisOf<WorldPosition, 2>>(t, to, d); }
Tween DOLocalMove(Transform& t, Vector3 to, float d) { return Make<LocalPosition>(t, to, d); }
Tween DOLocalMoveX(Transform& t, float to, float d) { return Make<AxisOf<LocalPosition, 0>>(t, to, d); }
Tween DOLocalMoveY(Transform& t, float to, float d) { return Make<AxisOf<LocalPosition, 1>>(t, to, d); }
Tween DOLocalMoveZ(Transform& t, float to, float d) { return Make<AxisOf<LocalPosition, 2>>(t, to, d); }
Tween DOScale(Transform& t, Vector3 to, float d) { return Make<LocalScale>(t, to, d); }
Tween DOScale(Transform& t, float to, float d) { return Make<LocalScale>(t, Vector3{to, to, to}, d); }
Tween DOScaleX(Transform& t, float to, float d) { return Make<AxisOf<LocalScale, 0>>(t, to, d); }
Tween DOScaleY(Transform& t, float to, float d) { return Make<AxisOf<LocalScale, 1>>(t, to, d); }

Tween DORotate(Transform& t, Vector3 euler, float d, RotateMode mode) { return Rotate<WorldRotation>(t, euler, d, mode); }
Tween DOLocalRotate(Transform& t, Vector3 euler, float d, RotateMode mode) {
  return Rotate<LocalRotation>(t, euler, d, mode);
}
Tween DORotateQuaternion(Transform& t, Quaternion to, float d) { return Make<WorldRotation>(t, to, d); }
Tween DOLocalRotateQuaternion(Transform& t, Quaternion to, float d) { return Make<LocalRotation>(t, to, d); }

Tween DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  // For example, vibrato 10 over 0.5 seconds gives 5 swings and so 6 keys.
  const int swings = std::max(1, Mathf::RoundToInt(static_cast<float>(vibrato) * duration));
  // The default randomness of 90 gives 0.5, so each axis of a swing reaches between half and all
  // of its strength.
  const float shortfall = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
  Random& random = Random::Default();
  std::vector<Vector3> keys(static_cast<size_t>(swings) + 1);
  // Skips the first and last keys, which stay at rest so that the shake leaves from and returns to
  // the starting rotation.
  for (int i = 1; i < swings; ++i) {
    const float sign = (i % 2) ? 1.0f : -1.0f;
    // With 5 swings, keys 1 to 4 are scaled by 0.8, 0.6, 0.4 and 0.2, leading evenly down to the
    // last key at rest.
    const float fade = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
    // Each axis draws its own factor, always in the order x, y, z, so the same state of the random
    // generator gives the same shake.
    const float x = random.Range(1 - shortfall, 1.0f);
    const float y = random.Range(1 - shortfall, 1.0f);
    const float z = random.Range(1 - shortfall, 1.0f);
    keys[static_cast<size_t>(i)] = Vector3{strength.x * x, strength.y * y, strength.z * z} * (sign * fade);
  }
  // Linear keeps the keys evenly spaced in time; a curved ease would crowd the swings together at
  // one end.
  return TweenManager::Current()
      .NewTweener<ShakeRotationPlugin>(duration, t, std::move(keys))
      .SetEase(Ease::Linear)
      .SetTarget(t);
}

Tween DOPath(Transform& t, std::span<const Vector3> waypoints, float d, PathType type, PathMode, int resolution) {
  return TweenManager::Current().NewTweener<PathPlugin<WorldPosition>>(d, t, waypoints, type, resolution).SetTarget(t);
}

Tween DOLocalPath(Transform& t, std::span<const Vector3> waypoints, float d, PathType type, PathMode, int resolution) {
  return TweenManager::Current().NewTweener<PathPlugin<LocalPosition>>(d, t, waypoints, type, resolution).SetTarget(t);
}

// The span points into this function's own parameter, which lives until the call returns. That is
// long enough, since PathPlugin copies the points in its constructor.
Tween DOPath(Transform& t, std::vector<Vector3> waypoints, float d, PathType type, PathMode mode, int resolution) {
  return DOPath(t, std::span<const Vector3>(waypoints), d, type, mode, resolution);
}

Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float d, PathType type, PathMode mode, int resolution) {
  return DOLocalPath(t, std::span<const Vector3>(waypoints), d, type, mode, resolution);
}

}  // namespace Engine
