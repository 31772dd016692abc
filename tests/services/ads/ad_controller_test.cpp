// The ad controller over the SDK stand-in and its back-end: the roads an ad can take, the
// interstitial cool-down, the rewarded wait and the banner.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/sdk/analytics_sdk.h"
#include "tests/services/ads/ads_test.h"

namespace {

using Engine::Sdk::AdOutcome;
using Engine::ScreenSleep;
using Testing::AdsTest;
using Velmo::Sparvo::AdController;
using Velmo::Sparvo::AdDisplayResult;
using Velmo::Sparvo::AdFailureReason;

class AdControllerTest : public AdsTest {};

// Makes StartRoutine callable from the tests, which need a component to run the controller's wait
// routine on.
struct RoutineHost : Engine::Component {
  using Engine::Component::StartRoutine;
};

// What the player does with a shown rewarded video.
enum class Play { WatchThenClose, CloseEarly, Wait };

struct Road {
  const char* name;
  AdOutcome outcome;
  bool online;
  Play play;
  AdDisplayResult expected;
};

class AdRoadTest : public AdsTest, public ::testing::WithParamInterface<Road> {};

// Whatever the ending, the callback must come exactly once, the sleep setting must return to what
// it was and no ad may remain on screen.
TEST_P(AdRoadTest, EndsWithItsResultAndGivesSoundsAndSleepBack) {
  const Road& road = GetParam();
  // Set before the ads start, because the first load already takes its outcome from here.
  Sdk::Controls().rewarded.outcome = road.outcome;
  StartAds();
  SetOnlineAndWaitForTheProbe(road.online);
  Run(1);  // the load's latency
  // Drops what start-up may have recorded, so the list holds only what this display does.
  music.clear();
  const int sleepBefore = ScreenSleep::Timeout();

  std::vector<AdDisplayResult> results;
  std::vector<int> sleepDuringCallback;
  ads().DisplayReward("Gameplay_Hint", [&](AdDisplayResult r) {
    results.push_back(r);
    // Read inside the callback to pin the order: the device is still kept awake while the caller
    // hears the result, and the old setting comes back afterwards.
    sleepDuringCallback.push_back(ScreenSleep::Timeout());
  }, false);
  Frames(2);
  if (road.play == Play::CloseEarly) {
    Run(1);
    ASSERT_TRUE(Sdk::ShownVideo());
    Sdk::ShownVideo()->Close();
  } else if (road.play == Play::WatchThenClose) {
    // Long enough for the reward to be earned before the close; the early close comes after about
    // one second and earns none.
    Run(5.5);
    ASSERT_TRUE(Sdk::ShownVideo());
    Sdk::ShownVideo()->Close();
  } else {
    // The test does not touch the video here: the outcome has to end the display by itself, even
    // when the video fails without reporting a close.
    Run(6);
  }
  Frames(3);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], road.expected);
  EXPECT_EQ(ScreenSleep::Timeout(), sleepBefore);
  EXPECT_FALSE(ads().IsAdOnScreen());
  // Without a loaded ad nothing gets on screen, so sounds must not be touched. On the other roads,
  // the video errors included, there is one pause followed by one resume.
  if (road.outcome == AdOutcome::Fail) {
    EXPECT_TRUE(music.empty());  // nothing was paused
  } else {
    EXPECT_EQ(music, (std::vector<bool>{true, false}));
    EXPECT_EQ(sleepDuringCallback, (std::vector<int>{ScreenSleep::NeverSleep}));
  }
  const auto adEvents = Engine::Sdk::AnalyticsSdk::Recorder().CallsNamed("AdEvent");
  // Only a reward that was earned is reported; skips and failures leave no ad event.
  if (road.play == Play::WatchThenClose) {
    ASSERT_EQ(adEvents.size(), 1u);
    EXPECT_EQ(adEvents[0]["action"], "RewardReceived");
    EXPECT_EQ(adEvents[0]["type"], "RewardedVideo");
    EXPECT_EQ(adEvents[0]["network"], "NA");
    EXPECT_EQ(adEvents[0]["placement"], "NA");
  } else {
    EXPECT_TRUE(adEvents.empty());
  }
}

