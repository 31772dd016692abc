/*
 * Checks a publish and subscribe bus with static calls, and the dispatcher class used on its own.
 * Tests subscribe callbacks that append to a local list, send messages and compare the list, so
 * the order of delivery is checked too. The bus keeps its subscribers between tests, while the
 * callbacks refer to locals of one test, so a test on the bus has to unsubscribe what it added
 * before it returns.
 */
#include "ui/messaging/message_bus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Velmo::UI::Message;
using Velmo::UI::MessageBus;
using Velmo::UI::MessageCallback;
using Velmo::UI::MessageDispatcher;

// Every test uses message types of its own: the bus lives for the whole run.
template <int N>
struct TestMessage : Message {
  std::string text;
};

using Calls = std::vector<std::string>;

// The callback holds calls by reference, so the list must outlive the subscription. Each call of
// this function makes a separate callback object, even for the same tag, which the test of
// identity depends on.
MessageCallback<TestMessage<0>> Recorder(Calls& calls, std::string tag) {
  return [&calls, tag](const TestMessage<0>& m) { calls.push_back(tag + ":" + m.text); };
}

TEST(MessageBusTest, SendWithoutSubscribersDoesNothing) {
  struct Unheard : Message {};
  MessageBus::Send(Unheard{});
  // The type is named because it cannot be deduced from a bare lambda. Removing a callback that
  // was never added, for a type nobody has subscribed to, must be harmless.
  MessageBus::UnSubscribe<Unheard>([](const Unheard&) {});

  int heard = 0;
  const MessageCallback<Unheard> listener = [&](const Unheard&) { heard++; };
  // The earlier calls on this type without subscribers must not keep a later subscription from
  // working.
  MessageBus::Subscribe(listener);
  MessageBus::Send(Unheard{});
  EXPECT_EQ(heard, 1);
  MessageBus::UnSubscribe(listener);
}

TEST(MessageBusTest, SameCallbackTwiceRunsTwiceAndUnSubscribeRemovesTheLastOccurrence) {
  Calls calls;
  const auto a = Recorder(calls, "a");
  const auto b = Recorder(calls, "b");
  const auto aLookalike = Recorder(calls, "a");
  MessageBus::Subscribe(a);
  MessageBus::Subscribe(b);
  MessageBus::Subscribe(a);
  TestMessage<0> m;
  m.text = "1";
  MessageBus::Send(m);
  EXPECT_EQ(calls, (Calls{"a:1", "b:1", "a:1"}));

  // Identity is the callback object (and its copies), not the code it wraps.
  MessageBus::UnSubscribe(aLookalike);
  const MessageCallback<TestMessage<0>> copyOfA = a;
  MessageBus::UnSubscribe(copyOfA);
  calls.clear();
  m.text = "2";
  MessageBus::Send(m);
  EXPECT_EQ(calls, (Calls{"a:2", "b:2"}));

  MessageBus::UnSubscribe(a);
  MessageBus::UnSubscribe(b);
  MessageBus::UnSubscribe(a);  // no longer there: nothing happens
  calls.clear();
  MessageBus::Send(m);
  EXPECT_TRUE(calls.empty());
}

TEST(MessageBusTest, ChangesDuringADispatchApplyFromTheNextSend) {
  using M = TestMessage<1>;
  Calls calls;
  // Declared before it is assigned, because the lambda captures it by reference and must find the
  // finished callback when it unsubscribes itself.
  MessageCallback<M> self;
  const MessageCallback<M> late = [&](const M&) { calls.push_back("late"); };
  self = [&](const M&) {
    calls.push_back("self");
    MessageBus::UnSubscribe(self);
    MessageBus::Subscribe(late);
  };
  const MessageCallback<M> other = [&](const M&) { calls.push_back("other"); };
  MessageBus::Subscribe(self);
  MessageBus::Subscribe(other);

  // The first send goes through the subscribers as they were at its start: other still runs
  // although self has just left, and late does not run yet. The list is then other, late. With
  // self gone, late is not subscribed a second time.
  MessageBus::Send(M{});
  EXPECT_EQ(calls, (Calls{"self", "other"}));
  calls.clear();
  MessageBus::Send(M{});
  EXPECT_EQ(calls, (Calls{"other", "late"}));

  MessageBus::UnSubscribe(other);
  MessageBus::UnSubscribe(late);
}

TEST(MessageBusTest, DispatchIsByTheExactTypeNamedAtTheCall) {
  struct Base : Message {};
  struct Derived : Base {};
  Calls calls;
  const MessageCallback<Base> onBase = [&](const Base& m) {
    calls.push_back(dynamic_cast<const Derived*>(&m) ? "base got derived" : "base got base");
  };
  const MessageCallback<Derived> onDerived = [&](const Derived&) { calls.push_back("derived"); };
  MessageBus::Subscribe(onBase);
  MessageBus::Subscribe(onDerived);

  // Naming Base selects the Base subscribers only. The message travels by reference, so the
  // Derived object is not sliced and the dynamic_cast succeeds.
  MessageBus::Send<Base>(Derived{});
  // Here the type is deduced as Derived. onBase is not called, although Derived inherits from
  // Base.
  MessageBus::Send(Derived{});
  EXPECT_EQ(calls, (Calls{"base got derived", "derived"}));

  MessageBus::UnSubscribe(onBase);
  MessageBus::UnSubscribe(onDerived);
}

TEST(MessageDispatcherTest, ThrowingListenerEndsTheDispatchAndKeepsOneTimeListeners) {
  using M = TestMessage<2>;
  // A dispatcher of the test's own, apart from the shared bus, so there is nothing to unsubscribe
  // at the end.
  MessageDispatcher<M> dispatcher;
  Calls calls;
  bool fail = true;
  const MessageCallback<M> once = [&](const M&) { calls.push_back("once"); };
  const MessageCallback<M> thrower = [&](const M&) {
    calls.push_back("thrower");
    if (fail) throw std::runtime_error("listener failed");
  };
  const MessageCallback<M> after = [&](const M&) { calls.push_back("after"); };
  // The second argument marks a one-time listener, dropped after a dispatch that runs to its end.
  dispatcher.AddListener(once, true);
  dispatcher.AddListener(thrower, false);
  dispatcher.AddListener(after, false);

  // The exception reaches the caller and after is never called. once has run but stays registered,
  // because the dispatch did not finish.
  EXPECT_THROW(dispatcher.Dispatch(M{}), std::runtime_error);
  EXPECT_EQ(calls, (Calls{"once", "thrower"}));

  fail = false;
  calls.clear();
  // The first of these dispatches completes, so once runs a second time and is then removed. The
  // second one reaches only thrower and after.
  dispatcher.Dispatch(M{});
  dispatcher.Dispatch(M{});
  EXPECT_EQ(calls, (Calls{"once", "thrower", "after", "thrower", "after"}));
}

}  // namespace
