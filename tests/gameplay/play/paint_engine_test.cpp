/*
 * Drives paint orders through a booted game on a 10 x 10 board and checks slot states, gem counts
 * and the exact order of events. The fixture turns each board event into one line of a shared log.
 * The tests give orders, advance time with Frame, Frames or Settle, then compare the log and the
 * board. Nothing flies until a frame runs, so checks placed directly after an order see the queued
 * state. The log grows from the constructor on, so tests that care about a later phase clear it
 * first.
 */
#include "gameplay/paint/paint_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/paint/animations_manager.h"
#include "gameplay/paint/gem_extensions.h"
#include "gems/views/gem.h"
#include "tests/gameplay/play/play_test_support.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Velmo::Utility::Events::EventsManager;

class PaintEngineTest : public Testing::PlayTest {
 protected:
  PaintEngineTest() {
    Boot(Grid(10));
    item = shop->SilentAdd(GemIds(1)[0], ShopItemType::GEM, {}, false);
    // Writes kind, phase, slot and the two counters: "paint:begin 3 1/0" is a flight starting for
    // slot 3 with one order pending and none in progress. The handlers below copy this lambda
    // because they are called long after the constructor's locals are gone.
    auto add = [this](const char* kind, const BoardAnimationEvent::Add& e) {
      log.push_back(std::string(kind) + (e.state == AnimationState::WillBegin ? ":begin " : ":end ") +
                    std::to_string(e.target->Index()) + " " + std::to_string(e.pending) + "/" +
                    std::to_string(e.inProgress));
    };
    EventsManager::RegisterEvent<BoardAnimationEvent::Add::Paint>(
        [add](const void*, const BoardAnimationEvent::Add::Paint& e) { add("paint", e); });
    EventsManager::RegisterEvent<BoardAnimationEvent::Add::Drop>(
        [add](const void*, const BoardAnimationEvent::Add::Drop& e) { add("drop", e); });
    EventsManager::RegisterEvent<BoardAnimationEvent::Remove>([this](const void*, const BoardAnimationEvent::Remove& e) {
      log.push_back(std::string(e.state == AnimationState::WillBegin ? "remove:begin " : "remove:end ") +
                    std::to_string(e.source->Index()));
    });
    EventsManager::RegisterEvent<BoardAnimationEvent::Release>([this](const void*, const BoardAnimationEvent::Release& e) {
      log.push_back(e.state == AnimationState::WillBegin ? "release:begin" : "release:end");
    });
    // Builds one handler per prefix. Keeping the bare pointer works because the prefixes are
    // string literals, which live as long as the program.
    auto gem = [this](const char* kind) {
      return [this, kind](const void*, const BoardGemEvent& e) { log.push_back(kind + std::to_string(e.slot->Index())); };
    };
    EventsManager::RegisterEvent<BoardGemAddingEvent>(gem("adding "));
    EventsManager::RegisterEvent<BoardGemAddedEvent>(gem("added "));
    EventsManager::RegisterEvent<BoardGemRemovingEvent>(gem("removing "));
    EventsManager::RegisterEvent<BoardGemRemovedEvent>(gem("removed "));
  }
  BoardSlot& SlotAt(int i) { return Board().GetSlotById(i); }
  // Gems under the board: placed, flying or left behind.
  size_t GemsOnBoard() { return Board().GetGameObject().GetComponentsInChildren<Velmo::Gems::Gem>().size(); }

  ShopItemRef item;
  std::vector<std::string> log;
};

TEST_F(PaintEngineTest, AFlightGoesQueuedFillingFilledWithItsEventsInOrder) {
  std::vector<BoardSlot*> slots{&SlotAt(3), &SlotAt(4)};
  game->PaintSlots(slots, item);
  EXPECT_EQ(SlotAt(3).State(), BoardSlotState::InFillingQueue);
  EXPECT_EQ(Painter().QueueLength(), 2);
  Frame();  // one fixed step: one flight of the two (2 / 50 rounded up)
  EXPECT_EQ(SlotAt(3).State(), BoardSlotState::Filling);
  EXPECT_EQ(SlotAt(4).State(), BoardSlotState::InFillingQueue);
  // The counters leave out the flight being announced: slot 4 is still pending, giving 1, and the
  // flight to slot 3 is not yet counted, giving 0. At the next begin the queue is empty and slot 3
  // is flying, hence 0/1.
  EXPECT_EQ(log, (std::vector<std::string>{"paint:begin 3 1/0", "adding 3"}));
  Frame();
  EXPECT_EQ(log.back(), "adding 4");
  EXPECT_EQ(log[2], "paint:begin 4 0/1");
  Settle();
  Frames(30);  // the landing shake ends
  EXPECT_EQ(SlotAt(3).State(), BoardSlotState::Filled);
  // The first four entries are the begin and adding pairs of the two slots, so the rest is the
  // landing alone.
  const std::vector<std::string> landed(log.begin() + 4, log.end());
  // Each gem is added before its flight reports the end, and that flight has left the count by
  // then: 0/1 while slot 4 still flies, 0/0 after it.
  EXPECT_EQ(landed, (std::vector<std::string>{"added 3", "paint:end 3 0/1", "added 4", "paint:end 4 0/0"}));
  // The gem sits on its slot at the slot's size, turned like it.
  const auto& pair = Board().Pairs.at(3);
  const Velmo::Gems::Gem& gem = *pair.gem;
  EXPECT_NEAR(gem.Size().x, AnimationsManager::LandedSize(SlotAt(3)), 1e-3);
  const Engine::Vector3 d = gem.GetTransform().Position() - SlotAt(3).GetTransform().Position();
  // Only x and y are compared; a difference in depth does not count.
  EXPECT_LT(std::hypot(d.x, d.y), 1e-2);
  EXPECT_EQ(game->GetProgress().Content().size(), 2u);
}

