/*
 * Specifies the event bus: listeners are registered per event type within named slices, and Invoke
 * walks the slices in order, going from the named type up through its base types in each. A call
 * made while a dispatch is running goes into a queue that is worked off when the outermost
 * dispatch ends, even if a listener threw. Listeners append to a shared list of strings, so the
 * tests compare the whole calling order at once. The bus is static state, which the fixture resets
 * around each test.
 */
#include "foundation/events/events_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Velmo::Utility::Events::EventsManager;

// An interface that is inherited but not named by a Base alias, so the walk must not reach its
// listeners.
struct IMarker {
  virtual ~IMarker() = default;
};
struct RootEvent {
  int value = 0;
};
// The Base alias is what links an event to its parent in the walk; RootEvent has none and ends it.
struct MidEvent : RootEvent {
  using Base = RootEvent;
};
struct LeafEvent : MidEvent, IMarker {
  using Base = MidEvent;
};
struct OtherEvent {};
struct ThirdEvent {};
struct FourthEvent {};

class EventsManagerTest : public ::testing::Test {
 protected:
  EventsManagerTest() { EventsManager::ResetForTesting(); }
  // Listeners capture the fixture, so they must be gone before its members are destroyed.
  ~EventsManagerTest() override { EventsManager::ResetForTesting(); }

  // A listener that records "<tag>" when called.
  template <class T>
  void Record(const std::string& slice, const std::string& tag) {
    // The tag is captured by value because the listener outlives this call.
    EventsManager::RegisterEvent<T>(slice, [this, tag](const void*, const T&) { calls.push_back(tag); });
  }

  std::vector<std::string> calls;
};

TEST_F(EventsManagerTest, WalksBaseClassesWithinEachSliceInSliceOrder) {
  Record<RootEvent>("a", "a.root");  // registration order does not change the walk
  Record<LeafEvent>("a", "a.leaf");
  Record<MidEvent>("a", "a.mid");
  Record<IMarker>("a", "a.interface");
  Record<LeafEvent>("b", "b.leaf");
  Record<RootEvent>("b", "b.root");

  // Slice "a" runs completely, from leaf to root, before "b" begins. The listener for IMarker is
  // not called.
  EventsManager::Invoke<LeafEvent>(nullptr, LeafEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a.leaf", "a.mid", "a.root", "b.leaf", "b.root"}));

  // The walk starts from the type named at the call, not from the event's run-time class.
  calls.clear();
  const LeafEvent leaf;
  EventsManager::Invoke<RootEvent>(nullptr, leaf);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.root", "b.root"}));
}

TEST_F(EventsManagerTest, PassesSenderAndEventAndCombinesListenersInRegistrationOrder) {
  // Its address serves as the sender's identity; the value is never read.
  const int raiser = 0;
  std::vector<std::pair<const void*, int>> seen;
  EventsManager::EventListener<RootEvent> listener = [&](const void* sender, const RootEvent& e) {
    seen.emplace_back(sender, e.value);
  };
  // A base-class listener stands in for a derived one.
  EventsManager::RegisterEvent<MidEvent>(listener);
  // Registering the same listener twice is allowed and makes it run twice.
  EventsManager::RegisterEvent<MidEvent>(listener);
  EventsManager::RegisterEvent<MidEvent>([&](const void*, const MidEvent&) { seen.emplace_back(nullptr, -1); });

  MidEvent e;
  e.value = 7;
  EventsManager::Invoke<MidEvent>(&raiser, e);
  EXPECT_EQ(seen, (std::vector<std::pair<const void*, int>>{{&raiser, 7}, {&raiser, 7}, {nullptr, -1}}));

  // "default" is the slice of the one-argument registration.
  seen.clear();
  EventsManager::UnregisterEvents("default");
  EventsManager::Invoke<MidEvent>(&raiser, e);
  EXPECT_TRUE(seen.empty());
  // Removing an unknown slice must pass without an exception.
  EventsManager::UnregisterEvents("never-registered");
}

// Freed places are reused last in, first out. With a, b and c in places 0, 1 and 2, removing a and
// then b gives d place 1 and e place 0; f and the new a then go to places 3 and 4.
TEST_F(EventsManagerTest, NewSliceTakesTheMostRecentlyFreedPlace) {
  for (const char* name : {"a", "b", "c"}) Record<OtherEvent>(name, name);
  EventsManager::UnregisterEvents("a");
  EventsManager::UnregisterEvents("b");
  Record<OtherEvent>("d", "d");  // b's place, freed last
  Record<OtherEvent>("e", "e");  // a's place
  Record<OtherEvent>("f", "f");  // no free place left: after all
  Record<OtherEvent>("a", "a");  // a removed name comes back empty, at the end

  EventsManager::Invoke<OtherEvent>(nullptr, OtherEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"e", "d", "c", "f", "a"}));
}

