// The guided first game on the tutorial artwork: the welcome message, the hand's tutorial
// steps, the fixed viewport and its scale limit, tray taps, skipping, and the end.
#include <gtest/gtest.h>

#include "data/databases/sparvo_db.h"
#include "foundation/events/events_manager.h"
#include "game_screen/modes/by_numbers_tutorial_watcher.h"
#include "game_screen/modes/tutorial_mode.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/session/game_manager.h"
#include "gameplay/shop/shop_item.h"
#include "tests/game_screen/controller_test_support.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;
using Velmo::Sparvo::ByNumbersTutorialWatcher;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::TutorialMode;
using Velmo::Utility::Events::EventsManager;
using State = ByNumbersTutorialWatcher::State;

// Plays the tutorial through its controller: taps on the board paint the steps, events stand for
// taps in the tray, and frames let messages and animations run. The tests then read the mode, its
// watcher (which drives the hand), the tray's buttons, the recorded analytics and the count of
// quits. Tests that need a playable board call OpenAndWelcome first, since the skip button and the
// hand come only after the welcome message. PaintStep then advances the game one step at a time.
class TutorialModeTest : public Testing::ControllerTest {
 protected:
  // Looks the mode up afresh on each call. The cast result is dereferenced unchecked, so a
  // tutorial must have been opened before.
  TutorialMode& Mode() { return *dynamic_cast<TutorialMode*>(controller->Game()->GameMode()); }
  // Counts 60 frames to a second; adding 0.5 rounds to the nearest frame, so a product just below
  // a whole number does not lose one.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Opens the tutorial and waits for the welcome message to end.
  void OpenAndWelcome() {
    Open(GameMode::Tutorial);
    for (int i = 0; i < 600 && !Mode().Ready(); ++i) Frame();
    // A failed assertion here returns from this helper only, and the calling test carries on.
    ASSERT_TRUE(Mode().Ready());
    Seconds(2);  // the gem name, then the watcher starts
  }
  // Needs a current step. The slot list is fetched once, before the first tap, so the loop keeps
  // to this step's slots even when the last tap makes the next step current.
  void PaintStep() {
    for (GS::BoardSlot* slot : Board().GetSlotsById(Mode().CurrentStep()->placements())) Tap(ScreenOf(*slot));
    Settle();
    Seconds(1);
  }
  // Raises the tap event directly with the mode's current item, so no screen position in the tray
  // has to be found.
  void TapTrayItem() {
    EventsManager::Invoke(this, GS::InteractAtShopItemEvent(Mode().currentItem, GS::InteractionType::Tap, nullptr, {}));
  }
  int focuses = 0;
};

TEST_F(TutorialModeTest, TheWelcomeMessageComesFirstThenTheSkipButtonTheTrayAndTheHand) {
  Open(GameMode::Tutorial);
  ASSERT_NE(Mode().CurrentStep(), nullptr);  // the first step is current under the message
  EXPECT_FALSE(Mode().Ready());
  EXPECT_FALSE(controller->ShopWrapper()->IsSkipButtonDisplayed());
  EXPECT_FALSE(controller->ShopWrapper()->IsBackButtonDisplayed());
  EXPECT_FALSE(Mode().Watcher()->Watching());
  for (int i = 0; i < 600 && !Mode().Ready(); ++i) Frame();
  EXPECT_TRUE(controller->ShopWrapper()->IsSkipButtonDisplayed());
  EXPECT_TRUE(controller->ShopWrapper()->IsShopDisplayed());
  Seconds(1.5);
  EXPECT_TRUE(Mode().Watcher()->Watching());
  EXPECT_EQ(Mode().Watcher()->CurrentState(), State::DragGem);
}

TEST_F(TutorialModeTest, AStepChangeNamesTheStepForAnalyticsAndMovesTheHandOn) {
  OpenAndWelcome();
  EXPECT_EQ(Mode().StepIndex(), 1);
  EXPECT_TRUE(analytics.Has("tutorial_step"));
  PaintStep();
  EXPECT_EQ(Mode().StepIndex(), 2);
  // The watcher's step runs one behind StepIndex, which already stood at 1 before anything was
  // painted.
  EXPECT_EQ(Mode().Watcher()->CurrentStep(), 1);
  EXPECT_EQ(Mode().Watcher()->CurrentState(), State::DragGem);
}

