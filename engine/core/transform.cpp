/*
 * Stores local poses and derives world poses lazily from one shared change counter. A setter
 * writes the local field and takes a new stamp through MarkDirty; a later read goes through
 * Refresh, which finds the newest stamp on the parent chain and rebuilds the matrix only if that
 * moved. Watched transforms are the exception: their PoseChangeList is marked at the moment of
 * change. Hierarchy edits therefore also keep the World watch counts on the ancestors right.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Engine {

Transform::~Transform() {
  // The list's record points at this transform, so the watch has to end with it.
  if (poseList_) poseList_->Unwatch(*this);
}

void Transform::NotePoseChanged() {
  // A change of the own pose marks a watch of either kind; only World watches care about the
  // ancestors' moves.
  if (poseList_) poseList_->Mark(poseRecord_);
  if (WorldWatchesBelow() != 0)
    for (Transform* child : children_) child->NoteAncestorMoved();
}

void Transform::NoteAncestorMoved() {
  // Zero means no watch here and no World watch below, so the whole subtree is skipped.
  if (poseNotices_ == 0) return;
  if (poseList_ && poseList_->IsWorld(poseRecord_)) poseList_->Mark(poseRecord_);
  if (WorldWatchesBelow() != 0)
    for (Transform* child : children_) child->NoteAncestorMoved();
}

void Transform::AddWorldWatchesToAncestors(int32_t delta) {
  // A negative delta wraps when cast, and the unsigned sum wraps back: 3 plus -1 gives 2.
  for (Transform* a = parent_; a; a = a->parent_) a->poseNotices_ += static_cast<uint32_t>(delta);
}

void Transform::HandWatchTo(Transform& fresh) {
  fresh.poseNotices_ = poseNotices_;
  fresh.poseList_ = poseList_;
  fresh.poseRecord_ = poseRecord_;
  if (poseList_) poseList_->records_[poseRecord_].transform = &fresh;
  poseNotices_ = 0;
  // Keeps this transform's destructor from ending the watch that fresh now holds.
  poseList_ = nullptr;
}

void Transform::SetHasChanged(bool changed) {
  hasChanged_ = changed;
  // HasChanged then stays false until this transform or an ancestor takes a newer stamp.
  if (!changed) changeSeenAt_ = Version();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  localDirty_ = true;
  MarkDirty();
  OnTransformChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  localDirty_ = true;
  MarkDirty();
  OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  localDirty_ = true;
  MarkDirty();
  OnTransformChanged();
}

void Transform::SetLocalEulerAngles(Vector3 d) { SetLocalRotation(Quaternion::Euler(d.x, d.y, d.z)); }

void Transform::Refresh() const {
  uint64_t version = stamp_;
  const Matrix4x4* parentWorld = nullptr;
  if (parent_) {
    // This read brings the parent up to date first, and so on up to the root, which makes its
    // worldAt_ valid on the next line.
    parentWorld = &parent_->LocalToWorldMatrix();
    version = std::max(version, parent_->worldAt_);
  }
  // With an own stamp of 5 and a parent version of 9 the version is 9; a matrix made at 5 is
  // rebuilt.
  if (version != worldAt_) {
    if (localDirty_) RefreshLocal();
    world_ = parentWorld ? *parentWorld * local_ : local_;
    worldAt_ = version;
  }
  // Noted even when nothing was rebuilt, so further reads cost one comparison until some transform
  // changes.
  checkedAt_ = changes_;
}

void Transform::RefreshAncestry() const {
  ancestryAt_ = parent_ ? std::max(ancestryStamp_, parent_->AncestryVersion()) : ancestryStamp_;
  ancestryCheckedAt_ = changes_;
}

void Transform::RefreshLocal() const {
  local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  localDirty_ = false;
}

Vector3 Transform::Position() const {
  const Matrix4x4& m = LocalToWorldMatrix();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
  // Composed from the quaternions, not taken from the matrix, so scale does not disturb it.
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
  const Vector3 p = parent_ ? parent_->LossyScale() : Vector3::One();
  return Vector3::Scale(p, localScale_);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  // Must come before parent_ is cleared, because the counts are taken off along the old chain.
  if (const uint32_t w = WorldWatchesHere()) AddWorldWatchesToAncestors(-static_cast<int32_t>(w));
  auto& siblings = parent_->children_;
  // Searched from the end: a parent that goes destroys its children last first.
  siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent inside this subtree would close a loop, and walks up parent_ such as Root would never
  // end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // The world pose and active state depend on the old parent, so they are read before detaching.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  const bool wasActive = GetGameObject().ActiveInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (const uint32_t w = WorldWatchesHere()) AddWorldWatchesToAncestors(static_cast<int32_t>(w));
  GetGameObject().GetScene().OnRootParentChanged(&GetGameObject());
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * worldRot).Normalized() : worldRot;
    const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 gives 3. A parent axis of zero cannot be
    // divided out, so the local one becomes 0.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
    localDirty_ = true;
  }
  // Needed even when the local pose is kept, since the world matrix and the ancestry follow the
  // new parent.
  MarkReparented();
  OnParentChanged();
  GetGameObject().OnHierarchyActivationMayHaveChanged(wasActive);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_)
    if (child->GetGameObject().Name() == childName) return child;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return GetGameObject().GetScene().RootIndexOf(&GetGameObject());
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    GetGameObject().GetScene().SetRootIndex(&GetGameObject(), index);
    return;
  }
  auto& s = parent_->children_;
  // Removed first, so the index counts the other children: with four children, SetAsLastSibling
  // passes 4 and the clamp makes it 3.
  s.erase(std::find(s.begin(), s.end(), this));
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  // Order among siblings does not move the pose, so no stamp is taken and cached matrices stay
  // valid.
  hasChanged_ = true;
  OnParentChanged();
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(parent_ ? parent_->ChildCount() : GetGameObject().GetScene().RootCount());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace Engine