// The first listener queues two dispatches, the removal of "game" and a registration. Its own
// dispatch therefore still reaches "second" and "screen". Then the queue runs in order, and
// "fourth", added while "other" runs, comes last.
TEST_F(EventsManagerTest, CallsDuringADispatchWaitUntilTheOutermostDispatchEnds) {
  EventsManager::RegisterEvent<RootEvent>("game", [&](const void*, const RootEvent& e) {
    calls.push_back("first " + std::to_string(e.value));
    if (e.value != 1) return;
    EventsManager::Invoke<OtherEvent>(nullptr, OtherEvent{});
    EventsManager::Invoke<ThirdEvent>(nullptr, ThirdEvent{});
    EventsManager::UnregisterEvents("game");
    Record<RootEvent>("late", "late listener");
  });
  Record<RootEvent>("game", "second");
  Record<RootEvent>("screen", "screen");
  EventsManager::RegisterEvent<OtherEvent>("screen", [&](const void*, const OtherEvent&) {
    calls.push_back("other");
    // Raised by a deferred dispatch: queued behind the calls still waiting.
    EventsManager::Invoke<FourthEvent>(nullptr, FourthEvent{});
  });
  Record<ThirdEvent>("screen", "third");
  Record<FourthEvent>("screen", "fourth");

  RootEvent e;
  e.value = 1;
  EventsManager::Invoke<RootEvent>(nullptr, e);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "screen", "other", "third", "fourth"}));

  calls.clear();
  e.value = 2;
  EventsManager::Invoke<RootEvent>(nullptr, e);
  // "late" took the place that "game" freed.
  EXPECT_EQ(calls, (std::vector<std::string>{"late listener", "screen"}));
}

TEST_F(EventsManagerTest, ListenerExceptionEndsTheDispatchButNotTheBus) {
  EventsManager::RegisterEvent<RootEvent>("a", [&](const void*, const RootEvent&) {
    calls.push_back("thrower");
    // Queued before the throw, so it must survive the exception.
    Record<OtherEvent>("a", "deferred registration");
    throw std::runtime_error("broken listener");
  });
  Record<RootEvent>("a", "after in the same slice");
  Record<RootEvent>("b", "later slice");

  // The exception skips the remaining listener of the slice as well as the later slice.
  EXPECT_THROW(EventsManager::Invoke<RootEvent>(nullptr, RootEvent{}), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"thrower"}));

  // The deferred registration ran in the end steps; later calls act at once.
  calls.clear();
  EventsManager::Invoke<OtherEvent>(nullptr, OtherEvent{});
  // If the bus still believed a dispatch was running, this registration would be queued and
  // missing from the next Invoke.
  Record<OtherEvent>("b", "immediate registration");
  EventsManager::Invoke<OtherEvent>(nullptr, OtherEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"deferred registration", "deferred registration",
                                             "immediate registration"}));
}

TEST_F(EventsManagerTest, ExceptionOfADeferredDispatchReachesTheOutermostCaller) {
  EventsManager::RegisterEvent<RootEvent>([&](const void*, const RootEvent&) {
    calls.push_back("root");
    EventsManager::Invoke<OtherEvent>(nullptr, OtherEvent{});
    EventsManager::Invoke<ThirdEvent>(nullptr, ThirdEvent{});
  });
  EventsManager::RegisterEvent<OtherEvent>([&](const void*, const OtherEvent&) {
    calls.push_back("other");
    throw std::logic_error("deferred failure");
  });
  Record<ThirdEvent>("default", "third");

  // The exception comes from a queued call, so it surfaces here and not at the Invoke inside the
  // root listener, which had already returned.
  EXPECT_THROW(EventsManager::Invoke<RootEvent>(nullptr, RootEvent{}), std::logic_error);
  // The queue behind the failing call still emptied before the exception came out.
  EXPECT_EQ(calls, (std::vector<std::string>{"root", "other", "third"}));

  calls.clear();
  // One more dispatch shows that the queue is empty and calls act directly again.
  EventsManager::Invoke<ThirdEvent>(nullptr, ThirdEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

}  // namespace
