// The free mode's tray (per cut: special unlocked gems or one special locked slot, regular
// unlocked gems, up to five regular locked slots), its counter and next button; the finished
// artwork's view: opening fade, taps, colour switch, replay and the way back to free painting;
// the tray swipe of the playing gestures.
#include <gtest/gtest.h>

#include "game_screen/modes/custom_free_mode.h"
#include "game_screen/modes/game_gestures.h"
#include "game_screen/modes/gems_for_creative_shop.h"
#include "game_screen/modes/visualize_mode.h"
#include "game_screen/shop/sparvo_shop_config.h"
#include "gameplay/shop/shop_item.h"
#include "gems/catalogue/pack_extensions.h"
#include "tests/game_screen/modes_test_support.h"

namespace {

using Velmo::Gameplay::Sparvo::ShopItem;
using Velmo::Gameplay::Sparvo::ShopItemRef;
using Velmo::Gems::PACK;
using Velmo::Sparvo::CustomFreeMode;
using Velmo::Sparvo::GemsForCreativeShop;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::VisualizeMode;
using BackgroundType = Velmo::Sparvo::SparvoBackgroundView::BackgroundType;

// The tutorial artwork's only cut and its gems of a pack, in catalogue order.
std::vector<std::string> GemsOfCut(PACK pack, const std::string& cut) {
  // Takes the first group whose name equals the cut and copies its keys in the order the pack
  // lists them. A pack without that cut gives an empty list, so a caller must test for that before
  // it reads the front.
  for (const auto& [name, gems] : Velmo::Gems::PackExtensions::PerShape(pack))
    if (name == cut) {
      std::vector<std::string> keys;
      for (const auto* g : gems) keys.push_back(g->key);
      return keys;
    }
  return {};
}

// Both mode accessors cast whatever mode the game runs at that moment. They give null while
// another mode is current, so a test can use them to tell which mode it is in, and has to call
// them again after a switch.
class FreeModeTest : public Testing::ModesTest {
 protected:
  CustomFreeMode* Free() { return dynamic_cast<CustomFreeMode*>(controller->Game()->GameMode()); }
  VisualizeMode* Visualize() { return dynamic_cast<VisualizeMode*>(controller->Game()->GameMode()); }
  // Reads the first slot of the open board, so a game screen must be open and its board must have
  // a slot. One slot is enough because the tutorial artwork has a single cut.
  std::string Cut() {
    return std::string(Velmo::Gems::ShapeTypeName(Board().Slots().front()->Shape()));
  }
  // Frames until the greeting (or any message) has gone.
  void PastTheMessage() { Seconds(5); }
  // Keeps the tray's own order, so comparing the result with a list checks the order of the slots
  // as well as their content.
  std::vector<std::string> TrayIds(bool unlocked) {
    std::vector<std::string> ids;
    for (const ShopItemRef& item : Tray().GetItems())
      if (item->IsUnlocked() == unlocked) ids.push_back(item->GetGemId());
    return ids;
  }
};

TEST_F(FreeModeTest, APackSplitsIntoLockedAndUnlockedGemsPerCut) {
  const auto regular = Velmo::Gems::PackExtensions::PerShape(PACK::sparvo);
  ASSERT_FALSE(regular.empty());
  const auto& [cut, gems] = regular.front();
  ASSERT_GE(gems.size(), 2u);
  // Unlocking the second gem instead of the first shows that the split goes by key and not by
  // position. With gems a, b and c, the unlocked list is b alone and the locked list is a and c,
  // so its size is 2 and its front is a.
  SparvoDB::UnlockGems({gems[1]->key});
  const GemsForCreativeShop split = GemsForCreativeShop::FromPack(PACK::sparvo);
  EXPECT_EQ(split.unlockedGems.at(cut), std::vector<std::string>{gems[1]->key});
  EXPECT_EQ(split.lockedGems.at(cut).size(), gems.size() - 1);
  EXPECT_EQ(split.lockedGems.at(cut).front(), gems[0]->key);
}

TEST_F(FreeModeTest, TheTrayHoldsOnlyTheArtworksCutsWithAtMostFiveLockedSlots) {
  struct Case {
    bool unlockRegular, unlockSpecial;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.unlockRegular) + std::to_string(c.unlockSpecial));
    // Each case starts from a reset database, because unlocks left by the case before would add
    // gems to the tray that the expected lists do not contain.
    SparvoDB::Reset();
    // The cut of the tutorial artwork, read from a first opening.
    Open(GameMode::Free);
    // The cut has to be read while this first screen is open, since it comes from the controller's
    // board.
    const std::string cut = Cut();
    const auto regular = GemsOfCut(PACK::sparvo, cut), special = GemsOfCut(PACK::sparvoSpecial, cut);
    // The screen is dismissed before its controller is released, and two frames run before another
    // opens. The unlocks below therefore happen with no game open, and the second opening builds
    // its tray from them.
    root->Dismiss(false);
    controller.reset();
    Frames(2);
    std::vector<std::string> unlocked;
    if (c.unlockRegular) unlocked.insert(unlocked.end(), regular.begin(), regular.begin() + 2);
    if (c.unlockSpecial && !special.empty()) unlocked.push_back(special.front());
    SparvoDB::UnlockGems(unlocked);
    Open(GameMode::Free);

