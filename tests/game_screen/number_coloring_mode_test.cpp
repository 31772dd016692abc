// Number colouring on the tutorial artwork: the tray of unfinished steps with their numbers,
// the next item chosen when a step ends, gems that land for a step other than the selected
// one, the bonus-hint timers, hints and their count, and the finish into the replay.
#include <gtest/gtest.h>

#include <set>

#include "foundation/prefs/player_props.h"
#include "game_screen/modes/number_coloring_mode.h"
#include "game_screen/modes/visualize_mode.h"
#include "gameplay/shop/shop_item.h"
#include "tests/game_screen/modes_test_support.h"

namespace {

using Velmo::Gameplay::Sparvo::ShopItem;
using Velmo::Gameplay::Sparvo::ShopItemRef;
using Velmo::Sparvo::NumberColoringMode;
using Velmo::Sparvo::PlayerProps;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::VisualizeMode;
using BoosterState = Velmo::Sparvo::TimerBoosterTypes::BoosterState;

// Opens the tutorial artwork in number colouring and looks at it from three sides: the mode's
// items and selection, the tray that displays them, and the booster's two timers. Painting goes
// through taps, so a step has to be selected before its slots are tapped, and most checks wait
// until the gems have settled.
class NumberColoringModeTest : public Testing::ModesTest {
 protected:
  NumberColoringMode& Open(std::shared_ptr<Velmo::Sparvo::Creation> creation = nullptr) {
    ModesTest::Open(GameMode::NumberColoring, std::move(creation));
    return Mode();
  }
  // Valid only while number colouring is running. Once a finished game has moved on to
  // VisualizeMode the cast gives null, so tests take what they need from the mode before running
  // those frames.
  NumberColoringMode& Mode() { return *dynamic_cast<NumberColoringMode*>(controller->Game()->GameMode()); }
  // The index is a position in the current list, not a step number: when a finished item leaves,
  // the later ones move down by one. An index past the end throws.
  ShopItem& Item(size_t i) { return *dynamic_cast<ShopItem*>(Mode().ShopItems().at(i).Get()); }
  // The step numbers shown by the tray's items, in tray order.
  std::vector<std::string> TrayNumbers() {
    std::vector<std::string> numbers;
    for (const ShopItemRef& item : Tray().GetItems()) numbers.push_back(dynamic_cast<ShopItem*>(item.Get())->NumberText());
    return numbers;
  }
  // Gives an empty string when nothing is selected.
  std::string SelectedKey() { return Mode().CurrentItem() ? Mode().CurrentItem()->GetGemId() : ""; }
  Velmo::Sparvo::TimerTrigger& InteractionTimer() { return *Booster().InterationTimer(); }
  Velmo::Sparvo::TimerTrigger& GlobalTimer() { return *Booster().GlobalTimer(); }
};

// Guards what the other tests build on: placed gems are counted by key, so two steps sharing one
// could not be told apart, and the tests use steps up to index 2.
TEST_F(NumberColoringModeTest, TheTutorialStepsHaveDistinctKeys) {
  Open();
  std::set<std::string> keys;
  for (const auto& step : TutorialSteps()) keys.insert(step.key());
  ASSERT_EQ(keys.size(), TutorialSteps().size()) << "number colouring needs one gem key per step";
  ASSERT_GE(TutorialSteps().size(), 3u);
}

TEST_F(NumberColoringModeTest, AFreshGameOffersEveryStepNumberedWithTheFirstSelected) {
  auto& mode = Open();
  const auto& steps = TutorialSteps();
  ASSERT_EQ(mode.ShopItems().size(), steps.size());
  std::vector<std::string> expected;
  // Labels start at one, so the step at index 0 shows "1".
  for (size_t i = 0; i < steps.size(); ++i) expected.push_back(std::to_string(i + 1));
  EXPECT_EQ(TrayNumbers(), expected);
  EXPECT_EQ(SelectedKey(), steps[0].key());
  EXPECT_TRUE(Item(0).IsSelected());
  EXPECT_FALSE(Item(1).IsSelected());
  for (auto* slot : Board().GetSlotsById(steps[1].placements())) EXPECT_NE(slot->Text(), nullptr);
  for (auto* slot : Board().GetSlotsById(steps[0].placements())) {
    ASSERT_NE(slot->SelectionOverlay(), nullptr) << "the selected step's slots show their highlight";
    EXPECT_TRUE(slot->SelectionOverlay()->GetGameObject().ActiveInHierarchy());
  }
  EXPECT_TRUE(Palette().IsShopDisplayed());
  EXPECT_TRUE(Palette().IsHintButtonDisplayed());
  EXPECT_TRUE(GlobalTimer().Started()) << "the global bonus timer runs from the mode's creation";
  EXPECT_FALSE(InteractionTimer().Started());
}

// A number belongs to its step and is not dealt out again. With five steps and indexes 0 and 2
// done, the tray shows 2, 4 and 5, and the step at index 1 is selected.
TEST_F(NumberColoringModeTest, ASavedGameShowsOnlyUnfinishedStepsWithGapsInTheNumbers) {
  auto& mode = Open(CreationWithStepsDone({0, 2}));
  const auto& steps = TutorialSteps();
  EXPECT_EQ(mode.ShopItems().size(), steps.size() - 2);
  std::vector<std::string> expected;
  for (size_t i = 0; i < steps.size(); ++i)
    if (i != 0 && i != 2) expected.push_back(std::to_string(i + 1));
  EXPECT_EQ(TrayNumbers(), expected);
  EXPECT_EQ(SelectedKey(), steps[1].key());
  for (auto* slot : Board().GetSlotsById(steps[0].placements())) EXPECT_EQ(slot->Text(), nullptr);
  // An empty item reference is refused instead of clearing the selection.
  EXPECT_FALSE(mode.TrySelect({}, false));
}

TEST_F(NumberColoringModeTest, ACreationWithEveryStepCompleteFinishesAtGameStart) {
  std::vector<size_t> all;
  for (size_t i = 0; i < TutorialCreation()->ExpectByNumbers()->ExpectSteps()->size(); ++i) all.push_back(i);
  ModesTest::Open(GameMode::NumberColoring, CreationWithStepsDone(all));
  EXPECT_TRUE(Mode().ShopItems().empty());
  EXPECT_FALSE(Mode().CurrentItem());
  // Without a selection a hint has nothing to show and touches no timer.
  const bool globalRunning = GlobalTimer().Started();
  EXPECT_FALSE(Mode().CanDoHint());
  Mode().DoHint();
  EXPECT_FALSE(Board().IsFocusing());
  EXPECT_FALSE(InteractionTimer().Started());
  EXPECT_EQ(GlobalTimer().Started(), globalRunning);
  Frames(60);  // the tray slides away first
  auto* visualize = dynamic_cast<VisualizeMode*>(controller->Game()->GameMode());
  ASSERT_NE(visualize, nullptr) << "nothing is left to play: the finished view follows";
  EXPECT_EQ(visualize->Preset(), VisualizeMode::SpecificButton::Replay);
  // The gems are unlocked even though no tap was made in this session.
  EXPECT_FALSE(SparvoDB::GetUnlockedGemIds().empty());
}

// With five steps: finishing index 1 selects 2, finishing index 4 wraps to 0, and the loop then
// paints 0, 2 and 3. Each finished step hands the selection to the next one left, so painting in
// ascending order keeps the tapped step selected.
TEST_F(NumberColoringModeTest, AFinishedStepSelectsTheNextUnfinishedItemAfterItThenBefore) {
  auto& mode = Open();
  const auto& steps = TutorialSteps();
  const size_t n = steps.size();
  // The middle item: the next one after it is selected and the finished one leaves the tray.
  ASSERT_TRUE(mode.TrySelect(mode.ShopItems()[1], false));
  TapStep(steps[1]);
  EXPECT_EQ(SelectedKey(), steps[2].key());
  EXPECT_EQ(mode.ShopItems().size(), n - 1);
  EXPECT_EQ(Tray().GetItems().size(), n - 1);
  // The last item: the first unfinished one before it.
  ASSERT_TRUE(mode.TrySelect(mode.ShopItems().back(), false));
  TapStep(steps[n - 1]);
  EXPECT_EQ(SelectedKey(), steps[0].key());
  // Every other step, then the only one left keeps its check mark and ends the game.
  for (size_t i = 0; i + 1 < n; ++i) {
    if (i == 1) continue;
    const ShopItemRef item = mode.CurrentItem();
    TapStep(steps[i]);
    // True while another unfinished step remains to take the selection. With five steps it holds
    // for indexes 0 and 2 but not for 3, the last one painted.
    if (i + 2 < n) {
      EXPECT_NE(mode.CurrentItem(), item);
    }
  }
  // The last finished item is not removed, so the list ends at one item, not zero.
  ASSERT_EQ(mode.ShopItems().size(), 1u);
  EXPECT_TRUE(mode.AreAllStepsOver());
  EXPECT_FALSE(Item(0).IsNumberVisible());
  Frames(60);
  EXPECT_NE(dynamic_cast<VisualizeMode*>(controller->Game()->GameMode()), nullptr);
}

TEST_F(NumberColoringModeTest, AGemLandingAfterTheSelectionMovedOnCountsForItsOwnStep) {
  auto& mode = Open();
  const auto& steps = TutorialSteps();
  const ShopItemRef first = mode.ShopItems()[0];
  const ShopItemRef second = mode.ShopItems()[1];
  // Skipping Settle keeps the gems in the air, so the selection can change before any landing is
  // counted.
  TapStep(steps[0], 0, false);  // the whole first step in flight
  ASSERT_TRUE(mode.TrySelect(second, false));
  Settle();
  EXPECT_EQ(mode.PlacedFor(steps[0].key()), static_cast<int>(steps[0].placements().size()));
  EXPECT_EQ(mode.CurrentItem(), second) << "the player's new choice stays selected";
  // The reference turns false once its item is gone, so holding one does not keep the item in the
  // tray.
  EXPECT_FALSE(first) << "the finished item left the tray";
  EXPECT_EQ(mode.ShopItems().size(), steps.size() - 1);
  EXPECT_FALSE(mode.IsStepOver(&steps[1]));
}

// The waits are chosen around the ten seconds: six, a tap, then six more make twelve since the gem
// landed, yet no offer may show. Five further seconds bring it to eleven since the tap, so the
// offer is about one second old when the global timer is checked.
TEST_F(NumberColoringModeTest, TheBonusHintComesTenSecondsAfterTheLastLandedGemAndTrayTapsPutItOff) {
  auto& mode = Open();
  const auto& steps = TutorialSteps();
  // Keeping all slots but one empty means a single tap, which starts the interaction timer without
  // finishing the step.
  TapStep(steps[0], steps[0].placements().size() - 1);  // one gem
  ASSERT_TRUE(InteractionTimer().Started());
  Seconds(6);
  EXPECT_EQ(Booster().State(), BoosterState::Hidden);
  // A tray tap on an item already finished or selected resets the wait.
  Tap(Engine::Vector2(Engine::Camera::Main()->WorldToScreenPoint(Item(1).GetItemPosition())));
  Seconds(6);
  EXPECT_EQ(Booster().State(), BoosterState::Hidden) << "the tap reset the wait";
  Seconds(5);
  EXPECT_NE(Booster().State(), BoosterState::Hidden);
  EXPECT_FALSE(InteractionTimer().Started()) << "the offer stops the interaction timer";
  EXPECT_LT(GlobalTimer().ElapsedTime(), 2) << "and restarts the global one";
  (void)mode;
}

// The count runs 2, then 1 after the first click, still 1 after the second, and 3 once two hints
// are gained.
TEST_F(NumberColoringModeTest, AHintIsSpentOnlyWithASelectionAndFocusesAnEmptySlot) {
  PlayerProps::SetFindGemCount(2);
  auto& mode = Open();
  // One landed gem starts the timer, so that its stop can be seen, and leaves empty slots for the
  // hint to focus on.
  TapStep(TutorialSteps()[0], TutorialSteps()[0].placements().size() - 1);
  ASSERT_TRUE(InteractionTimer().Started());
  Palette().OnHintButtonClick();
  EXPECT_EQ(PlayerProps::FindGemCount(), 1);
  EXPECT_TRUE(Board().IsFocusing());
  EXPECT_FALSE(InteractionTimer().Started()) << "a hint stops the interaction timer";
  Palette().OnHintButtonClick();
  EXPECT_EQ(PlayerProps::FindGemCount(), 1) << "no second hint while the board still moves";
  Seconds(3);
  mode.GainHintCount(2, NumberColoringMode::AnalyticsItemTypes::bonusHintButton);
  EXPECT_EQ(mode.GetHintCount(), 3);
  EXPECT_TRUE(analytics.Has("consume_hint"));
  EXPECT_TRUE(analytics.Has("gain_hint"));
  EXPECT_EQ(mode.GetButtonText().find("hints.bonus"), std::string::npos) << "the term is translated";
  EXPECT_EQ(mode.GetAdPlacement(), "Gameplay_Hint_Bonus");
}

}  // namespace
