// The game screen's by-numbers mode on the tutorial artwork played as an ordinary level: the
// interstitial between steps, the magic step's message and button, the automatic fill with and
// without an ad, its skip button, and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/databases/sparvo_db.h"
#include "engine/sdk/ad_sdk.h"
#include "foundation/events/events_manager.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/modes/auto_fill_gestures.h"
#include "gems/views/gem.h"
#include "game_screen/modes/by_numbers_watcher.h"
#include "game_screen/modes/custom_by_numbers_mode.h"
#include "game_screen/modes/visualize_mode.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/session/game_manager.h"
#include "services/ads/ad_controller.h"
#include "tests/game_screen/controller_test_support.h"
#include "tests/game_screen/rewarded_ads.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;
using Velmo::Sparvo::AutoFillGestures;
using Velmo::Sparvo::ByNumbersWatcher;
using Velmo::Sparvo::CustomByNumbersMode;
using Velmo::Sparvo::PlayerProps;
using Velmo::Sparvo::SparvoDB;
using Velmo::Utility::Events::EventsManager;

// Drives the by-numbers mode through real taps and simulated frames, then checks the mode,
// palette, ads and save database. A test builds its level with Level, which can mark one step as
// magic, opens it, and paints steps through the helpers. These read the current step afresh from
// the running game, so they work only while the by-numbers mode is in place and a step remains.
// Ads and the player's history have to be set up before the level is opened.
class ByNumbersModeTest : public Testing::ControllerTest {
 protected:
  // The tutorial artwork as a level whose step of that index (none for -1) is a magic step.
  std::shared_ptr<Velmo::Sparvo::Creation> Level(int magicStep) {
    auto creation = TutorialCreation();
    auto level = creation->ExpectByNumbers();
    std::vector<GS::ByNumbersStep> steps;
    // The steps are rebuilt with an M appended to the chosen one's key: with magicStep 1, step 1
    // gets the suffix and the others keep their keys. No index equals -1, so that value leaves
    // every step ordinary.
    for (const GS::ByNumbersStep& s : *level->ExpectSteps())
      steps.emplace_back(s.index(), s.key() + (s.index() == magicStep ? "M" : ""), s.placements());
    level->SetSteps(std::make_shared<GS::ByNumbersSteps>(std::move(steps)));
    return creation;
  }
  // The cast gives null once another mode has taken over, so this must not be called after the
  // replay has opened.
  CustomByNumbersMode& Mode() { return *dynamic_cast<CustomByNumbersMode*>(controller->Game()->GameMode()); }
  // -1 means that no step is left.
  int StepIndex() { return Mode().CurrentStep() ? Mode().CurrentStep()->index() : -1; }
  // Counts 60 frames to the second, rounded to the nearest: 0.3 gives 18 frames and 1.5 gives 90.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  void PaintSlots(size_t count) {
    // The ids are cut to the step's size, so asking for more than it has paints them all. The
    // slots are looked up once before the first tap, so finishing the step on the way does not
    // change which ones are tapped.
    const auto& placements = Mode().CurrentStep()->placements();
    const std::vector<int> some(placements.begin(), placements.begin() + static_cast<long>(std::min(count, placements.size())));
    for (GS::BoardSlot* slot : Board().GetSlotsById(some)) Tap(ScreenOf(*slot));
    Settle();
  }
  void PaintStep() { PaintSlots(Mode().CurrentStep()->placements().size()); }
  bool StepFilledWithItsGem(const GS::ByNumbersStep& step) {
    for (int index : step.placements()) {
      // A slot with no pair, a pair without a gem and a gem of another kind all count as not
      // filled.
      auto it = Board().Pairs.find(index);
      if (it == Board().Pairs.end() || !it->second.gem || it->second.gem->ID() != step.key()) return false;
    }
    return true;
  }
  // A player who has finished an ordinary artwork before.
  void AnExperiencedPlayer() {
    // Both the stored session count and a completed creation in the save database are set; the
    // final assertion confirms that the database counts this one artwork.
    PlayerProps::SetLastSessionCountWhereCreationWasCompleted(1);
    auto done = Velmo::Sparvo::Creation::Create(SparvoDB::GetByNumbers("fox_001_l1"));
    done->type = Velmo::Sparvo::CreationStatus::COMPLETED;
    SparvoDB::SaveCreationProgress(*done);
    ASSERT_EQ(SparvoDB::GetNumberOfByNumbersCompletedExcludingTutorial(false), 1);
  }
  // Until the fill has ended and the next step's item has come into the tray.
  void WaitForFillEnd() {
    // At most 1200 frames, 20 seconds of play, so a fill that never ends fails the caller's checks
    // instead of hanging the test.
    for (int i = 0; i < 1200 && Mode().IsAutoFilling; ++i) Frame();
    Seconds(1);
  }
  void StepChangeFor(bool experienced);
};

