// The artwork launcher as a state machine over the real pieces: the build's content database,
// the content server on loopback, the model cache, the ad network stand-in and the menu music.
#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"

#include <gtest/gtest.h>

#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/launcher/sparvo_model_loading.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "engine/io/files.h"
#include "engine/net/reachability.h"
#include "foundation/device/device_utility.h"
#include "services/ads/ad_controller.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui_components/popups/loading_popup.h"

namespace {

using Engine::Sdk::AdOutcome;
using Testing::Launcher::LauncherTest;
using Velmo::Components::LoadingPopup;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::GameMode;
using Velmo::Sparvo::GameRemoteConfig;

// Logged when a launch asks for an interstitial and the cool-down refuses it. Tests read it both
// ways: its presence proves that an ad was requested, its absence that none has been refused so
// far.
constexpr const char* kSkippedInterstitial = "Interstitial ad error: TimerNotRespected. But skip ad";

// The launches here share one failure counter, so a test that fails on purpose more than once must
// compare against the earlier count.
class ArtworkLauncherTest : public LauncherTest {
 protected:
  // The returned callback captures the fixture, so it must not be called after the test has ended.
  std::function<void()> OnFail() {
    return [this] { ++fails; };
  }
  // Launches by level, which opens in NumberColoring or ByNumbers depending on the remote config
  // flag. It returns at once; unless the models are in memory and no ad is due, the caller has to
  // pump frames before looking at Game().
  void StartLevel(const std::shared_ptr<Drawing>& drawing, std::shared_ptr<Velmo::Sparvo::ILoadingIndicator> indicator,
                  bool animated = true) {
    launcher->Start(drawing->GetFirstByNumbers(), false, false, std::nullopt, std::move(indicator), false, nullptr, OnFail(),
                    nullptr, animated);
  }
  // Launches the drawing itself, which opens in Free mode. With number colouring on its ad is an
  // interstitial, with it off a rewarded video.
  void StartFree(const std::shared_ptr<Drawing>& drawing, std::shared_ptr<Velmo::Sparvo::ILoadingIndicator> indicator) {
    launcher->Start(drawing, std::nullopt, std::move(indicator), false, nullptr, OnFail(), nullptr, true);
  }
  // Dismisses without animation and runs one frame, so that the next launch starts from a launcher
  // with nothing presented.
  void CloseGame() {
    launcher->Dismiss(false);
    Frame();
  }
  // Rewarded videos (number colouring off) and a level already played: a level start shows one.
  void RewardedLaunches() {
    GameRemoteConfig::SetNumberColoringModeEnabled(false);
    PlayedBefore();
  }
};

// Each accepted launch raises the loading id by one and an ignored one leaves it alone, so the id
// shows which of the three calls below were taken: base, then +1 after two fox calls, then +2
// after the cat.
TEST_F(ArtworkLauncherTest, TheSameCellTwiceLoadsOnceAndAnotherCellStopsTheFirstRing) {
  const int id = launcher->CurrentLoadingId();
  auto first = Indicator();
  const auto level = fox->GetFirstByNumbers();
  launcher->Start(level, false, false, std::nullopt, first, false, nullptr, OnFail(), nullptr, true);
  // Same level while it is still loading: no new id and no second start of the ring.
  launcher->Start(level, false, false, std::nullopt, first, false, nullptr, OnFail(), nullptr, true);
  EXPECT_EQ(launcher->CurrentLoadingId(), id + 1);
  EXPECT_EQ(first->starts, 1);
  EXPECT_TRUE(RingTurns());

  auto second = Indicator();
  // A different artwork replaces the pending launch. The first ring has to stop inside this call,
  // because the fox launch will not come back to stop it.
  StartLevel(cat, second);
  EXPECT_EQ(launcher->CurrentLoadingId(), id + 2);
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(second->starts, 1);
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  // games holds every screen the factory has built, so a count of one also rules out a fox screen
  // that was opened and then replaced.
  EXPECT_EQ(games.size(), 1u);
  EXPECT_EQ(Game()->creation->sparvo, "cat_001");
  EXPECT_EQ(second->stops, 1);
  EXPECT_TRUE(Game()->animated);
  // The first artwork's answer still came and was applied and cached, though nobody waits.
  ASSERT_TRUE(Until([&] { return Engine::Files::Exists(CacheFile("fox_001")); }));
  // Checked again after the late fox answer, which may fill the cache but must not open a second
  // game.
  EXPECT_EQ(games.size(), 1u);
  EXPECT_EQ(fails, 0);
}

// A preload takes the same loading slot as a launch. A launch of the same level is therefore
// swallowed by it, while a launch of another level takes the slot over.
TEST_F(ArtworkLauncherTest, ALaunchOfThePreloadedLevelWaitsAnotherCancelsThePreload) {
  std::vector<bool> preloads;
  const auto level = fox->GetFirstByNumbers();
  launcher->PreLoad(level, [&](bool ok) { preloads.push_back(ok); });
  // Read after PreLoad, so an unchanged id below means that the launch did not replace the
  // preload.
  const int id = launcher->CurrentLoadingId();
  StartLevel(fox, Indicator());  // the very level: ignored
  EXPECT_EQ(launcher->CurrentLoadingId(), id);
  ASSERT_TRUE(Until([&] { return !preloads.empty(); }));
  EXPECT_EQ(preloads, std::vector<bool>{true});
  // The swallowed launch is not replayed when the preload ends: the models are ready, but no game
  // opens.
  EXPECT_EQ(Game(), nullptr);

  launcher->PreLoad(cat->GetFirstByNumbers(), [&](bool ok) { preloads.push_back(ok); });
  StartLevel(fox, Indicator());  // another level: the preload is cancelled, its answer ignored
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  ASSERT_TRUE(Until([&] { return Engine::Files::Exists(CacheFile("cat_001")); }));  // its request still ran
  // Leaves time for a late callback of the cancelled preload, which would add a second entry to
  // preloads.
  Seconds(1);
  EXPECT_EQ(preloads, std::vector<bool>{true});
  EXPECT_EQ(fails, 0);
}

// Preloading first puts the models in memory, which leaves the launch nothing to wait for.
TEST_F(ArtworkLauncherTest, ModelsInMemoryWithoutAnAdOpenTheGameInTheSameCall) {
  bool preloaded = false;
  launcher->PreLoad(fox->GetFirstByNumbers(), [&](bool ok) { preloaded = ok; });
  ASSERT_TRUE(Until([&] { return preloaded; }));
  EXPECT_EQ(launcher->presentedViewController(), nullptr);  // a preload opens nothing
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated);
    auto indicator = Indicator();
    StartLevel(fox, indicator, animated);
    // No frame runs between the launch and this check, so the screen has to be presented before
    // Start returns. The ring must not even start, or it would flash for nothing.
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->animated, animated);
    EXPECT_EQ(Game()->mode, GameMode::NumberColoring);
    EXPECT_EQ(indicator->starts, 0);
    EXPECT_FALSE(launcher->IsLoading());
    // Gives the opening animation of the animated round time to run before the screen is
    // dismissed.
    Seconds(1);
    CloseGame();
  }
  EXPECT_EQ(fails, 0);
}