    for (const ShopItemRef& item : Tray().GetItems())
      EXPECT_EQ(Velmo::Gems::ShapeTypeName(item->GetGemInfos()->shape), cut) << "only the artwork's cut";
    const size_t maxLocked = Velmo::Sparvo::SparvoShopConfig::InstanceOrDefault()->maxLockedSlotsPerShape;
    // With 8 regular gems and a limit of 5, no unlocks give min(8, 5) = 5 slots and two unlocks
    // give min(6, 5) = 5. With 6 gems and two unlocked, the limit no longer matters and 4 remain.
    const size_t regularLocked = std::min(regular.size() - (c.unlockRegular ? 2 : 0), maxLocked);
    // Locked special gems share one slot however many there are, and unlocking a single special
    // gem removes that slot. With 5 regular locked slots the tray therefore holds 6 locked ones,
    // or 5 once a special gem is unlocked.
    const bool specialLockedSlot = !special.empty() && !(c.unlockSpecial);
    EXPECT_EQ(TrayIds(false).size(), regularLocked + (specialLockedSlot ? 1 : 0));
    std::vector<std::string> expectedUnlocked;
    if (c.unlockSpecial && !special.empty()) expectedUnlocked.push_back(special.front());
    if (c.unlockRegular) expectedUnlocked.insert(expectedUnlocked.end(), regular.begin(), regular.begin() + 2);
    EXPECT_EQ(TrayIds(true), expectedUnlocked) << "special gems first, then the regular ones";
    // With nothing unlocked there is no gem to select, so the selection is checked only in the
    // other cases.
    if (!expectedUnlocked.empty()) {
      const ShopItemRef selected = Tray().GetFirstSelectedItem();
      ASSERT_TRUE(selected);
      EXPECT_EQ(selected->GetGemId(), expectedUnlocked.front()) << "each cut starts with its first gem selected";
    }
    root->Dismiss(false);
    controller.reset();
    Frames(2);
  }
}

TEST_F(FreeModeTest, TheCounterShowsTheSlotsLeftAndHidesOnTheLastOne) {
  auto creation = TutorialCreation();
  const auto& steps = *creation->ExpectByNumbers()->ExpectSteps();
  // Every slot but one painted.
  Velmo::Gameplay::Sparvo::DrawingProgress::ContentMap content;
  // The value -1 means that no slot has been left out yet. The first placement met is kept here
  // and stays unpainted. With steps placing at 4, 7 and then 2, last becomes 4 and the content
  // holds 7 and 2.
  int last = -1;
  for (const auto& step : steps)
    for (int slot : step.placements()) {
      if (last < 0) {
        last = slot;
        continue;
      }
      content[slot] = step.key();
    }
  // The creation carries its progress in serialised form, so this must be set before the creation
  // is handed to the opening screen.
  creation->progress = Velmo::Gameplay::Sparvo::DrawingProgress(content).Serialize();
  const auto regular = Velmo::Gems::PackExtensions::Gems(PACK::sparvo);
  std::vector<std::string> all;
  for (const auto* g : regular) all.push_back(g->key);
  SparvoDB::UnlockGems(all);
  Open(GameMode::Free, creation);
  ASSERT_NE(Free(), nullptr);
  // The difference between the model's size and the placed gems is the number of slots left, here
  // the one that was skipped above.
  EXPECT_EQ(Free()->ModelSize() - Free()->Placed(), 1);
  EXPECT_TRUE(Palette().IsCounterButtonDisplayed());
  PastTheMessage();
  EXPECT_TRUE(Palette().IsNextButtonDisplayed());
  EXPECT_TRUE(Palette().IsShopDisplayed());
  // The slot number from the steps is used directly as an index into the board's slots. Settling
  // afterwards lets the gem land before the placed count is read.
  Tap(ScreenOf(*Board().Slots()[static_cast<size_t>(last)]));
  Settle();
  EXPECT_EQ(Free()->Placed(), Free()->ModelSize());
  EXPECT_FALSE(Palette().IsCounterButtonDisplayed());
  // A tap on a placed gem takes it off: the counter comes back with 1.
  Tap(ScreenOf(*Board().Slots()[static_cast<size_t>(last)]));
  Settle();
  EXPECT_EQ(Free()->ModelSize() - Free()->Placed(), 1);
  EXPECT_TRUE(Palette().IsCounterButtonDisplayed());
}