// The first step never waits for an ad; later steps do once the player has finished an artwork.
void ByNumbersModeTest::StepChangeFor(bool experienced) {
  if (experienced) PlayerProps::SetLastSessionCountWhereCreationWasCompleted(1);
  // The ad helper advances the game through this callback, so its waits run the same frames as the
  // test's own.
  Testing::RewardedAds ads{Engine::Camera::Main()->GetTransform(), [this](double s) { Seconds(s); }};
  ads.Start(Engine::Sdk::AdOutcome::Fill);
  Velmo::Sparvo::AdController::Instance().InitializeLocal();  // the cool-down is over
  Open(GameMode::ByNumbers, Level(-1));
  Seconds(1);
  EXPECT_FALSE(Velmo::Sparvo::AdController::Instance().IsAdOnScreen());
  EXPECT_EQ(StepIndex(), 0);

  PaintStep();
  Seconds(1);
  // The same step change splits here: the experienced player gets an ad and blocked gestures, the
  // new player neither.
  EXPECT_EQ(Velmo::Sparvo::AdController::Instance().IsAdOnScreen(), experienced);
  EXPECT_EQ(controller->Game()->GesturesEnabled(), !experienced);
  // Called for both players; the new one has no ad on screen, and both must end on step 1 with
  // gestures enabled.
  ads.WatchTheVideo();
  EXPECT_FALSE(Velmo::Sparvo::AdController::Instance().IsAdOnScreen());
  EXPECT_TRUE(controller->Game()->GesturesEnabled());
  EXPECT_EQ(StepIndex(), 1);
}

TEST_F(ByNumbersModeTest, APlayerOnTheirFirstArtworkNeverWaitsForAnInterstitial) { StepChangeFor(false); }
TEST_F(ByNumbersModeTest, AnExperiencedPlayerWaitsForAnInterstitialBeforeEveryStepButTheFirst) { StepChangeFor(true); }

TEST_F(ByNumbersModeTest, AMagicStepShowsItsMessageThenItsButtonAndANewPlayerFillsItWithoutAnAd) {
  // Step 0 is ordinary, so painting it brings the magic step in through a normal step change.
  Open(GameMode::ByNumbers, Level(1));
  PaintStep();
  ASSERT_EQ(StepIndex(), 1);
  Velmo::Sparvo::SparvoShopView& palette = *controller->ShopWrapper();
  EXPECT_FALSE(palette.IsMagicButtonDisplayed());  // the message first, the tray hidden meanwhile
  EXPECT_FALSE(palette.IsShopDisplayed());
  Seconds(5);
  EXPECT_TRUE(palette.IsMagicButtonDisplayed());
  EXPECT_TRUE(palette.IsShopDisplayed());

  // Each event must come exactly once for the whole fill, which the counts confirm at the end.
  int started = 0, completed = 0;
  EventsManager::RegisterEvent<GS::AutoFillWillStartEvent>("test", [&](const void*, const GS::AutoFillWillStartEvent&) { ++started; });
  EventsManager::RegisterEvent<GS::AutoFillDidCompleteEvent>("test", [&](const void*, const GS::AutoFillDidCompleteEvent&) { ++completed; });
  Mode().MagicGemButtonPressed();
  EXPECT_TRUE(analytics.Has("start_magic_gem"));
  EXPECT_TRUE(Mode().IsAutoFilling);
  EXPECT_FALSE(Velmo::Sparvo::AdController::Instance().IsAdOnScreen());
  EXPECT_NE(dynamic_cast<AutoFillGestures*>(controller->Game()->GestureDelegate()), nullptr);
  EXPECT_EQ(Mode().Watcher()->CurrentState(), ByNumbersWatcher::State::None);
  // A copy, because the current step has moved on by the time the filled slots are checked.
  const GS::ByNumbersStep magic = *Mode().CurrentStep();
  WaitForFillEnd();
  EXPECT_FALSE(Mode().IsAutoFilling);
  EXPECT_TRUE(StepFilledWithItsGem(magic));
  EXPECT_EQ(StepIndex(), 2);
  EXPECT_EQ(dynamic_cast<AutoFillGestures*>(controller->Game()->GestureDelegate()), nullptr);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(palette.IsMagicButtonDisplayed());
}