// The load fails both in the load failed and the offline rows; only the network differs, and it
// decides between AdsNotAvailable and NoNetwork.
const Road kRoads[] = {
    {"watched", AdOutcome::Fill, true, Play::WatchThenClose, AdDisplayResult::Success()},
    {"closed early", AdOutcome::Fill, true, Play::CloseEarly, AdDisplayResult::Fail(AdFailureReason::UserSkipped)},
    {"skipped by the video", AdOutcome::Skip, true, Play::Wait, AdDisplayResult::Fail(AdFailureReason::UserSkipped)},
    {"load failed", AdOutcome::Fail, true, Play::Wait, AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable)},
    {"offline", AdOutcome::Fail, false, Play::Wait, AdDisplayResult::Fail(AdFailureReason::NoNetwork)},
    {"video error without close", AdOutcome::VideoError, true, Play::Wait,
     AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable)},
    {"video error with close", AdOutcome::VideoErrorAndClose, true, Play::Wait,
     AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable)},
};

// GoogleTest takes only letters, digits and underscores in these names, so "closed early" becomes
// "closed_early".
INSTANTIATE_TEST_SUITE_P(Rewarded, AdRoadTest, ::testing::ValuesIn(kRoads), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

TEST_F(AdControllerTest, SyncWaitTimesOutBeforeReadinessAndSucceedsOnceAnAdLoads) {
  // With this outcome no ad becomes ready, so the wait can end only by its own time limit.
  Sdk::Controls().rewarded.outcome = AdOutcome::Timeout;
  StartAds();
  auto& host = Engine::GameObject::Create("Waiter").AddComponent<RoutineHost>();
  std::vector<std::pair<AdDisplayResult, double>> results;
  auto record = [&](AdDisplayResult r) { results.push_back({r, Engine::Time::UnscaledTime()}); };
  const double start = Engine::Time::UnscaledTime();
  (void)host.StartRoutine(ads().SyncWaitRewardedAd(15, record));
  // Stops just short of the 15 seconds; the half second after it goes to 15.3, and the recorded
  // time must lie within 0.15 of the limit.
  Run(14.8);
  EXPECT_TRUE(results.empty());
  Run(0.5);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].first, AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable));
  EXPECT_NEAR(results[0].second - start, 15, 0.15);

  // A zero timeout fails on its first step even with an ad ready.
  Sdk::Controls().rewarded.outcome = AdOutcome::Fill;
  // Asks for a new load, as the one from the start has not delivered an ad.
  Velmo::Sparvo::CSJController::Instance()->LoadRewardedAd();
  Run(1);
  ASSERT_TRUE(ads().IsRewardedAdReady());
  results.clear();
  (void)host.StartRoutine(ads().SyncWaitRewardedAd(0, record));
  // No frame runs between starting the routine and this check, so the first step, done within
  // StartRoutine, already gives the result. The time limit is looked at before readiness, which is
  // why zero fails with an ad at hand, while 15 succeeds at once below.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].first, AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable));
  results.clear();
  (void)host.StartRoutine(ads().SyncWaitRewardedAd(15, record));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].first, AdDisplayResult::Success());
}

// Covers the 150-second cool-down that applies when no other value has been set. It walks through
// a refused display just before the end, a forced one, and a normal one just after the end.
TEST_F(AdControllerTest, InterstitialCooldownRunsOnTheGameClockFromTheLastDismissal) {
  StartAds();
  Run(1);
  std::vector<AdDisplayResult> results;
  auto record = [&](AdDisplayResult r) { results.push_back(r); };
  ads().DisplayInterstitial("MAGIC_GEM", record, false);  // the first of the run shows at once
  Frames(2);
  ASSERT_TRUE(Sdk::ShownVideo());
  Sdk::ShownVideo()->Close();
  Frames(2);
  ASSERT_EQ(results, (std::vector<AdDisplayResult>{AdDisplayResult::Success()}));
  const float dismissed = Engine::Time::GameTime();

  // Paused game time does not count.
  Engine::Time::SetTimeScale(0);
  // If these 30 seconds counted, the next display would come at about 179.9 seconds and be
  // allowed; it must be refused at 149.9.
  Run(30);
  Engine::Time::SetTimeScale(1);
  RunGameClockTo(dismissed + 149.9f);
  results.clear();
  ads().DisplayInterstitial("MAGIC_GEM", record, false);
  // The refusal comes within the call, so no frames are needed.
  EXPECT_EQ(results, (std::vector<AdDisplayResult>{AdDisplayResult::Fail(AdFailureReason::TimerNotRespected)}));
  // Ignoring the timer shows it, and its dismissal does not restart the cool-down.
  results.clear();
  ads().DisplayInterstitial("MAGIC_GEM", record, true);
  Frames(2);
  ASSERT_TRUE(Sdk::ShownVideo());
  Sdk::ShownVideo()->Close();
  Frames(2);
  EXPECT_EQ(results, (std::vector<AdDisplayResult>{AdDisplayResult::Success()}));
  Run(1);  // the next one loads; game time is now past dismissed + 150
  results.clear();
  // Had the forced display restarted the cool-down, only about a second of it would have passed
  // and this call would be refused at once. An empty result list with a video up means it is
  // showing and has not ended.
  ads().DisplayInterstitial("MAGIC_GEM", record, false);
  Frames(2);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(Sdk::ShownVideo());
}

