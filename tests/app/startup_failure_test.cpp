// Start-up failures and slow services: each shows its message or goes on after the bounded
// wait, and a retry reaches the end of the sequence with every handler registered once.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/progression/user_progression_manager.h"
#include "data/rows/messages.h"
#include "engine/sdk/ad_sdk.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/sdk/attribution_sdk.h"
#include "foundation/prefs/player_props.h"
#include "services/ads/ad_controller.h"
#include "services/ads/csj_controller.h"
#include "foundation/events/events_manager.h"
#include "foundation/localisation/localization_manager.h"
#include "services/accounts/velmo_connect.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/app/startup_test.h"
#include "ui/messaging/message_bus.h"

namespace Testing::Startup {
namespace {

using Engine::Sdk::AnalyticsSdk;
using Velmo::Sparvo::PlayerProps;
using Velmo::Loc::LocalizationManager;
using Origin = Velmo::Sparvo::GameRemoteConfig::RemoteConfigOrigin;

struct FailureCase {
  const char* name;
  // Set before the scene's first frame.
  std::function<void(StartupTest&, RecordingScreens&)> arrange;
  // The message's terms when the first run fails; none when it goes on.
  std::vector<const char*> messageTerms;
  // The least loop time the first run takes to its end.
  double atLeastSeconds;
  // A line the run logs, if any.
  const char* logged = nullptr;
};

class StartupFailureTest : public StartupTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailureTest, TheStartUpEndsOrRetriesToItsEnd) {
  const FailureCase& c = GetParam();
  Velmo::Sparvo::Main& main = MakeScene();
  bool noInternet = c.messageTerms.size() == 3 && std::string(c.messageTerms[0]) == "nointernet";
  if (noInternet) main.SetEnabled(false);  // the first run is the test's, with forceCrash
  c.arrange(*this, *screens);
  if (noInternet) Engine::Forget(main.RunStartup(true));

  if (!c.messageTerms.empty()) {
    ASSERT_TRUE(RunUntil([&] { return !screens->message.empty(); }));
    EXPECT_FALSE(main.IsInitialized());
    EXPECT_EQ(screens->message, (std::vector<std::string>{LocalizationManager::Localize(c.messageTerms[0]),
                                                          LocalizationManager::Localize(c.messageTerms[1]),
                                                          LocalizationManager::Localize(c.messageTerms[2])}));
    EXPECT_EQ(log.Contains(Engine::LogType::Error, "Init failed: "), !noInternet);
    if (noInternet) {  // it fails before the progress model exists
      EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "NewProgressModel"), 0);
    }
    auto retry = std::move(screens->onMessageButton);
    retry();
  }
  ASSERT_TRUE(RunUntil([&] { return main.IsInitialized(); }));
  EXPECT_GE(Elapsed(), c.atLeastSeconds);
  if (c.logged) {
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }

  // Registered once, however many runs: one dismissal per sign-out, one reset message per reset.
  int gemMessages = 0;
  Velmo::UI::MessageCallback<Velmo::Sparvo::GemsUnlockedMessage> onGems{
      [&](const Velmo::Sparvo::GemsUnlockedMessage&) { ++gemMessages; }};
  Velmo::UI::MessageBus::Subscribe(onGems);
  Velmo::Connect::Progression::UserProgressionManager::Reset();
  Velmo::UI::MessageBus::UnSubscribe(onGems);
  EXPECT_EQ(gemMessages, 1);
  Velmo::Utility::Events::EventsManager::Invoke(nullptr, Velmo::Connect::AuthDidChangeEvent{false, ""});
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "DismissToLibrary"), 1);
}

const FailureCase kCases[] = {
    {"NoInternet", [](StartupTest&, RecordingScreens&) {}, {"nointernet", "internet.required.retry", "button.tryagain"}, 0},
    {"AFailingStep",
     [](StartupTest&, RecordingScreens& screens) {
       screens.at = [&screens, failed = false](const std::string& call) mutable {
         if (call == "InitRootController" && !failed) {  // after every registration
           failed = true;
           throw std::runtime_error("the step broke");
         }
       };
     },
     {"startup.error.title", "startup.error.text", "button.tryagain"},
     0},
    {"AnalyticsInitialisedFalse",
     [](StartupTest&, RecordingScreens&) { AnalyticsSdk::Controls().initEvents = {false}; },
     {},
     10},
    {"RemoteConfigurationAt12s",
     [](StartupTest&, RecordingScreens&) { AnalyticsSdk::Controls().remoteValuesDelaySeconds = 12; },
     {},
     10},
    {"SilentAdNetwork",
     [](StartupTest&, RecordingScreens&) {
       PlayerProps::SetHasValidatedUserAgreements(true);
       Engine::Sdk::AdSdk::Controls().startNeverAnswers = true;
     },
     {},
     10,
     "ads stay local"},
    {"AttributionSdkFails",
     [](StartupTest&, RecordingScreens&) {
       PlayerProps::SetHasValidatedUserAgreements(true);
       Engine::Sdk::AttributionSdk::Recorder().FailNext("Start");
     },
     {},
     0,
     "the attribution SDK did not start"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartupFailureTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An ad network that answers after the wait becomes the ads' back-end then.
TEST_F(StartupTest, ALateAdNetworkIsAttachedWhenItAnswers) {
  PlayerProps::SetHasValidatedUserAgreements(true);
  Engine::Sdk::AdSdk::Controls().startLatencySeconds = 15;
  Velmo::Sparvo::Main& main = MakeScene();
  ASSERT_TRUE(RunUntil([&] { return main.IsInitialized(); }));
  EXPECT_EQ(Velmo::Sparvo::AdController::Instance().Mediation(), nullptr);
  EXPECT_LT(Elapsed(), 15);
  ASSERT_TRUE(RunUntil([] { return Velmo::Sparvo::AdController::Instance().Mediation() != nullptr; }));
  EXPECT_EQ(Velmo::Sparvo::AdController::Instance().Mediation(), Velmo::Sparvo::CSJController::Instance());
  EXPECT_GE(Elapsed(), 15);
}

// The remote configuration that comes after the wait still applies.
TEST_F(StartupTest, ARemoteConfigurationAfterTheWaitStillApplies) {
  AnalyticsSdk::Controls().remoteValuesDelaySeconds = 12;
  Velmo::Sparvo::Main& main = MakeScene();
  ASSERT_TRUE(RunUntil([&] { return main.IsInitialized(); }));
  EXPECT_EQ(Velmo::Sparvo::GameRemoteConfig::Origin(), Origin::Local);
  EXPECT_LT(Elapsed(), 12);
  ASSERT_TRUE(RunUntil([] { return Velmo::Sparvo::GameRemoteConfig::Origin() == Origin::Remote; }));
  EXPECT_GE(Elapsed(), 12);
}

}  // namespace
}  // namespace Testing::Startup
