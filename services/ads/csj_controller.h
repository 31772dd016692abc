#pragma once
// CSJController: the ad controller's back-end on the Chinese ad network's SDK. It starts the SDK
// with a privacy configuration that follows the player's agreement, keeps one loaded ad of each
// kind, shows them, reports rewards, dismissals and video errors through IAdSDKEvents, loads
// the next ad when one closes and reloads a failed video after 2, 4, 8, 16, 32, then 64 s of
// real time. The per-format code lives in CSJBannerHandler, CSJInterstitialHandler and
// CSJRewardHandler (csj_handlers.h). Lives on the scene object "Main". Main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/sdk/ad_sdk.h"
#include "services/ads/ad_types.h"

namespace Velmo::Sparvo {

class CSJController : public Engine::Component, public IMediationController {
 public:
  static constexpr const char* AppId = "8302716";
  static constexpr const char* CustomAdvertisingId = "7A1F93B6-2C48-4D0E-A5F1-3B87C20E6D94";

  static CSJController* Instance();
  static inline bool useMediation = true;
  static inline std::string UserID;
  static inline std::string BannerAdUnitID, InterstitialAdUnitID, RewardAdUnitID;
  static inline int MNextPlayAgainCount = 0;
  static inline int MNowPlayAgainCount = 0;

  CSJController();
  ~CSJController() override;

  // The SDK's configuration for the agreement flag.
  static Engine::Sdk::AdSdkConfig BuildConfig(bool userHasAgreedPrivacyPolicy);
  void InitializeSdk(IAdSDKEvents* eventsDelegate, bool userHasAgreedPrivacyPolicy, std::function<void()> onInitialized);

  void ShowBanner() override;
  void HideBanner() override;
  float GetBannerHeight() override;
  bool IsRewardedAdReady() override { return rewardAd != nullptr; }
  void ShowRewardedAd(const std::string& placement) override;
  bool IsInterstitialReady() override { return fullScreenVideoAd != nullptr; }
  void ShowInterstitial(const std::string& placement) override;

  bool IsInitialised() const;
  void SetSdkEventsDelegate(IAdSDKEvents* eventsDelegate) { _sdkEventsDelegate = eventsDelegate; }
  void CreateBanner();
  void LoadRewardedAd();
  void LoadInterstitial();

  // The wait before the next load of a failed kind: 2^min(6, attempt) s, attempt counted first.
  static double RetryDelaySeconds(int attempt);
  void RetryRewarded();
  void RetryInterstitial();

  IAdSDKEvents* _sdkEventsDelegate = nullptr;
  std::function<void()> _onInitializedCallback;
  std::shared_ptr<Engine::Sdk::Ad> mExpressBannerAd, fullScreenVideoAd, rewardAd;
  int rewardedRetryAttempt = 0;
  int interstitialRetryAttempt = 0;

 private:
  void OnSdkStarted(bool success, const std::string& message);
  // Ignores answers that reach a controller already gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  std::weak_ptr<bool> AliveToken() const { return alive_; }
};

}  // namespace Velmo::Sparvo
