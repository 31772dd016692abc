#pragma once
// EventsManager: the typed event bus of the gameplay and account layers.
//
// Listeners are registered per event type in named slices (listener groups). Raising an event
// of type T reaches, slice after slice, the listener registered for T and then those of each
// base class of T. C++ cannot list a class's bases at run time, so an event class names its
// direct parent event class as a member type:
//
//   struct GameEvent {};
//   struct GameStartEvent : GameEvent { using Base = GameEvent; };
//
// The walk follows these Base types and ends with the first class that declares none. Every
// class of a chain must declare its own Base: a class that only inherits its parent's Base is
// walked as if it derived from its grandparent. Other base classes (interfaces) are never
// visited.
//
// Calls made while an event is being dispatched (raising, registering, removing a slice) wait
// in a queue and run in order when the outermost dispatch ends. Main thread only.
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velmo::Utility::Events {

namespace detail {

template <class T>
concept HasBaseEvent = requires { typename T::Base; };

// All listeners of one slice for exactly one event type.
struct ListenerListBase {
  virtual ~ListenerListBase() = default;
};

template <class T, class Listener>
struct ListenerList final : ListenerListBase {
  std::vector<Listener> listeners;
};

// One listener group: event type -> listeners registered for exactly that type.
using Slice = std::unordered_map<std::type_index, std::unique_ptr<ListenerListBase>>;

// The slices in visiting order. A removed slice leaves its place free; a new slice takes the
// most recently freed place, or goes after all others when none is free.
class SliceTable {
 public:
  Slice& GetOrAdd(const std::string& name);
  void Remove(const std::string& name);
  void Clear();

  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Entry& entry : entries_)
      if (entry.name) visit(entry.slice);
  }

 private:
  struct Entry {
    std::optional<std::string> name;  // empty while the place is free
    Slice slice;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
  std::vector<size_t> freePlaces_;  // the last freed on top
};

}  // namespace detail

class EventsManager {
 public:
  // A listener receives whoever raised the event (untouched) and the event. A listener of a
  // base class may be registered for a derived event type.
  template <class T>
  using EventListener = std::function<void(const void* sender, const T& evt)>;

  static inline const std::string kDefaultSlice = "default";

  template <class T>
  static void RegisterEvent(EventListener<T> handler) {
    RegisterEvent<T>(kDefaultSlice, std::move(handler));
  }

  template <class T>
  static void RegisterEvent(const std::string& slice, EventListener<T> handler) {
    State& s = GetState();
    if (s.invokeLevel > 0) {
      s.operations.emplace_back([slice, handler = std::move(handler)]() mutable {
        RegisterEvent<T>(slice, std::move(handler));
      });
      return;
    }
    auto& entry = s.slices.GetOrAdd(slice)[std::type_index(typeid(T))];
    if (!entry) entry = std::make_unique<detail::ListenerList<T, EventListener<T>>>();
    static_cast<detail::ListenerList<T, EventListener<T>>&>(*entry).listeners.push_back(std::move(handler));
  }

  // Raises the event for T, the type named at the call (not the event's run-time class). A
  // deferred call keeps a copy of the event. An exception thrown by a listener ends this
  // dispatch; the deferred calls still run, then the exception reaches the caller.
  template <class T>
  static void Invoke(const void* sender, const T& e) {
    State& s = GetState();
    if (s.invokeLevel > 0) {
      s.operations.emplace_back([sender, copy = e] { Invoke<T>(sender, copy); });
      return;
    }
    s.invokeLevel++;
    std::exception_ptr failure;
    try {
      s.slices.ForEach([&](const detail::Slice& slice) { Walk<T>(slice, sender, e); });
    } catch (...) {
      failure = std::current_exception();
    }
    EndDispatch();
    if (failure) std::rethrow_exception(failure);
  }

  static void UnregisterEvents(const std::string& slice);

  // Forgets every slice and deferred call, as at the start of a run. Not during a dispatch.
  static void ResetForTesting();

 private:
  struct State {
    detail::SliceTable slices;
    int invokeLevel = 0;
    std::deque<std::function<void()>> operations;
  };
  static State& GetState();
  static void EndDispatch();

  template <class U>
  static void Walk(const detail::Slice& slice, const void* sender, const U& e) {
    static_assert(std::is_class_v<U>, "events are classes");
    if (auto it = slice.find(std::type_index(typeid(U))); it != slice.end()) {
      const auto& list = static_cast<const detail::ListenerList<U, EventListener<U>>&>(*it->second);
      for (const auto& listener : list.listeners) listener(sender, e);
    }
    if constexpr (detail::HasBaseEvent<U>) {
      using Base = typename U::Base;
      static_assert(std::is_base_of_v<Base, U> && !std::is_same_v<Base, U>,
                    "an event's Base must be its parent event class");
      Walk<Base>(slice, sender, e);
    }
  }
};

}  // namespace Velmo::Utility::Events
