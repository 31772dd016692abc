// Whether a launch shows an ad, in which format, and which mode a creation reopens in; the pause
// watcher's events.
#include "browsing/launcher/sparvo_launcher_utils.h"

#include <gtest/gtest.h>

#include "browsing/launcher/game_pause_watcher.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/game_object.h"
#include "services/aws/aws_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/data/progression/progression_test_support.h"

namespace {

using Velmo::Sparvo::AdFormat;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::GameMode;
using Velmo::Sparvo::GameRemoteConfig;
using Velmo::Sparvo::SparvoDB;
using Utils = Velmo::Sparvo::SparvoLauncherUtils;
using LaunchType = Utils::LaunchType;

class SparvoLauncherUtilsTest : public DataTesting::ProgressionTest {
 protected:
  // Fresh user data gives Sessions an object to write its count into. The member below is
  // initialised before this body runs, so the manager already exists.
  SparvoLauncherUtilsTest() {
    aws.awsUserData = Velmo::Analytics::AWSUserData::Fresh();
  }
  // Sets all three flags on each call, so no value from an earlier step stays in force by
  // accident. The hint version is not among them.
  void Remote(bool numberColoring, bool startOverContinue, bool flow) {
    GameRemoteConfig::SetNumberColoringModeEnabled(numberColoring);
    GameRemoteConfig::SetRewardedAdStartOverContinueEnabled(startOverContinue);
    GameRemoteConfig::SetRewardedAdFlowEnabled(flow);
  }
  void Sessions(int n) { aws.awsUserData->NumTotalSession = n; }
  // The ad checks are given no creation, so a level counts as played only through the progress
  // saved here.
  std::shared_ptr<Creation> Level(const std::string& id, CreationStatus type) {
    auto creation = Creation::Create(SparvoDB::GetByNumbers(id));
    creation->type = type;
    SparvoDB::SaveCreationProgress(*creation);
    return creation;
  }
  // Passes null as the last argument, so within these tests the answer varies only with type,
  // mode, remote flags, sessions and saved progress.
  bool Ad(LaunchType type, GameMode mode = GameMode::ByNumbers) { return Utils::HasToShowAd(type, mode, nullptr); }