// Runs each launcher entry point through one table and checks the mode and the creation handed to
// the game. The table rows share the creations made here, so each round first puts played back
// into a known state.
TEST_F(ArtworkLauncherTest, EachOperationOpensItsMode) {
  // The tutorial artwork is in the offline data: every launch opens in the same call.
  const auto tutorial = Drawing::Get("tutonoheart_001");
  const auto level = tutorial->GetFirstByNumbers();
  auto played = Creation::Create(level);
  auto free = Creation::Create(std::nullopt, tutorial);
  // Made from the fox, not the tutorial level, so that marking it completed does not touch the
  // creation the table rows use.
  auto completed = Creation::Create(Drawing::Get("fox_001")->GetFirstByNumbers());
  completed->type = CreationStatus::COMPLETED;
  completed->Save();
  // Loads the tutorial models into memory up front; the table rows can then open without the
  // server.
  ASSERT_TRUE(Velmo::Sparvo::SparvoModelLoading::LoadModelsFromCache(tutorial));

  struct Case {
    const char* name;
    bool numberColoring;
    std::function<void()> launch;
    GameMode mode;
    std::string creation;  // the creation id handed over ("" for a new one)
  };
  auto& l = *launcher;
  // The flag picks the level mode: Start(level) gives NumberColoring with it on and ByNumbers with
  // it off. Rows that pass a GameMode get that mode whatever the flag says, as Continue(mode) does
  // with Tutorial.
  const Case cases[] = {
      {"Start(drawing)", true, [&] { l.Start(tutorial, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr, true); },
       GameMode::Free, ""},
      {"Start(level)", true, [&] { l.Start(level, false, false, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr, true); },
       GameMode::NumberColoring, level->id},
      {"Start(level) off", false, [&] { l.Start(level, false, true, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr, true); },
       GameMode::ByNumbers, level->id},
      {"Start(tutorial)", true, [&] { l.Start(level, true, false, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr, true); },
       GameMode::Tutorial, level->id},
      {"Continue", false, [&] { l.Continue(played, false, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr, true); },
       GameMode::ByNumbers, level->id},
      {"Continue(free)", true, [&] { l.Continue(free, true, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr, true); },
       GameMode::Free, free->id},
      {"Continue(mode)", true,
       [&] { l.Continue(played, GameMode::Tutorial, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr, true); },
       GameMode::Tutorial, level->id},
      {"Share", true, [&] { l.Share(played, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr); }, GameMode::Visualize,
       level->id},
      {"Restart", false, [&] { l.Restart(played, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr); },
       GameMode::ByNumbers, level->id},
      {"Restart(free)", true, [&] { l.Restart(free, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr); },
       GameMode::Free, free->id},
      {"Restart(mode)", true,
       [&] { l.Restart(played, GameMode::NumberColoring, std::nullopt, nullptr, nullptr, OnFail(), nullptr); },
       GameMode::NumberColoring, level->id},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRemoteConfig::SetNumberColoringModeEnabled(c.numberColoring);
    // Written again each round because a Restart row empties it. Without some progress here, the
    // check that Restart clears it would prove nothing.
    played->progress = "3";
    played->Save();
    c.launch();
    Seconds(0.5);  // a free creation's interstitial is refused (no ad network): skipped
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->mode, c.mode);
    // Start(drawing) makes a new creation whose id is not known beforehand, so its row leaves the
    // id empty and skips this check.
    if (!c.creation.empty()) {
      EXPECT_EQ(Game()->creation->id, c.creation);
    }
    // The prefix matches the three Restart rows, including Restart(free) and Restart(mode).
    if (std::string(c.name).starts_with("Restart")) {
      EXPECT_TRUE(Game()->creation->progress.empty());
    }
    CloseGame();
  }
  // A completed creation continues in Visualize, even as a tutorial.
  l.Continue(completed, true, std::nullopt, nullptr, false, nullptr, OnFail(), nullptr, true);
  // Waits here, unlike the rows above, because the fox models were not loaded beforehand.
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  EXPECT_EQ(Game()->mode, GameMode::Visualize);
  EXPECT_EQ(fails, 0);
}

