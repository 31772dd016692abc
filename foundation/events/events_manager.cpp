#include "foundation/events/events_manager.h"

namespace Velmo::Utility::Events {

namespace detail {

Slice& SliceTable::GetOrAdd(const std::string& name) {
  if (auto it = index_.find(name); it != index_.end()) return entries_[it->second].slice;
  size_t place;
  if (!freePlaces_.empty()) {
    place = freePlaces_.back();
    freePlaces_.pop_back();
  } else {
    place = entries_.size();
    entries_.emplace_back();
  }
  entries_[place].name = name;
  index_.emplace(name, place);
  return entries_[place].slice;
}

void SliceTable::Remove(const std::string& name) {
  auto it = index_.find(name);
  if (it == index_.end()) return;
  Entry& entry = entries_[it->second];
  entry.name.reset();
  entry.slice.clear();
  freePlaces_.push_back(it->second);
  index_.erase(it);
}

void SliceTable::Clear() {
  entries_.clear();
  index_.clear();
  freePlaces_.clear();
}

}  // namespace detail

EventsManager::State& EventsManager::GetState() {
  static State state;
  return state;
}

void EventsManager::UnregisterEvents(const std::string& slice) {
  State& s = GetState();
  if (s.invokeLevel > 0) {
    s.operations.emplace_back([slice] { UnregisterEvents(slice); });
    return;
  }
  s.slices.Remove(slice);
}

// The end of every dispatch, normal or not. Runs in the caller's normal path (never from a
// destructor), so a deferred call that throws reaches the caller like any other exception.
void EventsManager::EndDispatch() {
  State& s = GetState();
  s.invokeLevel--;
  while (s.invokeLevel == 0 && !s.operations.empty()) {
    std::function<void()> operation = std::move(s.operations.front());
    s.operations.pop_front();
    operation();
  }
}

void EventsManager::ResetForTesting() {
  State& s = GetState();
  s.slices.Clear();
  s.operations.clear();
  s.invokeLevel = 0;
}

}  // namespace Velmo::Utility::Events