// An experienced player asks for an interstitial; the cool-down refuses it and the fill starts
// at once, redoing the step from its first slot.
TEST_F(ByNumbersModeTest, AnInterstitialRefusedByTheCoolDownStillFillsTheWholeStepAtOnce) {
  // Unlike the other ad tests, this one does not end the cool-down, so the interstitial is
  // refused.
  AnExperiencedPlayer();
  Open(GameMode::ByNumbers, Level(0));
  Seconds(5);
  const GS::ByNumbersStep magic = *Mode().CurrentStep();
  PaintSlots(2);
  ASSERT_EQ(Mode().placed, 2);

  Mode().MagicGemButtonPressed();
  EXPECT_TRUE(Mode().IsAutoFilling);
  // The first slot was among the two just painted, so its missing pair shows that the step was
  // cleared before filling.
  EXPECT_FALSE(Board().Pairs.contains(magic.placements()[0]));  // the painted gems are taken off
  EXPECT_EQ(Mode().placed, 0);
  Mode().AutoFill(nullptr);  // a second ask while filling changes nothing
  // A callback passed during a running fill is called at once, not held until that fill ends.
  int called = 0;
  Mode().AutoFill([&] { ++called; });
  EXPECT_EQ(called, 1);
  WaitForFillEnd();
  EXPECT_TRUE(StepFilledWithItsGem(magic));
  EXPECT_EQ(StepIndex(), 1);
}

TEST_F(ByNumbersModeTest, AFailedInterstitialCancelledFillsNothingAndThePressCanBeRepeated) {
  AnExperiencedPlayer();
  Testing::RewardedAds ads{Engine::Camera::Main()->GetTransform(), [this](double s) { Seconds(s); }};
  // The interstitial fails as well as the ad passed to Start, so the press leads to the retry
  // message.
  Engine::Sdk::AdSdk::Controls().interstitial.outcome = Engine::Sdk::AdOutcome::Fail;
  ads.Start(Engine::Sdk::AdOutcome::Fail);
  Velmo::Sparvo::AdController::Instance().InitializeLocal();
  Open(GameMode::ByNumbers, Level(0));
  Seconds(5);
  Mode().MagicGemButtonPressed();
  EXPECT_FALSE(Mode().IsAutoFilling);
  EXPECT_FALSE(controller->Game()->GesturesEnabled());  // the retry message is up
  ads.Cancel();
  EXPECT_TRUE(controller->Game()->GesturesEnabled());
  EXPECT_FALSE(Mode().IsAutoFilling);
  EXPECT_EQ(StepIndex(), 0);
  // The button stays up and the step is unchanged, so the player can press again.
  EXPECT_TRUE(controller->ShopWrapper()->IsMagicButtonDisplayed());
}

TEST_F(ByNumbersModeTest, BoardTapsDuringAFillToggleTheSkipButtonWhichPlacesTheRestAtOnce) {
  // The artwork's largest step, so that gems are still landing after three taps.
  auto creation = TutorialCreation();
  // This creation only serves to find the index; Level builds another from the same artwork, where
  // the indices match. On a tie the earliest step is taken.
  const auto& all = *creation->ExpectByNumbers()->ExpectSteps();
  const auto largest = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return a.placements().size() < b.placements().size();
  });
  const int magicIndex = largest->index();
  Open(GameMode::ByNumbers, Level(magicIndex));
  Seconds(1);
  // Plays the ordinary steps before the magic one, and none when the largest step is the first.
  for (int i = 0; i < 20 && StepIndex() < magicIndex; ++i) PaintStep();
  Seconds(5);
  const GS::ByNumbersStep magic = *Mode().CurrentStep();
  Velmo::Sparvo::SparvoShopView& palette = *controller->ShopWrapper();
  Mode().MagicGemButtonPressed();
  // After the fade to black the gems start landing.
  for (int i = 0; i < 120 && !Mode().autoFillTween.IsActive(); ++i) Frame();
  ASSERT_TRUE(Mode().autoFillTween.IsActive());
  const Engine::Vector2 centre(kWidth / 2.0f, kHeight / 2.0f);
  // The taps show, hide and show the button again, which leaves it visible for the press below.
  for (bool shown : {true, false, true}) {
    Tap(centre);
    EXPECT_EQ(palette.IsSkipButtonDisplayed(), shown);
  }
  ASSERT_TRUE(Mode().autoFillTween.IsActive());
  // The remaining gems are placed within this call, before another frame runs, yet the step does
  // not advance until the fill ends.
  Mode().SkipButtonPressed();
  EXPECT_FALSE(palette.IsSkipButtonDisplayed());
  EXPECT_TRUE(StepFilledWithItsGem(magic));
  EXPECT_TRUE(Mode().IsAutoFilling);  // until the fade back to the theme has ended
  EXPECT_EQ(StepIndex(), magicIndex);
  // Eighteen frames are too few for the fade to finish, so the fill still counts as running.
  Seconds(0.3);
  EXPECT_TRUE(Mode().IsAutoFilling);
  WaitForFillEnd();
  // Not compared with the next index, because the largest step could be the last, which gives -1.
  EXPECT_NE(StepIndex(), magicIndex);
}