// A refused ad must not end the launch: it goes on with the models alone and still opens with its
// animation, since no video covered the screen.
TEST_F(ArtworkLauncherTest, AnInterstitialRefusedByItsCooldownIsSkippedAndTheArtworkOpens) {
  StartAds(AdOutcome::Fill, AdOutcome::Fill, false);  // number colouring on, hint version 1
  auto indicator = Indicator();
  StartFree(fox, indicator);
  // Logged before Start returns, as no frame has run yet.
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, kSkippedInterstitial));
  EXPECT_EQ(indicator->starts, 1);  // the models still come from the server
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  EXPECT_EQ(Game()->mode, GameMode::Free);
  EXPECT_TRUE(Game()->animated);
  EXPECT_TRUE(MenuMusicPlays());
}

// The launch waits for two things, the models and the video, and opens once both are done. Here
// the models win, so the game must stay closed until the video does.
TEST_F(ArtworkLauncherTest, ModelsReadyUnderTheVideoOpenTheGameWithoutItsAnimation) {
  RewardedLaunches();
  StartAds(AdOutcome::Fill, AdOutcome::Fill, true);
  auto indicator = Indicator();
  StartLevel(fox, indicator);
  // Long enough for the video to be on screen and for the models to arrive from the loopback
  // server.
  Seconds(2);
  ASSERT_NE(Engine::Sdk::AdSdk::ShownVideo(), nullptr);
  EXPECT_TRUE(Engine::Files::Exists(CacheFile("fox_001")));  // the models came meanwhile
  EXPECT_FALSE(MenuMusicPlays());
  EXPECT_EQ(Game(), nullptr);
  // With the two seconds above, the video has run for about seven when it is closed.
  Seconds(5);
  Engine::Sdk::AdSdk::ShownVideo()->Close();
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  // GameScreen sets animated from its show animation, so false means that the launcher presented
  // it without one.
  EXPECT_FALSE(Game()->animated);
  EXPECT_EQ(Game()->mode, GameMode::ByNumbers);
  EXPECT_TRUE(MenuMusicPlays());
  // One stop, although the models and the ad finish at different moments.
  EXPECT_EQ(indicator->stops, 1);
}

