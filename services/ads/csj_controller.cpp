/*
 * Starts the ad SDK, keeps the current controller reachable and passes banner, interstitial and
 * rewarded work to the format handlers. InitializeSdk stores the delegate and the callback and
 * starts the SDK; OnSdkStarted then requests all three formats. The handlers write loaded ads and
 * retry counts back into the controller's public fields, and after a failed video they return
 * through RetryRewarded or RetryInterstitial. SDK answers and delayed loads hold a weak copy of
 * alive_, which expires with the controller.
 */
#include "services/ads/csj_controller.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/routine.h"
#include "engine/platform/device.h"
#include "services/ads/csj_handlers.h"

namespace Velmo::Sparvo {
namespace {

CSJController*& CurrentInstance() {
  static CSJController* instance = nullptr;
  return instance;
}

// The parameters are taken by value because the coroutine outlives the call that started it. The
// token is tested after the wait, since load captures a controller that may be destroyed in the
// meantime.
Engine::Routine LoadAfter(double seconds, std::weak_ptr<bool> alive, std::function<void()> load) {
  co_await Engine::WaitForSecondsRealtime(seconds);
  if (!alive.expired()) load();
}

}  // namespace

CSJController* CSJController::Instance() { return CurrentInstance(); }

CSJController::CSJController() {
  CurrentInstance() = this;
  std::ostringstream id;
  id << Engine::MainThread::Id();
  Engine::Debug::Log("[CSJ] created on the main thread " + id.str());
}

CSJController::~CSJController() {
  // Cleared only if it still points here, so destroying an older controller leaves a newer one
  // registered.
  if (CurrentInstance() == this) CurrentInstance() = nullptr;
  for (auto* ad : {&mExpressBannerAd, &fullScreenVideoAd, &rewardAd})
    if (*ad) (*ad)->Dispose();
}

Engine::Sdk::AdSdkConfig CSJController::BuildConfig(bool agreed) {
  Engine::Sdk::AdSdkConfig config;
  config.appId = AppId;
  config.appName = Engine::Device::Current().App().productName;
  config.useMediation = useMediation;
  auto& privacy = config.privacy;
  privacy.canUseWifiState = privacy.canUseLocation = privacy.appList = privacy.canUsePhoneState =
      privacy.canUseWriteExternal = privacy.canUseAndroidId = privacy.mediationCanUseOaid = agreed;
  privacy.customAdvertisingId = CustomAdvertisingId;
  return config;
}

void CSJController::InitializeSdk(IAdSDKEvents* eventsDelegate, bool agreed, std::function<void()> onInitialized) {
  Engine::Debug::LogWarning(std::string("CSJ Will initialized with userHasAgreedPrivacyPolicy ") +
                            (agreed ? "True" : "False"));
  // Stored before Start, so the delegate and the callback are in place whenever the answer comes.
  _sdkEventsDelegate = eventsDelegate;
  _onInitializedCallback = std::move(onInitialized);
  Engine::Sdk::AdSdk::Init(BuildConfig(agreed));
  std::weak_ptr<bool> alive = alive_;
  Engine::Sdk::AdSdk::Start([this, alive](bool success, const std::string& message) {
    if (!alive.expired()) OnSdkStarted(success, message);
  });
}

void CSJController::OnSdkStarted(bool success, const std::string& message) {
  Engine::Debug::Log(std::string("[CSJ] start ") + (success ? "succeeded" : "failed") + ": " + message +
                     "; ready: " + (IsInitialised() ? "True" : "False"));
  // Whatever the outcome, so the start-up never waits for ever.
  LoadRewardedAd();
  LoadInterstitial();
  CreateBanner();
  if (_onInitializedCallback) _onInitializedCallback();
}

bool CSJController::IsInitialised() const { return Engine::Sdk::AdSdk::IsReady(); }

void CSJController::ShowBanner() { CSJBannerHandler::Show(*this); }

// Hiding destroys the banner and requests another, so a ShowBanner made before the new one has
// loaded finds none and only logs.
void CSJController::HideBanner() {
  if (mExpressBannerAd) mExpressBannerAd->Dispose();
  mExpressBannerAd.reset();
  CreateBanner();
}

float CSJController::GetBannerHeight() { return static_cast<float>(CSJBannerHandler::Height()); }
void CSJController::ShowRewardedAd(const std::string&) { CSJRewardHandler::Show(*this); }
void CSJController::ShowInterstitial(const std::string&) { CSJInterstitialHandler::Show(*this); }
void CSJController::CreateBanner() { CSJBannerHandler::Load(*this); }
void CSJController::LoadRewardedAd() { CSJRewardHandler::Load(*this); }
void CSJController::LoadInterstitial() { CSJInterstitialHandler::Load(*this); }

// The exponent stops at 6: attempt 3 gives 2^3 = 8 s, while attempts 6 and 7 both give 64 s.
double CSJController::RetryDelaySeconds(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

void CSJController::RetryRewarded() {
  // Counted before the delay is computed, so the first failure after a successful load waits 2^1 =
  // 2 s.
  ++rewardedRetryAttempt;
  StartRoutine(LoadAfter(RetryDelaySeconds(rewardedRetryAttempt), alive_, [this] { LoadRewardedAd(); }));
}

void CSJController::RetryInterstitial() {
  ++interstitialRetryAttempt;
  StartRoutine(LoadAfter(RetryDelaySeconds(interstitialRetryAttempt), alive_, [this] { LoadInterstitial(); }));
}

}  // namespace Velmo::Sparvo