TEST_F(ByNumbersModeTest, TheMagicGemDoesNothingOnAnOrdinaryStep) {
  // The magic step is step 1 while the game stands on step 0, so the press meets an ordinary step.
  Open(GameMode::ByNumbers, Level(1));
  Seconds(2);
  Mode().MagicGemButtonPressed();
  EXPECT_FALSE(Mode().IsAutoFilling);
  EXPECT_FALSE(analytics.Has("start_magic_gem"));
  EXPECT_EQ(Mode().GetCurrentStepRemainingSlots(), static_cast<int>(Mode().CurrentStep()->placements().size()));
  EXPECT_EQ(Mode().GetRemainingStepCount(), static_cast<int>(Mode().Steps().size()));
  EXPECT_EQ(Mode().GetCurrentStepGemId(), Mode().CurrentStep()->key());
}

TEST_F(ByNumbersModeTest, TheHandPointsAtTheTrayGemAtTheFirstStepUntilAGemIsPainted) {
  Open(GameMode::ByNumbers, Level(-1));
  ByNumbersWatcher& watcher = *Mode().Watcher();
  EXPECT_EQ(watcher.CurrentState(), ByNumbersWatcher::State::ShopGemTap);
  Seconds(1.5);
  EXPECT_TRUE(Mode().TutorialHand()->HasAnimationInProgress());
  PaintSlots(1);
  EXPECT_EQ(watcher.CurrentState(), ByNumbersWatcher::State::WaitForUserActivity);
  // The same wait that brought the hand up before now passes without it.
  Seconds(1.5);
  EXPECT_FALSE(Mode().TutorialHand()->HasAnimationInProgress());
}

TEST_F(ByNumbersModeTest, TheLastStepUnlocksTheArtworksGemsSavesTheFinishedCreationAndOpensTheReplay) {
  Open(GameMode::ByNumbers, Level(-1));
  CustomByNumbersMode& mode = Mode();  // the replay takes the game manager's current place
  // Taken before play, since finishing the artwork unlocks these gems.
  const std::vector<std::string> toUnlock = controller->ComputeGemsToUnlock(mode.Steps());
  ASSERT_FALSE(toUnlock.empty());
  Seconds(1);
  // Ends when no step is left; the limit of 20 stops a game that does not advance.
  for (int i = 0; i < 20 && mode.CurrentStep(); ++i) {
    PaintStep();
    Seconds(1);
  }
  EXPECT_EQ(mode.CurrentStep(), nullptr);
  EXPECT_TRUE(Board().IsCompleted());
  EXPECT_FALSE(controller->ShopWrapper()->IsShopDisplayed());
  Seconds(1);
  EXPECT_TRUE(controller->GetCreation()->IsCompleted());
  const std::vector<std::string> unlocked = SparvoDB::GetUnlockedGemIds();
  for (const std::string& gem : toUnlock) EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), gem), unlocked.end()) << gem;
  // The game's current mode is now the replay, which the saved reference to the by-numbers mode
  // does not follow.
  auto* replay = dynamic_cast<Velmo::Sparvo::VisualizeMode*>(controller->Game()->GameMode());
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->Preset(), Velmo::Sparvo::VisualizeMode::SpecificButton::Replay);
}

}  // namespace
