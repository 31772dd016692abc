/*
 * Stores shader arrays by integer id and marks each change with a process-wide stamp. Names become
 * ids through one table shared by all blocks and guarded by a mutex; the arrays themselves sit in
 * plain per-block lists without a lock. The public writers take a new stamp first and then store
 * through Set or hand out storage directly.
 */
#include "engine/render/material_property_block.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/log.h"

namespace Engine {

namespace {

// The name of each id, in the order they were asked for, and its lock.
std::vector<std::string>& PropertyNames() {
  static std::vector<std::string> names;
  return names;
}
std::mutex& NamesMutex() {
  static std::mutex mutex;
  return mutex;
}

// Takes the lock itself, so it must not be called while NamesMutex is held.
std::string NameOf(int id) {
  const std::lock_guard lock(NamesMutex());
  const auto& names = PropertyNames();
  return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : std::to_string(id);
}

std::atomic<uint64_t> lastStamp{0};

}  // namespace

// fetch_add returns the old count, so the first stamp is 1, and 0 is left for a block that never
// changed. Relaxed order is enough: the stamp has to be unique, not to publish other data.
void MaterialPropertyBlock::Changed() { stamp_ = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

int MaterialPropertyBlock::PropertyToID(std::string_view name) {
  const std::lock_guard lock(NamesMutex());
  auto& names = PropertyNames();
  const auto found = std::find(names.begin(), names.end(), name);
  // The id is the name's position. Names are never removed or reordered, which keeps ids valid.
  if (found != names.end()) return static_cast<int>(found - names.begin());
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

template <class T>
void MaterialPropertyBlock::Set(std::vector<Array<T>>& arrays, int id, std::span<const T> values) {
  if (values.size() > kMaxArrayLength) {
    Debug::LogError("[MaterialPropertyBlock] The array \"" + NameOf(id) + "\" has " + std::to_string(values.size()) +
                    " entries, more than " + std::to_string(kMaxArrayLength) + ".");
    // A refused array leaves the previous values in place, though the caller has already taken a
    // new stamp.
    return;
  }
  for (Array<T>& a : arrays)
    if (a.id == id) {
      a.values.assign(values.begin(), values.end());
      return;
    }
  arrays.push_back({id, std::vector<T>(values.begin(), values.end())});
}

std::span<Vector4> MaterialPropertyBlock::VectorArrayStorage(int id, size_t length) {
  Changed();
  // A longer request is cut without an error: asking for 2000 gives a span of 1023, so the writer
  // must go by the span's own size.
  length = std::min(length, kMaxArrayLength);
  for (Array<Vector4>& a : vectors_)
    if (a.id == id) {
      // At the same length the old values stay, so a writer that skips entries keeps last frame's.
      if (a.values.size() != length) a.values.assign(length, Vector4{});
      return a.values;
    }
  // If the list grows, the arrays are moved and keep their heap buffers, so spans of other ids
  // stay valid.
  return vectors_.push_back({id, std::vector<Vector4>(length)}), vectors_.back().values;
}

void MaterialPropertyBlock::SetVectorArray(int id, std::span<const Vector4> values) {
  Changed();
  Set(vectors_, id, values);
}

void MaterialPropertyBlock::SetFloatArray(int id, std::span<const float> values) {
  Changed();
  Set(floats_, id, values);
}

void MaterialPropertyBlock::Clear() {
  Changed();
  vectors_.clear();
  floats_.clear();
}

void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& other) {
  // Copying onto itself would assign arrays from their own storage; it also keeps the stamp.
  if (&other == this) return;
  Changed();
  // Properties no longer in `other` go; the rest are copied in place.
  auto missingFrom = [](const auto& theirs) {
    return [&theirs](const auto& mine) {
      return std::none_of(theirs.begin(), theirs.end(), [&](const auto& a) { return a.id == mine.id; });
    };
  };
  // With ids 1 and 2 here and 2 and 3 in `other`, 1 is dropped, 2 is overwritten and 3 is added
  // below.
  std::erase_if(vectors_, missingFrom(other.vectors_));
  std::erase_if(floats_, missingFrom(other.floats_));
  for (const auto& a : other.vectors_) Set<Vector4>(vectors_, a.id, a.values);
  for (const auto& a : other.floats_) Set<float>(floats_, a.id, a.values);
}

}  // namespace Engine
