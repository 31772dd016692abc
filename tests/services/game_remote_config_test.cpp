/*
 * Checks how values served by the collector become the static flags of GameRemoteConfig and the
 * cool-down of AdController. A fetch test starts the client and the component, sets what the
 * collector will answer or stops it, then initialises the SDK and pumps until the recorder shows
 * the fetch ended either way. That setup has to come before InitializeSdk, which starts the fetch.
 * The flags are read through static getters, so a check sees whatever was written last, by a fetch
 * or by a setter. The hint's boundary cases are passed straight to ParseSparvoHint, without a
 * fetch.
 */
#include "services/remote_config/game_remote_config.h"

#include <gtest/gtest.h>

#include "engine/sdk/analytics_sdk.h"
#include "foundation/prefs/prefs_sources.h"
#include "services/ads/ad_controller.h"
#include "services/analytics/analytics_sdk_source.h"
#include "tests/services/backend_test.h"

namespace {

using Engine::Sdk::AnalyticsSdk;
using Velmo::Sparvo::AdController;
using Velmo::Sparvo::GameRemoteConfig;
using Origin = GameRemoteConfig::RemoteConfigOrigin;
using Engine::LogType;

class GameRemoteConfigTest : public Testing::BackendTest {
 protected:
  // The client (first session at kStart) and the flags component, the SDK pointed at the
  // collector's values.
  void StartServices() {
    // The client comes first because ParseSparvoHint refuses every hint while there is no client
    // user data, as the test without the client shows.
    StartClient(false, false);
    Engine::GameObject::Create("RemoteConfig").AddComponent<GameRemoteConfig>();
    Velmo::Analytics::ConfigureAnalyticsSdkRemoteSource();
  }
  void ServeSdkValues(Engine::Json::Value values) { collector->SetDocument({{"sdk", std::move(values)}}); }
  // Initialises the SDK and waits until its fetch ended (values applied unless late).
  void InitializeSdk() {
    AnalyticsSdk::Initialize();
    // Either outcome ends the wait, so a stopped collector does not have to run into the pump's
    // limit. A fatal failure here leaves only this helper; the calling test still goes on to its
    // own checks.
    ASSERT_TRUE(Pump([] {
      return !AnalyticsSdk::Recorder().CallsNamed("RemoteConfigsFetched").empty() ||
             !AnalyticsSdk::Recorder().CallsNamed("RemoteConfigsFetchFailed").empty();
    }));
  }
};

TEST_F(GameRemoteConfigTest, TheServedDocumentSetsTheFlags) {
  StartServices();
  InitializeSdk();
  EXPECT_EQ(GameRemoteConfig::Origin(), Origin::Remote);
  EXPECT_TRUE(GameRemoteConfig::StoriesBannerEnabled());
  EXPECT_TRUE(GameRemoteConfig::PersonalizedOnboardingEnabled());
  // The document's hint applies to players who first came after 2025-01-01: this one did.
  EXPECT_EQ(GameRemoteConfig::HintVersion(), 2);
  EXPECT_EQ(GameRemoteConfig::HintFreeStackCount(), 5);
  // The hint's count has to reach PrefsSources as well as the flag's own getter.
  EXPECT_EQ(Velmo::Sparvo::PrefsSources::HintFreeStackCount(), 5);
  EXPECT_EQ(AdController::InterstialCooldown(), 120);  // the hint's, applied after the top-level 150
  EXPECT_TRUE(GameRemoteConfig::NumberColoringModeEnabled());
}

TEST_F(GameRemoteConfigTest, WithTheCollectorDownTheDefaultsStay) {
  StartServices();
  // Stopped before the SDK starts, so the fetch itself fails instead of returning an empty
  // document.
  collector->Stop();
  InitializeSdk();
  // Time runs on after the failed fetch to show that nothing replaces the defaults later.
  app.RunFor(11);
  EXPECT_EQ(GameRemoteConfig::Origin(), Origin::Local);
  EXPECT_FALSE(GameRemoteConfig::StoriesBannerEnabled());
  EXPECT_EQ(GameRemoteConfig::DefaultTheme(), "Default");
  EXPECT_EQ(GameRemoteConfig::HintFreeStackCount(), 3);
  EXPECT_EQ(AdController::InterstialCooldown(), 150);
}

TEST_F(GameRemoteConfigTest, ValuesTwelveSecondsLateApplyWhenTheyCome) {
  StartServices();
  ServeSdkValues({{"dark_mode", "Dark"}});
  AnalyticsSdk::Controls().remoteValuesDelaySeconds = 12;
  InitializeSdk();
  // 10 s is short of the 12 s delay and 10 + 2.5 = 12.5 s is past it, so the two checks of the
  // origin lie on either side of the arrival.
  app.RunFor(10);
  EXPECT_EQ(GameRemoteConfig::Origin(), Origin::Local);
  app.RunFor(2.5);
  EXPECT_EQ(GameRemoteConfig::Origin(), Origin::Remote);
  EXPECT_EQ(GameRemoteConfig::DefaultTheme(), "Dark");
  // Only the key it carries changed.
  EXPECT_TRUE(GameRemoteConfig::VelmoConnectEnabled());
  EXPECT_FALSE(GameRemoteConfig::StoriesBannerEnabled());
}

TEST_F(GameRemoteConfigTest, WrongTypesAndNegativeValuesAreLoggedAndSkipped) {
  StartServices();
  // Each entry is bad in its own way: text where a boolean is expected, a negative number, and a
  // negative number inside an otherwise good hint. A since of 0 lies before the first session, so
  // the hint does get applied.
  ServeSdkValues({{"stories_banner", "maybe"},
                  {"inter_cooldown", -5},
                  {"sparvo_hint", R"({"since":0,"free_stack":-2,"version":4})"}});
  InitializeSdk();
  // Bad values do not undo the update as a whole: the origin still turns Remote.
  EXPECT_EQ(GameRemoteConfig::Origin(), Origin::Remote);
  EXPECT_FALSE(GameRemoteConfig::StoriesBannerEnabled());
  EXPECT_EQ(AdController::InterstialCooldown(), 150);
  EXPECT_EQ(GameRemoteConfig::HintFreeStackCount(), 3);
  // The hint's fields are judged one by one: free_stack -2 is dropped and stays 3, while version 4
  // from the same text is taken.
  EXPECT_EQ(GameRemoteConfig::HintVersion(), 4);
  EXPECT_TRUE(log.Contains(LogType::Error, "[RemoteConfig] Failed to parse key 'stories_banner' to type Boolean"));
  EXPECT_TRUE(log.Contains(LogType::Error, "[AdController] Ignored the remote interstitial cool-down -5"));
  EXPECT_TRUE(log.Contains(LogType::Error, "ParseSparvoHint: ignored the negative free_stack -2."));
}

TEST_F(GameRemoteConfigTest, TheHintAppliesOnlyToPlayersWhoCameAfterItsSince) {
  StartServices();  // first session at kStart
  struct Case {
    std::string hint;
    int version;
    int freeStack;
    float cooldown;
    std::string error;  // the start of the error line, if any
  };
  // The first session is at 1767225600 and since must be strictly earlier: 1767225599 applies the
  // hint, while 1767225600 itself and 1767225601 leave 1, 3 and 150 in place. A missing since also
  // counts as not applying.
  const std::vector<Case> cases = {
      {R"({"version":2,"free_stack":5})", 1, 3, 150, ""},                                   // no since
      {R"({"since":1767225600,"version":2,"free_stack":5})", 1, 3, 150, ""},                // since = first session
      {R"({"since":1767225601,"version":2,"free_stack":5})", 1, 3, 150, ""},                // since later
      {R"({"since":1767225599,"version":2,"free_stack":5,"inter_cooldown":90})", 2, 5, 90, ""},  // since earlier
      {R"({"since":0,"enabled":false})", 1, 3, 150, ""},                                     // defaults; forced on
      {R"({not json)", 1, 3, 150, "ParseSparvoHint: JSON parsing failed. Input: {not json, Error: "},
      {R"({"since":"soon"})", 1, 3, 150, "ParseSparvoHint: Unexpected error occurred. Error: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    // The values are static and would carry over from the case before, so each case starts again
    // from 1, 3 and 150. The colouring mode is set to false so that finding it true proves this
    // call forced it.
    GameRemoteConfig::SetHintVersion(1);
    GameRemoteConfig::SetHintFreeStackCount(3);
    GameRemoteConfig::SetNumberColoringModeEnabled(false);
    AdController::SetInterstialCooldownFromRC(150);
    log.Clear();
    GameRemoteConfig::ParseSparvoHint(c.hint);
    EXPECT_EQ(GameRemoteConfig::HintVersion(), c.version);
    EXPECT_EQ(GameRemoteConfig::HintFreeStackCount(), c.freeStack);
    EXPECT_EQ(AdController::InterstialCooldown(), c.cooldown);
    // The forcing does not depend on the hint: it holds for a hint that does not apply, for
    // "enabled":false and even for text that cannot be parsed.
    EXPECT_TRUE(GameRemoteConfig::NumberColoringModeEnabled());
    EXPECT_TRUE(log.Contains(LogType::Log, "CHINA scripting symbol is defined, we forced SparvoHint to TRUE"));
    const auto errors = log.Messages(LogType::Error);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      // rfind from position 0 is a prefix test; what follows "Error: " is the parser's own wording
      // and is not compared.
      EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
  }
}

TEST_F(GameRemoteConfigTest, WithoutTheClientTheHintChangesNothingNotEvenTheForcing) {
  Engine::GameObject::Create("RemoteConfig").AddComponent<GameRemoteConfig>();
  GameRemoteConfig::SetNumberColoringModeEnabled(false);
  GameRemoteConfig::ParseSparvoHint(R"({"since":0})");
  // The check for the client runs ahead of the forcing, so the mode stays as it was set.
  EXPECT_FALSE(GameRemoteConfig::NumberColoringModeEnabled());
  EXPECT_TRUE(log.Contains(LogType::Error, "ParseSparvoHint: AWSManager.Instance or awsUserData is null."));
}

TEST_F(GameRemoteConfigTest, AnUpdateBeforeTheValuesAreReadyIsIgnored) {
  auto& config = Engine::GameObject::Create("RemoteConfig").AddComponent<GameRemoteConfig>();
  // Called by hand with the SDK never initialised; the origin must not turn Remote just because
  // the callback ran.
  config.OnRemoteConfigsUpdated();
  EXPECT_EQ(GameRemoteConfig::Origin(), Origin::Local);
}

}  // namespace