TEST_F(ArtworkLauncherTest, ARewardedVideoIsAwaitedFifteenSecondsThenAskedFor) {
  RewardedLaunches();
  StartAds(AdOutcome::Timeout, AdOutcome::Fill, true);
  StartLevel(fox, Indicator());
  Seconds(14.5);
  EXPECT_FALSE(LoadingPopup::IsActive());
  EXPECT_TRUE(RingTurns());
  EXPECT_EQ(Game(), nullptr);
  Seconds(1);
  // Asked for anyway: none is ready, and the player is asked whether to try again.
  EXPECT_TRUE(LoadingPopup::IsActive());
  Seconds(0.5);
  LoadingPopup::Instance()->OnClick2();  // cancel
  Seconds(1);
  EXPECT_FALSE(launcher->IsLoading());
  EXPECT_FALSE(RingTurns());
  EXPECT_TRUE(MenuMusicPlays());
  EXPECT_TRUE(TouchReachesTheGrid());
  EXPECT_EQ(Game(), nullptr);
  // Cancelling is the player's choice, not a failure, so onFail stays silent.
  EXPECT_EQ(fails, 0);  // a cancellation calls nothing
}

// Retry must repeat the ad step as well as the download. The cool-down makes that visible: the
// first launch shows its interstitial, so the second request is refused and leaves the skip
// warning in the log.
TEST_F(ArtworkLauncherTest, TheErrorPopupOnHudRetriesTheWholeLaunchWithItsAdOrFailsOnce) {
  // The first interstitial shows; the retry's is refused by the cool-down, so it was asked for.
  StartAds(AdOutcome::Fill, AdOutcome::Fill, true);
  RemovePackage("fox_001");
  auto indicator = Indicator();
  StartFree(fox, indicator);
  ASSERT_TRUE(Until([&] { return ErrorPopupShown(); }));
  // The popup has to be presented on the HUD layer while the interstitial may still be up.
  EXPECT_EQ(launcher->presentedViewController()->SortingLayerName(), "HUD");
  EXPECT_FALSE(launcher->IsLoading());
  EXPECT_EQ(indicator->stops, 1);
  Seconds(6);
  // The video may already have gone by itself, hence the null check.
  if (auto video = Engine::Sdk::AdSdk::ShownVideo()) video->Close();
  Seconds(1);
  EXPECT_TRUE(MenuMusicPlays());
  // The log is clean of the warning up to here, so the one found after the button press can only
  // come from the retry.
  EXPECT_FALSE(log.Contains(Engine::LogType::Warning, kSkippedInterstitial));

  RestorePackage("fox_001");
  PressErrorButton();
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, kSkippedInterstitial));
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  EXPECT_EQ(Game()->mode, GameMode::Free);
  EXPECT_EQ(fails, 0);
  CloseGame();

  // The backdrop: onFail once, nothing else.
  RemovePackage("cat_001");
  // Uses the cat because the fox models are loaded by now and would open without asking the
  // server.
  StartFree(cat, Indicator());
  ASSERT_TRUE(Until([&] { return ErrorPopupShown(); }));
  Seconds(1);
  TapErrorBackdrop();
  EXPECT_EQ(fails, 1);
  // Counts once more after a pause, to catch a second onFail that arrives late.
  Seconds(2);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(launcher->presentedViewController(), nullptr);
  EXPECT_TRUE(TouchReachesTheGrid());
}

