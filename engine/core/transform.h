#pragma once
// Transform: the position, rotation and scale of a scene object and its place in the hierarchy.
// Every scene object has exactly one; UI objects have a RectTransform, which derives from it.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/pose_change_list.h"

namespace Engine {

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees);

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  Vector3 LossyScale() const;

  const Matrix4x4& LocalToWorldMatrix() const {
    if (checkedAt_ != changes_) Refresh();
    return world_;
  }
  // Asks the processor to load what reading the world matrix touches; for loops over many
  // transforms, a few iterations ahead.
  void PrefetchPose() const {
    const char* from = reinterpret_cast<const char*>(&parent_);
    const char* to = reinterpret_cast<const char*>(&local_ + 1);
    for (const char* p = from; p < to; p += 64) __builtin_prefetch(p);
    __builtin_prefetch(to - 1);
  }
  // The matrix of the local pose (TRS), made again only when that pose changes.
  const Matrix4x4& LocalMatrix() const {
    if (localDirty_) RefreshLocal();
    return local_;
  }
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
  Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& Children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct children only
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // Grows whenever this transform or one of its ancestors changes parent or is told
  // NoteAncestryChanged, and with nothing else: a cache of a look-up up the chain (the nearest
  // sorting group) compares it, so a reparenting elsewhere costs it nothing.
  uint64_t AncestryVersion() const {
    if (ancestryCheckedAt_ != changes_) RefreshAncestry();
    return ancestryAt_;
  }
  // For a component that descendants look up (a sorting group enabled or disabled here).
  void NoteAncestryChanged() { ancestryStamp_ = ++changes_; }

  // Set whenever the pose or parent changes (this transform's or an ancestor's); cleared by
  // whoever reads it.
  bool HasChanged() const { return hasChanged_ || Version() != changeSeenAt_; }
  void SetHasChanged(bool changed);
  // Grows whenever the world pose may have changed (this transform's pose or parent, or an
  // ancestor's): a reader compares it later to know whether to read again. Unlike HasChanged,
  // nobody resets it. (The low bits of the version; a reader compares for equality only.)
  uint32_t PoseVersion() const { return static_cast<uint32_t>(Version()); }
  // Grows whenever this transform's own pose or parent changes, not an ancestor's: a reader of
  // the pose relative to the parent compares it, without the chain to the root being checked.
  uint32_t LocalPoseVersion() const { return static_cast<uint32_t>(stamp_); }
  // Grows with every pose or parent change of any transform (and every NoteAncestryChanged):
  // while it stands still, no world matrix, pose or ancestry version anywhere has moved.
  static uint64_t ChangeCount() { return changes_; }
  // The list watching this transform's pose (engine/core/pose_change_list.h), null for none.
  const PoseChangeList* PoseWatcher() const { return poseList_; }

 protected:
  // Lets derived transforms react to a pose change.
  virtual void OnTransformChanged() {}
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class PoseChangeList;
  void MarkDirty() {
    hasChanged_ = true;
    stamp_ = ++changes_;
    if (poseNotices_ != 0) NotePoseChanged();
  }
  // Marks this transform's watch and the World watches below it.
  void NotePoseChanged();
  // An ancestor's pose changed: marks the World watches here and below.
  void NoteAncestorMoved();
  // World watches strictly below this transform, and in its subtree with itself.
  uint32_t WorldWatchesBelow() const { return poseNotices_ - (poseList_ ? 1u : 0u); }
  uint32_t WorldWatchesHere() const {
    return WorldWatchesBelow() + (poseList_ && poseList_->IsWorld(poseRecord_) ? 1u : 0u);
  }
  // Adds to the counts of World watches below on every ancestor (a watch started or ended, or a
  // subtree with watches attached or detached).
  void AddWorldWatchesToAncestors(int32_t delta);
  // A new transform in this one's place (GameObject::SwapTransform) takes its watch.
  void HandWatchTo(Transform& fresh);
  // A new parent, or a new transform in the place of the old one.
  void MarkReparented() {
    MarkDirty();
    ancestryStamp_ = stamp_;
  }
  uint64_t Version() const {
    if (checkedAt_ != changes_) Refresh();
    return worldAt_;
  }
  void Refresh() const;
  void RefreshLocal() const;
  void RefreshAncestry() const;
  void DetachFromParent();

  // Every pose or parent change takes the next stamp of one counter. A transform's version is
  // the newest stamp on its chain to the root, and its world matrix is made again when that
  // moved: checked when read (nothing is marked down a subtree, however wide), and not even
  // checked while no transform changed since the last check.
  static inline uint64_t changes_ = 0;

  // What a read of the world matrix and a change of pose touch comes first, side by side, so
  // that walking many transforms loads as few cache lines as it can.
  Transform* parent_ = nullptr;
  uint64_t stamp_ = ++changes_;     // this transform's own last change
  mutable uint64_t worldAt_ = 0;    // the version world_ was made at
  mutable uint64_t checkedAt_ = 0;  // changes_ when worldAt_ was last confirmed
  mutable bool localDirty_ = true;
  bool hasChanged_ = true;
  // 1 while a list watches this transform, plus the World watches below it: a change with
  // none (nearly every transform) costs the comparison.
  uint32_t poseNotices_ = 0;
  uint64_t changeSeenAt_ = 0;  // the version when HasChanged was last cleared
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_;
  mutable Matrix4x4 local_;  // TRS of the local pose, made again only when that pose changes
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  // Apart from the pose's fields, which many loops read: the ancestry is asked for far less.
  uint64_t ancestryStamp_ = stamp_;         // this transform's last parent change or NoteAncestryChanged
  mutable uint64_t ancestryAt_ = 0;         // the newest ancestryStamp_ on the chain
  mutable uint64_t ancestryCheckedAt_ = 0;  // changes_ when ancestryAt_ was last confirmed
  PoseChangeList* poseList_ = nullptr;      // the list watching this transform
  uint32_t poseRecord_ = 0;                 // its record there
};

}  // namespace Engine