TEST_F(PaintEngineTest, LeavingMidStrokeDropsTheQueueAndLandsTheFlights) {
  std::vector<BoardSlot*> slots;
  for (int i = 0; i < 10; ++i) slots.push_back(&SlotAt(i));
  game->PaintSlots(slots, item);
  Frames(4);  // a few flights under way
  // All ten slots were queued before the first frame, so whatever has left the queue has started.
  // The two asserts make sure that some gems fly and some still wait, as Leave treats the two
  // groups differently.
  const int started = 10 - Painter().QueueLength();
  ASSERT_GT(started, 0);
  ASSERT_LT(started, 10);
  EXPECT_LT(game->GetProgress().Content().size(), static_cast<size_t>(started)) << "flying gems are no progress";
  game->Leave();
  // No frame runs between Leave and these checks: the landings and the return of waiting slots to
  // Empty must happen inside the call.
  EXPECT_EQ(Painter().QueueLength(), 0);
  int filled = 0, empty = 0;
  for (BoardSlot* slot : slots) {
    filled += slot->State() == BoardSlotState::Filled;
    empty += slot->State() == BoardSlotState::Empty;
  }
  EXPECT_EQ(filled, started);
  EXPECT_EQ(empty, 10 - started);
  EXPECT_EQ(game->GetProgress().Content().size(), static_cast<size_t>(started));
  Frames(100);
  EXPECT_EQ(GemsOnBoard(), static_cast<size_t>(started)) << "no flight starts after leaving";
}

TEST_F(PaintEngineTest, NoGemIsLeftWithoutItsSlot) {
  // Queued twice: the second order finds its slot no longer waiting and is skipped.
  game->PaintSlot(SlotAt(5), item);
  game->PaintSlot(SlotAt(5), item);
  Settle();
  EXPECT_EQ(std::count(log.begin(), log.end(), "adding 5"), 1);
  EXPECT_EQ(GemsOnBoard(), 1u);

  // A slot that gets another gem while a flight heads there: the flight's gem goes.
  game->PaintSlot(SlotAt(6), item);
  Frame();
  ASSERT_EQ(SlotAt(6).State(), BoardSlotState::Filling);
  // The second id of the list, so this gem differs from the one in flight. It is placed straight
  // through the board, past the paint queue, while the slot is still Filling.
  Velmo::Gems::Gem& other = GemExtensions::CreateGem(GemIds(2)[1], Depth::BOARD, SlotAt(6).GetTransform().Position(),
                                                     &Board().GetTransform(), false);
  ASSERT_TRUE(Board().AddPair(Board().CreatePair(SlotAt(6), other)));
  Settle();
  EXPECT_EQ(Board().Pairs.at(6).gem.Get(), &other);
  // Slots 5 and 6 hold one gem each, so both sides are 2; a flight's gem left behind would make
  // the left side 3.
  EXPECT_EQ(GemsOnBoard(), Board().Pairs.size());
}

TEST_F(PaintEngineTest, AFlightLandsOnceHoweverOftenItsHandlerCallsAttach) {
  std::function<void()> kept;
  // Replaces the flight animation with one that lands at once and keeps the callback, so that the
  // slot is Filled within the frame that starts the flight and the landing can be asked for again
  // later.
  game->Animations().PaintAnimation = [&kept](Velmo::Gems::Gem&, BoardSlot&, const ShopItemRef&,
                                              std::function<void()> attach) {
    kept = attach;
    attach();
  };
  game->PaintSlot(SlotAt(2), item);
  Frame();
  ASSERT_EQ(SlotAt(2).State(), BoardSlotState::Filled);
  kept();  // once more, late
  Frames(30);
  EXPECT_EQ(std::count(log.begin(), log.end(), "paint:end 2 0/0"), 1);
  EXPECT_EQ(Painter().InProgress(GemIds(1)[0]), 0);
  ASSERT_TRUE(Board().Pairs.at(2).gem) << "a second landing must not take the placed gem away";
  EXPECT_EQ(GemsOnBoard(), 1u);
}