// Leaving the tab cancels both halves of the launch. The load and its ring stop inside
// SetSelectedIndex, and neither the ad nor the models may bring the game up afterwards.
TEST_F(ArtworkLauncherTest, ATabSwitchStopsALoad) {
  RewardedLaunches();
  StartAds(AdOutcome::Fill, AdOutcome::Fill, true);
  auto indicator = Indicator();
  StartLevel(fox, indicator);
  ASSERT_TRUE(launcher->IsLoading());
  tabs->SetSelectedIndex(1);
  EXPECT_FALSE(launcher->IsLoading());
  EXPECT_EQ(indicator->stops, 1);
  Seconds(10);  // the video comes and goes unseen; the models arrive
  if (auto video = Engine::Sdk::AdSdk::ShownVideo()) video->Close();
  Seconds(1);
  // Back on the launcher's tab, where a launch that had merely been paused would now open its
  // game.
  tabs->SetSelectedIndex(0);
  Seconds(1);
  EXPECT_EQ(Game(), nullptr);
  EXPECT_TRUE(MenuMusicPlays());
  EXPECT_EQ(fails, 0);
}

// ---- Failure roads: whatever fails, the ring stops, touches reach the grid again and the menu
// music plays.

class LauncherFailureTest : public ArtworkLauncherTest {
 protected:
  // Shared ending of the failure tests. The first second lets dismissals finish and the music
  // resume. Call it with nothing presented over the launcher, because the last check is a real tap
  // on its button.
  void ExpectNotStuck() {
    Seconds(1);
    EXPECT_FALSE(launcher->IsLoading());
    EXPECT_FALSE(RingTurns());
    EXPECT_TRUE(MenuMusicPlays());
    EXPECT_TRUE(TouchReachesTheGrid());
  }
};

// The failed launch is kept by the error popup, and its button runs it again. fails stays at zero,
// since a retry that succeeds never reports the first error.
TEST_F(LauncherFailureTest, AStoppedServerGivesARetryThatOpensTheGameOnceItIsBack) {
  StopServer();
  StartLevel(fox, Indicator());
  ASSERT_TRUE(Until([&] { return ErrorPopupShown(); }));
  Seconds(1);
  EXPECT_FALSE(RingTurns());
  // The server comes back on its old port, so the asset URL set by the fixture is still right for
  // the retry.
  RestartServer();
  PressErrorButton();
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  EXPECT_EQ(Game()->creation->sparvo, "fox_001");
  CloseGame();
  ExpectNotStuck();
  EXPECT_EQ(fails, 0);
}

