// The start-up steps that bring up the edge services: the own event backend, the ad mediation
// over the Chinese ad network, the analytics SDK with the first remote configuration, and the
// attribution SDK. The SDKs that need the first-run agreements start only once they are stored.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/sdk/attribution_sdk.h"
#include "foundation/config/build_config.h"
#include "foundation/prefs/player_props.h"
#include "services/ads/ad_controller.h"
#include "services/ads/csj_controller.h"
#include "services/analytics/analytics_sdk_source.h"
#include "services/aws/aws_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "shell/startup/main.h"
#include "shell/startup/startup_screens.h"

namespace Velmo::Sparvo {

using Engine::Sdk::AnalyticsSdk;

Engine::Task<void> Main::InitAws() {
  screens_->AddSubPart("AWS", "_", 1);
  auto* aws = Analytics::AWSManager::Instance();
  if (!aws) throw std::logic_error("[Main] no AWSManager in the scene");
  co_await aws->InitAsync(BuildConfig::AWSApiKey(), BuildConfig::SetupAnalytics(), BuildConfig::SetupRemoteConfig());
  screens_->SetCompletion("AWS", "_", 1);
}

Engine::Task<void> Main::InitAdMediation() {
  screens_->AddSubPart("Mediation", "_", 1);
  AdController::Instance().InitializeLocal();
  co_await InitCSJTask();
  // The own backend's uploads wait for the ad step.
  Analytics::AWSManager::SetAdvertisingLoaded();
  screens_->SetCompletion("Mediation", "_", 1);
}

Engine::Task<void> Main::InitCSJTask() {
  Engine::GameObject* mainObject = Engine::Application::Current().GetScene().Find("Main");
  if (!mainObject || mainObject->GetComponent<CSJController>()) co_return;
  mainObject->AddComponent<CSJController>();
  CSJController::BannerAdUnitID = BuildConfig::BannerAdUnitID();
  CSJController::InterstitialAdUnitID = BuildConfig::InterstitialAdUnitID();
  CSJController::RewardAdUnitID = BuildConfig::RewardedAdUnitID();
  co_await PostMediationInit();
  // Without the agreements the ads stay local: the consent popup starts the SDKs later.
  if (!PlayerProps::HasValidatedUserAgreements()) co_return;
  InitAttributionSdk();
  Engine::Task<void> started = StartAdNetworkSdk();
  std::vector<Engine::Task<void>> startedOrLate{started, Engine::Delay(kAdNetworkWaitMilliseconds)};
  co_await Engine::WhenAny(std::move(startedOrLate));
  if (!started.IsCompleted())
    Engine::Debug::LogWarning("[Main] the ad network did not report its initialisation in time: ads stay local until it does");
}

Engine::Task<void> Main::StartAdNetworkSdk() {
  auto* csj = CSJController::Instance();
  if (!csj) throw std::logic_error("[Main] no CSJController on \"Main\"");
  Engine::TaskCompletionSource<bool> answered;
  csj->InitializeSdk(&AdController::Instance(), PlayerProps::HasValidatedUserAgreements(), [answered]() mutable {
    AdController::Instance().SetMediation(CSJController::Instance());
    answered.TrySetResult(true);
  });
  co_await answered.GetTask();
}

Engine::Task<void> Main::InitCSJTaskAfterUserValidatedUserAgreements() {
  InitAttributionSdk();
  co_await StartAdNetworkSdk();
}

Engine::Task<void> Main::PostMediationInit() {
  co_await InitAnalyticsSdk();
  CSJController::UserID = AnalyticsSdk::GetUserId();
}

Engine::Task<void> Main::InitAnalyticsSdk() {
  AnalyticsSdk::SetEnabledAdvertisingIdTracking(PlayerProps::HasValidatedUserAgreements());
  ConfigureAnalyticsSdkKeys();
  Engine::Task<void> initialised = WaitForAnalyticsSdkInitialization();
  Engine::Task<void> remoteConfig = WaitForRemoteConfigReady();
  Engine::Task<void> delay = Engine::Delay(kAnalyticsWaitMilliseconds);
  Analytics::ConfigureAnalyticsSdkRemoteSource();
  AnalyticsSdk::Initialize();
  std::vector<Engine::Task<void>> both{initialised, remoteConfig};
  std::vector<Engine::Task<void>> bothOrLate{Engine::WhenAll(std::move(both)), delay};
  co_await Engine::WhenAny(std::move(bothOrLate));
  if (!initialised.IsCompleted()) Engine::Debug::LogWarning("[Main] the analytics SDK did not initialise in time");
  if (!remoteConfig.IsCompleted())
    Engine::Debug::LogWarning("[Main] no remote configuration in time: the flags keep their defaults until it comes");
}

void Main::ConfigureAnalyticsSdkKeys() {
  try {
    AnalyticsSdk::Settings& settings = AnalyticsSdk::GetSettings();
    const std::string platform = AnalyticsSdk::RunningPlatform();
    const auto found = std::find(settings.platforms.begin(), settings.platforms.end(), platform);
    if (found == settings.platforms.end()) {
      Engine::Debug::LogError("[Main] the analytics settings have no entry for the platform " + platform);
      return;
    }
    const auto index = static_cast<size_t>(found - settings.platforms.begin());
    // Read at run time from the build configuration, never kept in the program.
    settings.gameKeys.at(index) = BuildConfig::AnalyticsGameKey().value_or("");
    settings.secretKeys.at(index) = BuildConfig::AnalyticSecretKey().value_or("");
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[Main] the analytics keys could not be set: ") + e.what());
  }
}

Engine::Task<void> Main::WaitForAnalyticsSdkInitialization() {
  Engine::TaskCompletionSource<bool> initialised;
  // A run again finds the SDK already initialised: its event will not come a second time.
  if (AnalyticsSdk::IsInitialized()) initialised.TrySetResult(true);
  auto token = std::make_shared<Engine::Event<bool>::Token>(0);
  *token = AnalyticsSdk::OnInitialized().Subscribe([initialised, token](bool ok) mutable {
    if (!ok) return;
    initialised.TrySetResult(true);
    AnalyticsSdk::OnInitialized().Unsubscribe(*token);
  });
  if (initialised.GetTask().IsCompleted()) AnalyticsSdk::OnInitialized().Unsubscribe(*token);
  co_await initialised.GetTask();
}

Engine::Task<void> Main::WaitForRemoteConfigReady() {
  // No limit of its own: the start-up stops waiting after 10 s, this goes on polling.
  while (GameRemoteConfig::Origin() == GameRemoteConfig::RemoteConfigOrigin::Local)
    co_await Engine::Delay(kRemoteConfigPollMilliseconds);
}

void Main::InitAttributionSdk() {
  Engine::Sdk::AttributionConfig config;
  config.appToken = BuildConfig::AdjustAPIKey().value_or("");
  config.environment = Engine::Sdk::AttributionEnvironment::Production;
  config.logLevel = Engine::Sdk::AttributionLogLevel::Error;
  config.facebookAppId = BuildConfig::FacebookAppID();
  config.externalDeviceId = AnalyticsSdk::GetUserId();
  config.costDataInAttribution = true;
  // Attribution is no reason to keep the player on the loading screen.
  try {
    Engine::Sdk::AttributionSdk::Start(config);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[Main] the attribution SDK did not start: ") + e.what());
  }
}

}  // namespace Velmo::Sparvo
