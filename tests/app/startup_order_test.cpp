// The start-up sequence over the real services: its order, with and without the first-run
// agreements, and IsInitialized only at its end.
#include <gtest/gtest.h>

#include <set>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_progression_manager.h"
#include "data/rows/messages.h"
#include "engine/sdk/ad_sdk.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/sdk/attribution_sdk.h"
#include "engine/tween/tween_manager.h"
#include "foundation/events/events_manager.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/prefs/player_props.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/catalogue/pack_extensions.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/themes/theme_events.h"
#include "services/accounts/velmo_connect.h"
#include "services/ads/ad_controller.h"
#include "services/ads/csj_controller.h"
#include "services/aws/aws_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/app/startup_test.h"
#include "ui/layout/async_destroyer.h"
#include "ui/messaging/message_bus.h"

namespace Testing::Startup {
namespace {

using Velmo::Sparvo::PlayerProps;

// What the services have done, by name.
std::set<std::string> Facts(Velmo::Sparvo::Main& main) {
  std::set<std::string> facts;
  auto add = [&](bool holds, const char* name) {
    if (holds) facts.insert(name);
  };
  add(Velmo::Loc::FontManager::Instance() != nullptr, "fonts");
  add(Velmo::Analytics::AWSManager::Instance()->IsInitialized(), "aws");
  add(Engine::Sdk::AnalyticsSdk::IsInitialized(), "analytics");
  add(Velmo::Sparvo::GameRemoteConfig::Origin() == Velmo::Sparvo::GameRemoteConfig::RemoteConfigOrigin::Remote, "remote");
  add(main.GetGameObject().GetComponent<Velmo::Sparvo::CSJController>() != nullptr, "csj");
  add(!Engine::Sdk::AdSdk::Recorder().CallsNamed("Start").empty(), "adsdk");
  add(Velmo::Sparvo::AdController::Instance().Mediation() != nullptr, "mediation");
  add(Velmo::Analytics::AWSManager::HasStatus(Velmo::Analytics::AWSStatus::AdvertisingLoaded), "adloaded");
  add(Velmo::Sparvo::SparvoDB::IsInitialized(), "db");
  add(Velmo::Connect::Progression::UserProgressionManager::Data() != nullptr, "progression");
  add(PlayerProps::BaseURLForAsset().ends_with("/sparvo/app"), "base");
  add(main.GetGameObject().GetComponent<Velmo::Gems::GPUSpriteManager>() != nullptr, "gpu");
  add(Engine::TweenManager::Current().TweenerCapacity() == 300, "tweens");
  add(Velmo::Sparvo::GlyptarLevelManager::Instance() != nullptr, "levels");
  add(Velmo::Sparvo::ThemeEventManager::Data() != nullptr, "themes");
  add(main.IsInitialized(), "initialized");
  return facts;
}

class StartupOrderTest : public StartupTest, public ::testing::WithParamInterface<bool> {};

// Each call of the screens, followed by what the services had newly done by then.
TEST_P(StartupOrderTest, TheStepsRunInTheirOrder) {
  const bool agreed = GetParam();
  PlayerProps::SetHasValidatedUserAgreements(agreed);
  Velmo::Sparvo::Main& main = MakeScene();
  std::vector<std::string> seen;
  std::set<std::string> known;
  screens->at = [&](const std::string& call) {
    std::string line = call;
    for (const auto& fact : Facts(main))
      if (known.insert(fact).second) line += " +" + fact;
    seen.push_back(line);
  };
  ASSERT_TRUE(RunUntil([&] { return main.IsInitialized(); }));
  const std::vector<std::string> expected = {
      "SetProgression 0.0",
      "NewProgressModel",
      "AddPart Bundles",
      "AddPart AWS",
      "AddPart Mediation",
      "AddPart API_1",
      "AddPart API_2",
      "AddSubPart Bundles/Fonts",
      "FontIsReady +fonts",
      "SetCompletion Bundles/Fonts",
      "EnableSensors",
      "AddSubPart AWS/_",
      "SetCompletion AWS/_ +aws",
      "AddSubPart Mediation/_",
      std::string("SetCompletion Mediation/_ +adloaded") + (agreed ? " +adsdk" : "") + " +analytics +csj" +
          (agreed ? " +mediation" : "") + " +remote",
      "AddSubPart API_1/_",
      "SetCompletion API_1/_ +db",
      "AddSubPart API_2/_",
      "SetCompletion API_2/_ +base +gpu +progression +tweens",
      "InitRootController +levels +themes",
      "InitScreenOrientationObserver",
      "SendDeviceIdentity",
      "DropProgressModel",
  };
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(Facts(main).contains("initialized"));
  // The SDKs that wait for the agreements: the ad network's start, with its privacy consent.
  const auto inits = Engine::Sdk::AdSdk::Recorder().CallsNamed("Init");
  EXPECT_EQ(inits.size(), agreed ? 1u : 0u);
  EXPECT_EQ(Engine::Sdk::AnalyticsSdk::AdvertisingIdTrackingEnabled(), agreed);
  EXPECT_EQ(Velmo::Sparvo::CSJController::BannerAdUnitID, "sample-banner-unit-000001");
  EXPECT_EQ(Velmo::Sparvo::CSJController::UserID, Engine::Sdk::AnalyticsSdk::GetUserId());
  // The attribution SDK, as configured for this build.
  const auto attribution = Engine::Sdk::AttributionSdk::StartedConfig();
  ASSERT_EQ(attribution.has_value(), agreed);
  if (!agreed) return;
  EXPECT_EQ(attribution->appToken, "sample-attribution-app-token");
  EXPECT_EQ(attribution->environment, Engine::Sdk::AttributionEnvironment::Production);
  EXPECT_EQ(attribution->logLevel, Engine::Sdk::AttributionLogLevel::Error);
  EXPECT_EQ(attribution->facebookAppId, "7319846270935824");
  EXPECT_EQ(attribution->externalDeviceId, Engine::Sdk::AnalyticsSdk::GetUserId());
  EXPECT_TRUE(attribution->costDataInAttribution);
}

INSTANTIATE_TEST_SUITE_P(Agreements, StartupOrderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Accepted" : "NotYetAccepted"; });

}  // namespace
}  // namespace Testing::Startup

namespace Testing::Startup {
namespace {

// The consent popup's acceptance on a first launch starts the two SDKs; the ads get their
// back-end once the network answers.
TEST_F(StartupTest, AcceptingTheAgreementsLaterStartsTheSdksAndAttachesTheAds) {
  Velmo::Sparvo::Main& main = MakeScene();
  ASSERT_TRUE(RunUntil([&] { return main.IsInitialized(); }));
  EXPECT_EQ(Velmo::Sparvo::AdController::Instance().Mediation(), nullptr);
  EXPECT_FALSE(Engine::Sdk::AttributionSdk::IsStarted());
  PlayerProps::SetHasValidatedUserAgreements(true);
  auto accepted = main.InitCSJTaskAfterUserValidatedUserAgreements();
  EXPECT_TRUE(Engine::Sdk::AttributionSdk::IsStarted());
  ASSERT_TRUE(RunUntil([&] { return accepted.IsCompleted(); }));
  EXPECT_EQ(Velmo::Sparvo::AdController::Instance().Mediation(), Velmo::Sparvo::CSJController::Instance());
  const auto inits = Engine::Sdk::AdSdk::Recorder().CallsNamed("Init");
  ASSERT_EQ(inits.size(), 1u);
}

}  // namespace
}  // namespace Testing::Startup

namespace Testing::Startup {
namespace {

using Velmo::Connect::Progression::UserProgressionManager;

// Marks the synced record as once exchanged with the server, then signs out.
void SignOutAfterAnExchange() {
  UserProgressionManager::Data()->MergeBaseTime = Velmo::Connect::Progression::DateTimeOffset::UtcNow();
  Velmo::Utility::Events::EventsManager::Invoke(nullptr, Velmo::Connect::AuthDidChangeEvent{false, ""});
}

// A sign-out resets an exchanged record (the gem badge back to 0); once start-up has ended it
// also dismisses back to the library, before it does not.
TEST_F(StartupTest, ASignOutResetsAnExchangedRecordAndDismissesOnlyOnceStarted) {
  FirstRun(Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo).front()->key);
  Velmo::Sparvo::Main& main = MakeScene();
  std::vector<int> badges;
  Velmo::UI::MessageCallback<Velmo::Sparvo::CollectedGemCountMessage> onBadge{
      [&](const Velmo::Sparvo::CollectedGemCountMessage& m) { badges.push_back(m.collectedGemCount); }};
  Velmo::UI::MessageBus::Subscribe(onBadge);
  screens->at = [&](const std::string& call) {
    if (call == "InitScreenOrientationObserver") SignOutAfterAnExchange();
  };
  ASSERT_TRUE(RunUntil([&] { return main.IsInitialized(); }));
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "DismissToLibrary"), 0);
  EXPECT_EQ(badges, std::vector<int>{0});
  EXPECT_TRUE(Velmo::Sparvo::GlyptarLevelManager::Instance()->newIds.empty());

  screens->at = nullptr;
  SignOutAfterAnExchange();
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "DismissToLibrary"), 1);
  // A sign-in changes nothing.
  Velmo::Utility::Events::EventsManager::Invoke(nullptr, Velmo::Connect::AuthDidChangeEvent{true, "u"});
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "DismissToLibrary"), 1);
  Velmo::UI::MessageBus::UnSubscribe(onBadge);
}

// The scene holds the destroyer the game screen hands its number texts to as the player leaves
// a game; without it they all went in one frame, with an error logged each time.
TEST_F(StartupTest, TheSceneHoldsTheDestroyerOfTheGameScreensTexts) {
  MakeScene();
  EXPECT_NE(Velmo::Components::AsyncDestroyer::Instance(), nullptr);
}

}  // namespace
}  // namespace Testing::Startup