// One package parses but cannot be applied, the other is half a file. Neither may reach the cache,
// where it would be read again in place of a repaired one.
TEST_F(LauncherFailureTest, ABrokenOrCutPackageShowsTheErrorAndIsNeverCached) {
  const struct {
    const char* name;
    bool cut;
  } cases[] = {{"unappliable", false}, {"cut short", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the whole package back first, because the previous round damaged the served file.
    RestorePackage("fox_001");
    if (c.cut)
      TruncatePackage("fox_001");
    else
      BreakPackage("fox_001");
    // fails runs on over both rounds, from 0 to 1 and then from 1 to 2, so each compares with its
    // own start.
    const int failed = fails;
    StartLevel(fox, Indicator());
    ASSERT_TRUE(Until([&] { return ErrorPopupShown(); }));
    EXPECT_FALSE(Engine::Files::Exists(CacheFile("fox_001")));
    Seconds(1);
    TapErrorBackdrop();
    EXPECT_EQ(fails, failed + 1);
    ExpectNotStuck();
  }
  EXPECT_EQ(Game(), nullptr);
}

// With no network the launch gives up before starting a ring or asking for an ad, so the popup is
// up when Start returns, with no frame in between.
TEST_F(LauncherFailureTest, WithoutANetworkTheLoadEndsInsideTheCallWithNoAdAndNoRing) {
  RewardedLaunches();
  StartAds(AdOutcome::Fill, AdOutcome::Fill, true);
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::NotReachable);
  auto indicator = Indicator();
  StartLevel(fox, indicator);
  EXPECT_TRUE(ErrorPopupShown());
  EXPECT_FALSE(launcher->IsLoading());
  EXPECT_EQ(indicator->starts, 0);
  // Outlasts the fifteen-second wait for a rewarded video, so a wait started by mistake would have
  // shown its popup by now.
  Seconds(16);
  EXPECT_EQ(Engine::Sdk::AdSdk::ShownVideo(), nullptr);
  EXPECT_FALSE(LoadingPopup::IsActive());
  // Reachability is set through a static call and would otherwise carry over into later tests.
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::ReachableViaLocalAreaNetwork);
  TapErrorBackdrop();
  EXPECT_EQ(fails, 1);
  ExpectNotStuck();
}

// While an ad is watched, a full-screen catcher swallows touches. If it outlived the launch it
// would take the tap meant for the retry button, so it must be gone by the time the popup is up.
TEST_F(LauncherFailureTest, TheAdsTouchCatcherGoesBeforeTheErrorPopupSoItsButtonTakesTheTap) {
  // The interstitial is refused by its cool-down at once: watched, the screen catches touches.
  StartAds(AdOutcome::Fill, AdOutcome::Fill, false);
  StopServer();
  StartFree(fox, Indicator());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, kSkippedInterstitial));
  ASSERT_TRUE(Until([&] { return ErrorPopupShown(); }));
  Seconds(1);
  // Looks for the catcher by its tag; the tap below then proves the same through real input.
  EXPECT_EQ(app.GetScene().FindGameObjectsWithTag(Velmo::UI::UIViewController::kGlobalCatchTag, false).size(), 0u);
  RestartServer();
  PressErrorButton();  // a real tap
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  CloseGame();
  ExpectNotStuck();
}

// Uses the cell's own ring in place of the counting indicator, first through a failed launch and
// then with the cell destroyed during the load.
TEST_F(LauncherFailureTest, AnArtworkCellIsTheRingOfItsLaunchAndMayGoMeanwhile) {
  auto& cell = Velmo::UI::UIFactory::Create<Velmo::Sparvo::SparvoViewCell>(&launcher->MainView().RectFrame());
  cell.DisplaySparvo(fox, std::nullopt, false);
  StopServer();
  StartLevel(fox, Velmo::Sparvo::SceneLoadingIndicator::Of(cell));
  EXPECT_TRUE(cell.loadingRing->IsAnimating());
  ASSERT_TRUE(Until([&] { return ErrorPopupShown(); }));
  Seconds(1);
  EXPECT_FALSE(cell.loadingRing->IsAnimating());
  TapErrorBackdrop();
  // Scrolled away and destroyed while its artwork loads: the launch ends all the same.
  RestartServer();
  StartLevel(cat, Velmo::Sparvo::SceneLoadingIndicator::Of(cell));
  // The launcher still holds the indicator made from this cell, and must be able to finish and
  // stop it with the cell gone.
  Engine::Destroy(&cell.GetGameObject());
  ASSERT_TRUE(Until([&] { return Game() != nullptr; }));
  EXPECT_EQ(Game()->creation->sparvo, "cat_001");
  // The one failure is the backdrop tap of the first launch; losing the cell adds none.
  EXPECT_EQ(fails, 1);
}