TEST_F(AdControllerTest, CooldownSetLaterAppliesToTheNextComparisonAndItsEndPasses) {
  StartAds();
  SetOnlineAndWaitForTheProbe(true);
  Run(1);
  // The new value is set after the ads have started, yet the comparisons below must use 10 seconds
  // and not 150.
  AdController::SetInterstialCooldownFromRC(10);
  std::vector<AdDisplayResult> results;
  auto record = [&](AdDisplayResult r) { results.push_back(r); };
  ads().DisplayInterstitial("x", record, false);
  Frames(2);
  ASSERT_TRUE(Sdk::ShownVideo());
  Sdk::ShownVideo()->Close();
  Frames(2);
  const float dismissed = Engine::Time::GameTime();
  Run(1);  // the next interstitial loads
  RunGameClockTo(dismissed + 9.9f);
  // Refused at 9.9 seconds; this is the second entry of the results checked at the end.
  ads().DisplayInterstitial("x", record, false);
  RunGameClockTo(dismissed + 10.0f);
  // Makes sure the clock stands exactly on the limit, since the next call is about the end itself:
  // 10.0 counts as passed.
  ASSERT_EQ(Engine::Time::GameTime() - dismissed, 10.0f);
  ads().DisplayInterstitial("x", record, false);
  Frames(2);
  // The third display has no entry yet because its video is still up.
  EXPECT_EQ(results, (std::vector<AdDisplayResult>{AdDisplayResult::Success(),
                                                   AdDisplayResult::Fail(AdFailureReason::TimerNotRespected)}));
  EXPECT_TRUE(Sdk::ShownVideo());
}

// Only the local part is initialised, so there is no back-end to load or show anything. The reason
// given still depends on the network, and neither sounds nor the sleep setting may change.
TEST_F(AdControllerTest, WithoutBackEndNothingPausesAndTheBannerWaits) {
  ads().InitializeLocal();
  SetOnlineAndWaitForTheProbe(true);
  std::vector<AdDisplayResult> results;
  ads().DisplayReward("x", [&](AdDisplayResult r) { results.push_back(r); }, false);
  SetOnlineAndWaitForTheProbe(false);
  ads().DisplayReward("x", [&](AdDisplayResult r) { results.push_back(r); }, false);
  EXPECT_EQ(results, (std::vector<AdDisplayResult>{AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable),
                                                   AdDisplayResult::Fail(AdFailureReason::NoNetwork)}));
  EXPECT_TRUE(music.empty());
  EXPECT_EQ(ScreenSleep::Timeout(), ScreenSleep::SystemSetting);
  ads().ShowBanner();
  EXPECT_FALSE(AdController::IsBannerDisplayed());
  // The request is remembered although no banner can show: wanting one and displaying one are
  // separate states, and the height stays 0 until there is something to make room for.
  EXPECT_TRUE(ads().ShouldDisplayBanner());
  EXPECT_EQ(ads().GetBannerHeight(), 0);
}

// The second request must be refused without taking over the first one's callback or closing its
// video.
TEST_F(AdControllerTest, DisplayWhileAnAdIsUpFailsAtOnceAndLeavesThatAdAlone) {
  StartAds();
  Run(1);
  std::vector<std::string> calls;
  ads().DisplayReward("a", [&](AdDisplayResult r) { calls.push_back(r.IsCompleted ? "first ok" : "first failed"); }, false);
  Frames(2);
  ads().DisplayInterstitial("b", [&](AdDisplayResult r) {
    // The timer is ignored for this request, so the refusal can only come from the ad already up
    // and not from the cool-down.
    calls.push_back(r.FailureReason == AdFailureReason::AdsNotAvailable ? "second not available" : "second other");
  }, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"second not available"}));
  Run(5.5);
  Sdk::ShownVideo()->Close();
  Frames(2);
  // The first caller gets its own result after the refusal, and the second is not called again
  // when the video ends.
  EXPECT_EQ(calls, (std::vector<std::string>{"second not available", "first ok"}));
}

}  // namespace