  Velmo::Analytics::AWSManager& aws = Engine::GameObject::Create("AWS").AddComponent<Velmo::Analytics::AWSManager>();
};

TEST_F(SparvoLauncherUtilsTest, TheAdGateFollowsModeTypeProgressAndSessions) {
  Remote(true, false, false);
  Sessions(1);
  // Free always asks, Visualize and Tutorial never.
  EXPECT_TRUE(Ad(LaunchType::Start, GameMode::Free));
  // Asked while nothing has been played and the session count is 1, so these modes are settled
  // before the rules for levels come in.
  EXPECT_FALSE(Ad(LaunchType::Continue, GameMode::Visualize));
  EXPECT_FALSE(Ad(LaunchType::Restart, GameMode::Tutorial));

  // The first start (only the tutorial played) shows none.
  Level("tutonoheart_001_l1", CreationStatus::COMPLETED);
  EXPECT_FALSE(Ad(LaunchType::Start));
  // A level besides the tutorial ends the first-start rule. The answer stays false for another
  // reason, the session count, which the next step raises to 2.
  Level("fox_001_l1", CreationStatus::PROGRESS);
  EXPECT_FALSE(Ad(LaunchType::Start));  // first session with number colouring
  Sessions(2);
  EXPECT_TRUE(Ad(LaunchType::Start));
  EXPECT_FALSE(Ad(LaunchType::Start_InFlow));  // flow ads off
  // Only the flow flag changes. The start-over flag is still off, so the ad on Restart below shows
  // that it is not consulted while number colouring is on.
  Remote(true, false, true);
  EXPECT_TRUE(Ad(LaunchType::Start_InFlow));
  EXPECT_TRUE(Ad(LaunchType::Restart));  // number colouring on: the session rule

  // Number colouring off: restart and continue follow only their flag, even in the first session.
  Sessions(1);
  for (bool flag : {false, true}) {
    Remote(false, flag, false);
    EXPECT_EQ(Ad(LaunchType::Restart), flag);
    EXPECT_EQ(Ad(LaunchType::Continue), flag);
  }
  // Still the first session, and a plain start now shows an ad: the session rule holds only with
  // number colouring on.
  EXPECT_TRUE(Ad(LaunchType::Start));
}

TEST_F(SparvoLauncherUtilsTest, TheFormatIsAnInterstitialOnlyForTheFirstHintVersionWithNumberColouring) {
  const struct {
    bool numberColoring;
    int hintVersion;
    AdFormat format;
  } cases[] = {{true, 1, AdFormat::Interstitial}, {true, 2, AdFormat::Rewarded}, {false, 1, AdFormat::Rewarded}};
  // The loop leaves its last case in force, number colouring off with version 1, which means a
  // rewarded ad. The icon check after it depends on that, so the order of the cases matters.
  for (const auto& c : cases) {
    GameRemoteConfig::SetNumberColoringModeEnabled(c.numberColoring);
    GameRemoteConfig::SetHintVersion(c.hintVersion);
    EXPECT_EQ(Utils::GetAdFormat(LaunchType::Start, GameMode::ByNumbers), c.format) << c.hintVersion;
  }
  // The icon shows only on a rewarded ad that is due.
  EXPECT_TRUE(Utils::HasToShowAdIcon(LaunchType::Start, GameMode::Free, nullptr));
  // A Free launch still has its ad due; only the format turns to interstitial, and that alone
  // hides the icon.
  GameRemoteConfig::SetNumberColoringModeEnabled(true);
  GameRemoteConfig::SetHintVersion(1);
  EXPECT_FALSE(Utils::HasToShowAdIcon(LaunchType::Start, GameMode::Free, nullptr));
}

TEST_F(SparvoLauncherUtilsTest, ACreationReopensInTheModeItsStateGives) {
  Creation free("free-1", SparvoDB::GetDrawing("dog_001"));
  EXPECT_EQ(Utils::GetImplicitGameMode(free, false), GameMode::Free);
  auto completed = Level("fox_001_l1", CreationStatus::COMPLETED);
  // The flag is true here as well, yet a completed level opens in Visualize: completion is decided
  // before the flag. The unfinished level below gives Tutorial for the same flag.
  EXPECT_EQ(Utils::GetImplicitGameMode(*completed, true), GameMode::Visualize);
  auto progress = Level("cat_001_l1", CreationStatus::PROGRESS);
  EXPECT_EQ(Utils::GetImplicitGameMode(*progress, true), GameMode::Tutorial);
  // This test sets no remote flags, so the expected mode is read from the drawing instead of being
  // fixed.
  const GameMode expected = progress->Drawing()->IsNumberColoringMode() ? GameMode::NumberColoring : GameMode::ByNumbers;
  EXPECT_EQ(Utils::GetImplicitGameMode(*progress, false), expected);
}

TEST_F(SparvoLauncherUtilsTest, ThePauseWatcherRaisesPauseResumeAndQuitWithThePauseState) {
  auto& watcher = Engine::GameObject::Create("GameView").AddComponent<Velmo::Sparvo::GamePauseWatcher>();
  std::vector<std::string> events;
  watcher.OnPause.Subscribe([&] { events.push_back("pause"); });
  watcher.OnResume.Subscribe([&] { events.push_back("resume"); });
  watcher.OnQuit.Subscribe([&](bool paused) { events.push_back(paused ? "quit paused" : "quit"); });
  app.SetPaused(true);
  app.SetPaused(false);
  // Called directly while the application runs unpaused, which gives "quit". The second quit comes
  // through the application after a pause and gives "quit paused", with no resume in between.
  watcher.OnApplicationQuit();
  app.SetPaused(true);
  app.NotifyQuitting();
  EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "quit", "pause", "quit paused"}));
}

}  // namespace
