/*
 * Keeps one record per watched transform, while the transform holds the list's pointer and its
 * record's index in return. Watch and Release change both sides together, along with the notice
 * count and the ancestors' world watches, so that each addition is taken back once. Released
 * records are reused, not erased, which keeps the other ids valid.
 */
#include "engine/core/pose_change_list.h"

#include <stdexcept>

#include "engine/core/transform.h"

namespace Engine {

PoseChangeList::~PoseChangeList() {
  for (uint32_t id = 0; id < records_.size(); ++id)
    if (records_[id].transform) Release(id);
}

void PoseChangeList::Watch(Transform& t, void* owner, Scope scope) {
  if (t.poseList_ && t.poseList_ != this) throw std::logic_error("PoseChangeList: the transform is watched by another list");
  if (t.poseList_ == this) {
    Record& r = records_[t.poseRecord_];
    r.owner = owner;
    // Only a real change of scope moves the ancestors' counts; repeating the same scope would
    // otherwise count twice.
    if (r.scope != scope) t.AddWorldWatchesToAncestors(scope == Scope::World ? 1 : -1);
    r.scope = scope;
    return;
  }
  uint32_t id;
  if (free_.empty()) {
    id = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  } else {
    id = free_.back();
    free_.pop_back();
  }
  records_[id] = {&t, owner, kNone, scope};
  t.poseList_ = this;
  t.poseRecord_ = id;
  ++t.poseNotices_;
  if (scope == Scope::World) t.AddWorldWatchesToAncestors(1);
}

void PoseChangeList::Unwatch(Transform& t) {
  if (t.poseList_ == this) Release(t.poseRecord_);
}

bool PoseChangeList::IsWatching(const Transform& t) const { return t.poseList_ == this; }

void PoseChangeList::Reserve(size_t more) {
  const size_t room = WatchedCount() + more;
  records_.reserve(room);
  free_.reserve(room);
  marked_.reserve(room);
}

void PoseChangeList::Release(uint32_t id) {
  Record& r = records_[id];
  Transform& t = *r.transform;
  // Blanked in place, since erasing would shift the positions other records hold in markedAt.
  if (r.markedAt != kNone) marked_[r.markedAt] = kNone;
  if (r.scope == Scope::World) t.AddWorldWatchesToAncestors(-1);
  --t.poseNotices_;
  t.poseList_ = nullptr;
  r = {};
  free_.push_back(id);
}

}  // namespace Engine
