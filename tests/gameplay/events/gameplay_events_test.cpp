/*
 * Checks how events travel through the static EventsManager and how board interaction events work
 * out their slot lists. A listener registered for a base type also receives events of its
 * subclasses, but not the other way round. The interaction event is a template over the board
 * type, so a counting fake can stand in for a real board and show which queries each list costs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/events_manager.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Velmo::Utility::Events::EventsManager;

// Listeners capture locals of a test by reference and the manager's registrations are shared by
// the whole process. Resetting after each test drops them before they can be called with dead
// captures, and resetting before it clears what other tests left.
class GameplayEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { EventsManager::ResetForTesting(); }
  void TearDown() override { EventsManager::ResetForTesting(); }
};

// An Add event yields two entries, the Add listener's first and then the base listener's. Remove
// and Release reach only the base listener, so four events give six entries.
TEST_F(GameplayEventsTest, AnimationListenersReceiveTheirSubclasses) {
  std::vector<std::string> seen;
  EventsManager::RegisterEvent<BoardAnimationEvent::Add>(
      "sparvo-manager", [&](const void*, const BoardAnimationEvent::Add& e) {
        seen.push_back("add:" + std::to_string(e.pending) + "/" + std::to_string(e.inProgress));
      });
  EventsManager::RegisterEvent<BoardAnimationEvent>("sparvo-watcher", [&](const void*, const BoardAnimationEvent& e) {
    seen.push_back(std::string("any:") + (e.state == AnimationState::WillBegin ? "begin" : "end"));
  });

  EventsManager::Invoke(nullptr, BoardAnimationEvent::Add::Paint(AnimationState::WillBegin, {}, {}, 3, 1));
  EventsManager::Invoke(nullptr, BoardAnimationEvent::Add::Drop(AnimationState::Ended, {}, {}, 0, 2));
  EventsManager::Invoke(nullptr, BoardAnimationEvent::Remove(AnimationState::WillBegin, {}));
  EventsManager::Invoke(nullptr, BoardAnimationEvent::Release(AnimationState::Ended, {}));

  EXPECT_EQ(seen, (std::vector<std::string>{"add:3/1", "any:begin", "add:0/2", "any:end", "any:begin", "any:end"}));
}

// Adding and Added are siblings, so the Added listener counts one of the three events while the
// base listener counts them all.
TEST_F(GameplayEventsTest, BoardGemEventsShareTheirBaseButNotEachOther) {
  int added = 0, any = 0;
  EventsManager::RegisterEvent<BoardGemAddedEvent>("sparvo-bynumbers", [&](const void*, const BoardGemAddedEvent&) { ++added; });
  EventsManager::RegisterEvent<BoardGemEvent>("sparvo-free", [&](const void*, const BoardGemEvent&) { ++any; });
  EventsManager::Invoke(nullptr, BoardGemAddingEvent({}, {}, {}));
  EventsManager::Invoke(nullptr, BoardGemAddedEvent({}, {}, {}));
  EventsManager::Invoke(nullptr, BoardGemRemovedEvent({}, {}, {}));
  EXPECT_EQ(added, 1);
  EXPECT_EQ(any, 3);
}

TEST_F(GameplayEventsTest, NextStepAfterTheLastStepHasNoNext) {
  // Starts as a non-null pointer, with skip set to true, so the null and false expected below can
  // only have been written by the handler. The address is compared and never dereferenced.
  const ByNumbersStep* next = reinterpret_cast<const ByNumbersStep*>(1);
  bool skip = true;
  EventsManager::RegisterEvent<ByNumbersModeEvents::NextStepEvent>(
      "sparvo-controller", [&](const void*, const ByNumbersModeEvents::NextStepEvent& e) {
        next = e.next;
        skip = e.skip;
      });
  EventsManager::Invoke(nullptr, ByNumbersModeEvents::NextStepEvent(nullptr, nullptr, false));
  EXPECT_EQ(next, nullptr);
  EXPECT_FALSE(skip);
}

// A board that counts the queries the event makes of it.
struct FakeBoard {
  std::vector<int> rawAt = {1, 2, 3, 4};
  // Counts queries by name. SlotsToEmbosses is static and leaves no count, so embosses show up
  // only through the slots they are made from.
  mutable std::map<std::string, int> calls;

  std::vector<int> GetRawSlotsAt(Engine::Vector2) {
    calls["raw"]++;
    return rawAt;
  }
  std::vector<int> ToFiltered(const std::vector<int>& raw) {
    calls["filter"]++;
    std::vector<int> out;
    for (int s : raw)
      if (s % 2 == 0) out.push_back(s);
    return out;
  }
  std::vector<std::string> RawSlotsToSlots(const std::vector<int>& raw, Engine::Vector2) {
    calls["slots"]++;
    std::vector<std::string> out;
    for (int s : raw) out.push_back("slot" + std::to_string(s));
    return out;
  }
  // Keeps the first half, rounded down: four slots give two embosses and two give one. This makes
  // an emboss list distinguishable from its slot list.
  static std::vector<std::string> SlotsToEmbosses(const std::vector<std::string>& slots) {
    return std::vector<std::string>(slots.begin(), slots.begin() + static_cast<long>(slots.size() / 2));
  }
  // Keeps just the first raw slot, {1, 2, 3, 4} giving {1}, so raw must hold at least one.
  std::vector<int> RawSlotsToPairs(const std::vector<int>& raw, Engine::Vector2) {
    calls["pairs"]++;
    return std::vector<int>(raw.begin(), raw.begin() + 1);
  }
};

TEST_F(GameplayEventsTest, BoardListsAreComputedOnFirstReadAndKept) {
  FakeBoard board;
  BasicInteractAtBoardEvent<FakeBoard> e(&board, InteractionType::Tap, nullptr, {10, 20}, 1);
  EXPECT_TRUE(board.calls.empty());

  // One read pulls the whole chain: raw {1, 2, 3, 4} is filtered to {2, 4}, which becomes slot2
  // and slot4, and the first half of those is slot2. Each stage is queried once.
  EXPECT_EQ(e.filteredEmbosses(), (std::vector<std::string>{"slot2"}));
  EXPECT_EQ(board.calls, (std::map<std::string, int>{{"raw", 1}, {"filter", 1}, {"slots", 1}}));

  // A list read after the board changed sees the changed board; read lists stay as they were.
  board.rawAt = {6, 8};
  EXPECT_EQ(e.slots(), (std::vector<std::string>{"slot1", "slot2", "slot3", "slot4"}));  // from the kept raw slots
  EXPECT_EQ(e.embosses(), (std::vector<std::string>{"slot1", "slot2"}));
  // Built from the kept filtered list {2, 4}, not from the board's new {6, 8}, which would have
  // given 6.
  EXPECT_EQ(e.filteredPairs(), (std::vector<int>{2}));
  EXPECT_EQ(e.pairs(), (std::vector<int>{1}));
  e.filteredSlots();
  e.rawSlots();
  // Slots and pairs stand at two because the filtered and unfiltered lists are kept separately.
  // The two reads just before this add nothing, and raw and filter never go past one.
  EXPECT_EQ(board.calls, (std::map<std::string, int>{{"raw", 1}, {"filter", 1}, {"slots", 2}, {"pairs", 2}}));
}

// The handler raises a second event while it is still handling the first. Both events are
// temporaries that carry a pointer to the board, so the board must outlive their delivery, and the
// second list is worked out only when read: it sees the single slot set just before.
TEST_F(GameplayEventsTest, DeferredEventsKeepTheirLazyLists) {
  FakeBoard board;
  std::vector<size_t> sizes;
  EventsManager::RegisterEvent<BasicInteractAtBoardEvent<FakeBoard>>(
      "sparvo-free", [&](const void*, const BasicInteractAtBoardEvent<FakeBoard>& e) {
        sizes.push_back(e.rawSlots().size());
        // Without this guard the second event would raise a third, and so on without end.
        if (sizes.size() == 1) {
          board.rawAt = {1};
          EventsManager::Invoke(nullptr, BasicInteractAtBoardEvent<FakeBoard>(&board, InteractionType::PanBegan, nullptr, {}, 2));
        }
      });
  EventsManager::Invoke(nullptr, BasicInteractAtBoardEvent<FakeBoard>(&board, InteractionType::Tap, nullptr, {}, 1));
  EXPECT_EQ(sizes, (std::vector<size_t>{4, 1}));
}

}  // namespace