// Ads that fail, by what the ad network is told to do; the models are in memory.
struct AdFailure {
  const char* name;
  // One of the two matters per case: rewarded when numberColoring is false, interstitial when it
  // is true. The other is left at Fill.
  AdOutcome rewarded, interstitial;
  bool numberColoring, rewardOptional, offline;
  bool opens;  // the artwork opens anyway; otherwise the failure popup is cancelled
};

class LauncherAdFailureTest : public LauncherFailureTest, public ::testing::WithParamInterface<AdFailure> {};

// Each case makes one ad fail and then checks the same ending, whether the artwork opens or the
// player cancels the failure popup.
TEST_P(LauncherAdFailureTest, AFailingAdNeverLeavesThePlayerStuck) {
  const AdFailure& c = GetParam();
  bool preloaded = false;
  // With the models already in memory, the ad alone decides how the launch ends, even in the
  // offline case where the server is stopped.
  launcher->PreLoad(fox->GetFirstByNumbers(), [&](bool ok) { preloaded = ok; });
  ASSERT_TRUE(Until([&] { return preloaded; }));
  GameRemoteConfig::SetNumberColoringModeEnabled(c.numberColoring);
  GameRemoteConfig::SetIsRewardedOptionalOnStartSparvo(c.rewardOptional);
  PlayedBefore();
  StartAds(c.rewarded, c.interstitial, true);
  if (c.offline) {
    StopServer();  // the connectivity probe fails from its next round
    // The probe runs in rounds, so the launch has to wait until one of them has noticed the
    // stopped server.
    ASSERT_TRUE(Until([] { return !Velmo::Utility::DeviceUtility::InternetAccess(); }));
  }
  auto indicator = Indicator();
  StartFree(fox, indicator);
  Seconds(17);  // a rewarded wait runs out, a skipped video closes itself
  if (c.opens) {
    EXPECT_FALSE(LoadingPopup::IsActive());
    ASSERT_NE(Game(), nullptr);
    CloseGame();
  } else {
    ASSERT_TRUE(LoadingPopup::IsActive());
    EXPECT_EQ(Game(), nullptr);
    LoadingPopup::Instance()->OnClick2();
  }
  ExpectNotStuck();
  // Holds on both roads: opening the game and cancelling the popup each stop the ring once.
  EXPECT_EQ(indicator->stops, 1);
  EXPECT_EQ(fails, 0);
}

// For example, a rewarded ad that fails blocks the artwork in NotAvailable, but the same failure
// with rewardOptional set lets it open. The interstitial rows open in every case. The names become
// part of the test names, so they must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Reasons, LauncherAdFailureTest,
    ::testing::Values(AdFailure{"NotAvailable", AdOutcome::Fail, AdOutcome::Fill, false, false, false, false},
                      AdFailure{"NotAvailableButOptional", AdOutcome::Fail, AdOutcome::Fill, false, true, false, true},
                      AdFailure{"NoNetwork", AdOutcome::Timeout, AdOutcome::Fill, false, false, true, false},
                      AdFailure{"UserSkipped", AdOutcome::Skip, AdOutcome::Fill, false, false, false, false},
                      AdFailure{"InterstitialNotAvailable", AdOutcome::Fill, AdOutcome::Fail, true, false, false, true},
                      AdFailure{"InterstitialError", AdOutcome::Fill, AdOutcome::VideoError, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