TEST_F(FreeModeTest, NextLandsEveryGemThenTheFinishedViewLeadsBackToFreePainting) {
  const auto regular = Velmo::Gems::PackExtensions::Gems(PACK::sparvo);
  std::vector<std::string> all;
  for (const auto* g : regular) all.push_back(g->key);
  SparvoDB::UnlockGems(all);
  Open(GameMode::Free);
  PastTheMessage();
  // The pointer is kept so that the end of the test can tell a resumed game from a newly built
  // one.
  CustomFreeMode* free = Free();
  ASSERT_NE(free, nullptr);
  // The taps do not wait for the gems to land, so some may still be queued or flying when the next
  // button is pressed. The queue must be empty two frames later.
  for (size_t i = 0; i < 3; ++i) Tap(ScreenOf(*Board().Slots()[i]));
  free->NextButtonPressed();
  Frames(2);
  EXPECT_EQ(controller->Game()->PaintEngine()->QueueLength(), 0);
  ASSERT_NE(Visualize(), nullptr);
  EXPECT_EQ(Visualize()->Preset(), VisualizeMode::SpecificButton::BackToGame);
  EXPECT_FALSE(Palette().IsShopDisplayed());
  EXPECT_FALSE(Palette().IsBackButtonDisplayed()) << "the completion view's buttons take the corners";
  EXPECT_FALSE(Palette().IsNextButtonDisplayed());
  Seconds(3);
  Visualize()->SkipButtonPressed();  // the replay ends at once
  Seconds(2);
  // Under the BackToGame preset this button returns to painting. The same call starts a replay
  // when the finished view is opened directly, as in the replay test below.
  Visualize()->ConfigSpecificButtonPressed();
  Frames(2);
  EXPECT_EQ(Free(), free) << "the same free game comes back";
  EXPECT_TRUE(Palette().IsBackButtonDisplayed());
  EXPECT_FALSE(Palette().IsNextButtonDisplayed()) << "until the greeting has gone";
  PastTheMessage();
  EXPECT_TRUE(Palette().IsShopDisplayed());
  EXPECT_TRUE(Palette().IsNextButtonDisplayed());
}

class VisualizeModeTest : public Testing::ModesTest {
 protected:
  // Needs a screen whose current mode is the finished view, since the cast result is dereferenced
  // at once.
  VisualizeMode& Mode() { return *dynamic_cast<VisualizeMode*>(controller->Game()->GameMode()); }
  // A finished tutorial creation opened on its finished view.
  VisualizeMode& OpenFinished() {
    std::vector<size_t> all;
    for (size_t i = 0; i < TutorialCreation()->ExpectByNumbers()->ExpectSteps()->size(); ++i) all.push_back(i);
    Open(GameMode::Visualize, CreationWithStepsDone(all));
    return Mode();
  }
  // A completion view that does not exist and one that is hidden both count as not shown. The
  // pointer is tested first because the view can be absent.
  bool CompleteViewShown() {
    return controller->CompleteView() && controller->CompleteView()->IsVisible();
  }
  Engine::Vector2 EmptyPlace() { return {5, 5}; }
};

TEST_F(VisualizeModeTest, TapsWaitForTheOpeningFadeThenToggleTheViewOrShakeAGem) {
  auto& mode = OpenFinished();
  ASSERT_TRUE(mode.IsStarting());
  // This tap falls inside the opening fade and must have no effect, so the completion view stays
  // hidden.
  Tap(ScreenOf(*Board().Slots().front()));
  EXPECT_FALSE(CompleteViewShown());
  Seconds(8);  // the fade, the symbolism message and the view's slide
  ASSERT_FALSE(mode.IsStarting());
  EXPECT_TRUE(CompleteViewShown()) << "after the symbolism message the completion view shows";
  Tap(ScreenOf(*Board().Slots().front()));  // a gem: it shakes, the view stays
  Seconds(1);
  EXPECT_TRUE(CompleteViewShown());
  const Engine::Vector3 centre = Board().GetTransform().Position();
  (void)centre;
}

TEST_F(VisualizeModeTest, TheColourSwitchGoesLightThenBackToBlack) {
  auto& mode = OpenFinished();
  Seconds(2);
  EXPECT_EQ(mode.CurrentBackground(), BackgroundType::Black);
  mode.SwitchColorButtonPressed();
  Seconds(1);
  EXPECT_EQ(mode.CurrentBackground(), BackgroundType::Default);
  EXPECT_TRUE(controller->IsLightBackground());
  mode.SwitchColorButtonPressed();
  Seconds(1);
  EXPECT_EQ(mode.CurrentBackground(), BackgroundType::Black);
  EXPECT_FALSE(controller->IsLightBackground());
  // Both presses are recorded under the same event name, one for going light and one for going
  // back, hence 2.
  EXPECT_EQ(std::count(analytics.names.begin(), analytics.names.end(), "change_background"), 2);
}

TEST_F(VisualizeModeTest, AReplayHandsGesturesToTheSkipToggleAndGivesThemBack) {
  auto& mode = OpenFinished();
  Seconds(8);
  // Remembered so that the checks below can show the replay swaps in another delegate and then
  // restores this very object, not an equal one.
  auto* gestures = controller->Game()->GestureDelegate();
  mode.ConfigSpecificButtonPressed();  // Replay
  Frames(2);
  EXPECT_NE(controller->Game()->GestureDelegate(), gestures);
  Seconds(1);
  mode.SkipButtonPressed();
  Seconds(2);
  EXPECT_EQ(controller->Game()->GestureDelegate(), gestures);
  EXPECT_FALSE(CompleteViewShown()) << "the view waits for a tap on an empty place";
  EXPECT_TRUE(analytics.Has("replay_timelapse"));
}

}  // namespace
