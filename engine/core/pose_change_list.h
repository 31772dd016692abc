#pragma once
// PoseChangeList: the transforms a per-frame walker watches whose pose may have changed since it
// last took the list, so that the walker reads only those instead of every transform's version.
//
// A watch has a scope: Local hears the transform's own pose and parent changes (for a reader of
// the pose relative to the parent, as LocalPoseVersion), World also every change of an ancestor
// (as PoseVersion). Each watch carries the owner's pointer, handed back by Take. A transform is
// watched by at most one list; a transform nobody watches pays one comparison per change.
//
// A transform marked several times between takes is handed back once. A watch ends by Unwatch,
// by the transform's destruction or by the list's; a transform that goes while marked is not
// handed back. A reparented transform is marked (the move is a pose change), and a World watch
// follows its new ancestors. Main thread only; Take allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Transform;

class PoseChangeList {
 public:
  enum class Scope : uint8_t { Local, World };

  PoseChangeList() = default;
  PoseChangeList(const PoseChangeList&) = delete;
  PoseChangeList& operator=(const PoseChangeList&) = delete;
  ~PoseChangeList();

  // Starts (or changes the owner or scope of) this list's watch of t. Throws std::logic_error
  // when another list watches t.
  void Watch(Transform& t, void* owner, Scope scope);
  void Unwatch(Transform& t);
  bool IsWatching(const Transform& t) const;
  // Room for that many more watches, so that they start without allocating.
  void Reserve(size_t more);
  size_t WatchedCount() const { return records_.size() - free_.size(); }

  // Calls f(owner) once for each watched transform marked since the last take, in the order of
  // their first marks, and forgets the marks. A mark made by f is handed to f in the same take.
  template <class F>
  void Take(F&& f) {
    for (size_t k = 0; k < marked_.size(); ++k) {
      const uint32_t id = marked_[k];
      if (id == kNone) continue;
      Record& r = records_[id];
      r.markedAt = kNone;
      f(r.owner);
    }
    marked_.clear();
  }

 private:
  friend class Transform;
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Record {
    Transform* transform = nullptr;
    void* owner = nullptr;
    uint32_t markedAt = kNone;  // the record's place in marked_
    Scope scope = Scope::Local;
  };
  // Transform's side: the watch's pose changed (its own, or an ancestor's for World).
  void Mark(uint32_t id) {
    Record& r = records_[id];
    if (r.markedAt != kNone) return;
    r.markedAt = static_cast<uint32_t>(marked_.size());
    marked_.push_back(id);
  }
  bool IsWorld(uint32_t id) const { return records_[id].scope == Scope::World; }
  void Release(uint32_t id);

  std::vector<Record> records_;
  std::vector<uint32_t> free_;    // records not in use
  std::vector<uint32_t> marked_;  // ids marked since the last take (kNone: unwatched since)
};

}  // namespace Engine