TEST_F(TutorialModeTest, APanNeverMovesTheViewportAndTheBoardScalesAtMostTo4_2) {
  OpenAndWelcome();
  EXPECT_FLOAT_EQ(Board().MaxScale, TutorialMode::kMaxScale);
  EXPECT_FALSE(Mode().canMove);
  const Engine::Vector3 before = Board().GetTransform().Position();
  // A pan from a corner of the screen, away from every slot.
  Engine::Input::Current().Press(0, {10, kHeight / 2.0f});
  // The twenty moves end 160 to the right and 100 along y from the press, exactly at the release
  // point, so the release adds no jump of its own.
  for (int i = 1; i <= 20; ++i) {
    Engine::Input::Current().Move(0, {10.0f + 8 * i, kHeight / 2.0f + 5 * i});
    Frame();
  }
  Engine::Input::Current().Release(0, {170, kHeight / 2.0f + 100});
  // Leaves time for any movement that would go on after the release.
  Seconds(1);
  const Engine::Vector3 after = Board().GetTransform().Position();
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.y, before.y);
}

TEST_F(TutorialModeTest, ATrayTapOnlyShakesTheGemBeforeTheLastStepAndFocusesASlotInIt) {
  OpenAndWelcome();
  EventsManager::RegisterEvent<GS::EmbossFocusEvent>("test", [this](const void*, const GS::EmbossFocusEvent&) { ++focuses; });
  TapTrayItem();
  Frames(2);
  EXPECT_EQ(focuses, 0);
  // Step indices start at 0, so the last one is the size less 1. The cap of 20 ends the loop if
  // painting fails to advance the step, and the assertion below then reports it.
  for (int i = 0; i < 20 && Mode().CurrentStep()->index() + 1 < static_cast<int>(Mode().Steps().size()); ++i) PaintStep();
  ASSERT_EQ(Mode().CurrentStep()->index() + 1, static_cast<int>(Mode().Steps().size()));
  TapTrayItem();
  Frames(2);
  EXPECT_EQ(focuses, 1);
  // With four steps, three changes have brought the hand to ShopGemTap, as the next test shows,
  // and the tray tap moves it on to GemTap. Other step counts skip this check.
  if (Mode().Steps().size() == 4) {
    EXPECT_EQ(Mode().Watcher()->CurrentState(), State::GemTap);
  }
}

TEST_F(TutorialModeTest, TheHandStopsAfterTheFourthTutorialStep) {
  OpenAndWelcome();
  ByNumbersTutorialWatcher& watcher = *Mode().Watcher();
  const GS::ByNumbersStep& step = *Mode().CurrentStep();
  const State expected[] = {State::DragGem, State::DragGem, State::ShopGemTap, State::None};
  for (State state : expected) {
    // The same step is sent each time and the state still moves on, so the watcher goes by the
    // number of changes, not by the step it is handed.
    EventsManager::Invoke(this, GS::ByNumbersModeEvents::NextStepEvent(&step, &step, false));
    Frames(1);
    EXPECT_EQ(watcher.CurrentState(), state);
  }
  EXPECT_FALSE(watcher.Watching());
  Seconds(2);
  // The watcher object is still there once the hand has stopped; it becomes null at the end of the
  // game.
  EXPECT_FALSE(Mode().Watcher()->Watching());
}

TEST_F(TutorialModeTest, SkippingLeavesTheGame) {
  OpenAndWelcome();
  Mode().SkipButtonPressed();
  Seconds(1);
  EXPECT_TRUE(analytics.Has("tutorial_skip"));
  EXPECT_EQ(quits, 1);
}

TEST_F(TutorialModeTest, TheEndShowsTwoMessagesOverBlackThenLeavesWithoutUnlockingGems) {
  OpenAndWelcome();
  const size_t unlockedBefore = SparvoDB::GetUnlockedGemIds().size();
  // The condition is tested before each PaintStep, which would otherwise dereference a null step
  // once the artwork is finished.
  for (int i = 0; i < 20 && Mode().CurrentStep(); ++i) PaintStep();
  ASSERT_EQ(Mode().CurrentStep(), nullptr);
  EXPECT_FALSE(controller->ShopWrapper()->IsSkipButtonDisplayed());
  EXPECT_EQ(Mode().Watcher(), nullptr);  // the hand has gone
  EXPECT_EQ(quits, 0);
  // Allows up to 20 s for the closing messages and stops at the first quit.
  for (int i = 0; i < 1200 && quits == 0; ++i) Frame();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(analytics.Has("tutorial_complete"));
  EXPECT_EQ(SparvoDB::GetUnlockedGemIds().size(), unlockedBefore);
  EXPECT_TRUE(controller->GetCreation()->IsCompleted());
}

}  // namespace