TEST_F(PaintEngineTest, ARemovalEmptiesTheSlotAtOnceAndDestroysTheGemWhenItArrives) {
  game->PaintSlot(SlotAt(2), item);
  Settle();
  log.clear();
  // A copy, because the second RemovePair needs the pair after the board has let go of its own
  // entry.
  const BoardViewPair pair = Board().Pairs.at(2);
  game->RemovePair(pair, true);
  EXPECT_EQ(SlotAt(2).State(), BoardSlotState::Empty);
  // The slot is Empty and both opening events are out before any frame has run; the closing pair
  // follows only when the gem arrives, with remove:end ahead of removed.
  EXPECT_EQ(log, (std::vector<std::string>{"removing 2", "remove:begin 2"}));
  game->RemovePair(pair, true);  // not placed any more: nothing
  EXPECT_EQ(log.size(), 2u);
  Settle();
  EXPECT_EQ(log, (std::vector<std::string>{"removing 2", "remove:begin 2", "remove:end 2", "removed 2"}));
  EXPECT_EQ(GemsOnBoard(), 0u);
}

TEST_F(PaintEngineTest, AGemDraggedOutOfTheTrayDropsIntoASlotOrFliesBack) {
  ShopItem& source = Item(item);
  const std::vector<int> open{44};
  Board().SetFilters(open);  // the mode's filter: only slot 44 takes the gem
  game->GrabShopItem(item, ScreenOf(source.GetItemPosition()));
  EXPECT_NE(game->CurrentlyDraggedGem(), nullptr);
  EXPECT_FLOAT_EQ(source.gem->Alpha(), 0) << "the item hides while its gem is held";
  game->DragShopItem(ScreenOf(SlotAt(44)));
  game->DropShopItem(item);
  // A dropped gem raises Drop rather than Paint, and 0/0 shows that it neither waits in the queue
  // nor shares the air with another flight.
  EXPECT_EQ(log.front(), "drop:begin 44 0/0");
  Settle();
  EXPECT_EQ(SlotAt(44).State(), BoardSlotState::Filled);
  EXPECT_FLOAT_EQ(source.gem->Alpha(), 1);

  log.clear();
  game->GrabShopItem(item, ScreenOf(source.GetItemPosition()));
  game->DragShopItem(ScreenOf(SlotAt(45)));  // a slot the filter keeps out
  game->DropShopItem(item);
  Frames(30);
  // A refused drop raises only the release events: no adding, no drop. The gem count of 1 further
  // down is the one already in slot 44.
  EXPECT_EQ(log, (std::vector<std::string>{"release:begin", "release:end"}));
  EXPECT_FLOAT_EQ(source.gem->Alpha(), 1);
  EXPECT_EQ(source.CurrentAnimation(), ShopItem::Animations::SHAKE);
  EXPECT_EQ(GemsOnBoard(), 1u);
}

TEST_F(PaintEngineTest, AnAutomaticFillTakesItsTimePerGemUpToItsLimit) {
  const auto& config = *PaintEngineConfig::InstanceOrDefault();
  std::vector<BoardSlot*> few(Board().Slots().begin(), Board().Slots().begin() + 20);
  int done = 0;
  Engine::Tween fill = Painter().AnimateSlotFilling(few, GemIds(1)[0], [&] { ++done; });
  EXPECT_NEAR(fill.Duration(), std::min(config.autoFillDurationPerGem * 20, config.autoFillMaxDuration), 1e-5);
  // Duration in seconds times 60 frames, with three more to cover the fraction cut off by the cast
  // and the frame that completes the tween.
  Frames(static_cast<int>(fill.Duration() * 60) + 3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Board().Pairs.size(), 20u);
  // An automatic fill leaves the gem at the slot's Scale(), whereas a painted gem is checked
  // against LandedSize.
  EXPECT_NEAR(Board().Pairs.at(7).gem->Size().x, SlotAt(7).Scale(), 1e-4);

  std::vector<BoardSlot*> rest(Board().Slots().begin() + 20, Board().Slots().end());
  // The other 80 slots, this time without a completion callback, which the fill has to accept.
  fill = Painter().AnimateSlotFilling(rest, GemIds(1)[0], nullptr);
  EXPECT_NEAR(fill.Duration(), std::min(config.autoFillDurationPerGem * 80, config.autoFillMaxDuration), 1e-5);
  game->Leave();  // completes the fill
  EXPECT_TRUE(Board().IsCompleted());

  // The replay shows every gem again, one after the other.
  int replayed = 0;
  Painter().AnimateReplay([&] { ++replayed; });
  // Checked before any frame: the replay hides the gems as soon as it is called, then brings them
  // back within the 600 frames below.
  EXPECT_FALSE(Board().Pairs.at(0).gem->GetGameObject().ActiveSelf());
  Frames(60 * 10);
  EXPECT_EQ(replayed, 1);
  EXPECT_TRUE(Board().Pairs.at(99).gem->GetGameObject().ActiveSelf());
}

}  // namespace
