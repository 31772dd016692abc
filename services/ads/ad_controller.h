#pragma once
// AdController: the one way the game shows ads. Over a back-end (IMediationController) it adds
// the interstitial cool-down on the game clock, the readiness checks with their failure
// reasons, one completion per shown ad, and the pause of every sound and of the screen's sleep
// while an ad is up. Failures reach the caller as an AdDisplayResult, never as an exception.
//
// One ad at a time: a display asked for while an ad is up completes at once as not available.
// Its state belongs to the running application. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/routine.h"
#include "services/ads/ad_types.h"
#include "ui/messaging/message.h"

namespace Velmo::Sparvo {

class AdController final : public Engine::Service, public IAdSDKEvents {
 public:
  using Completion = std::function<void(AdDisplayResult)>;

  static constexpr float DefaultInterstialCooldown = 150;
  static constexpr const char* InterstialCooldownKey = "inter_cooldown";

  // Sent with true when an ad starts and false when it ends.
  struct ShouldPauseUnpauseMusic final : UI::Message {
    explicit ShouldPauseUnpauseMusic(bool pause) : ShouldPause(pause) {}
    bool ShouldPause;
  };

  static AdController& Instance();
  static bool IsInitialised();
  static bool IsBannerDisplayed();

  // Seconds between two interstitials; 150 until the remote configuration sets it.
  static float InterstialCooldown();
  // A missing value changes nothing; a negative or non-finite one is logged and skipped.
  static void SetInterstialCooldownFromRC(std::optional<float> seconds);

  // Lets the first interstitial of the run show at once.
  void InitializeLocal();
  void SetMediation(IMediationController* mediation) { adMediation_ = mediation; }
  IMediationController* Mediation() const { return adMediation_; }

  void ShowBanner();
  void HideBanner();
  float GetBannerHeight() const;
  bool IsRewardedAdReady() const;
  bool IsInterstitialAdReady() const;

  void DisplayReward(const std::string& placement, Completion onComplete, bool resetInterCooldown);
  void DisplayInterstitial(const std::string& placement, Completion onComplete, bool doNoRespectTimer);

  // Per frame, until a rewarded ad is ready (Success) or timeout unscaled seconds have passed
  // (AdsNotAvailable); the timeout is tested first.
  Engine::Routine SyncWaitRewardedAd(int timeout, Completion callback);

  void OnRewardedAdReceivedRewardEvent(const AdEvent& e) override;
  void OnAdDismissedEvent(const AdEvent& e) override;
  void OnAdShowFailedEvent(const AdEvent& e) override;

  // Runs every completion of the ad on screen in order, then forgets them.
  void NotifyCurrentAdIsCompleted(AdDisplayResult result);
  bool IsAdOnScreen() const { return !onCurrentAdCompleted_.empty(); }
  bool ShouldDisplayBanner() const { return shouldDisplayBanner_; }

 private:
  void PrepareForDisplay(Completion onComplete);
  static AdDisplayResult NotReadyResult();

  IMediationController* adMediation_ = nullptr;
  bool isInitialised_ = false;
  float cooldown_ = DefaultInterstialCooldown;
  float lastInterstitialDismissedTime_ = 0;
  bool shouldUpdateLastInterstitialDismissedTime_ = false;
  bool shouldDisplayBanner_ = false;
  std::vector<Completion> onCurrentAdCompleted_;
  bool rewardCollected_ = false;
  bool isBannerDisplayed_ = false;
};

}  // namespace Velmo::Sparvo
