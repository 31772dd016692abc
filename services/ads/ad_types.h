#pragma once
// What the ad controller and its back-end say to each other: the failure reasons and result
// of a shown ad, the ad formats and the ad event a back-end reports.
#include <string>

namespace Velmo::Sparvo {

enum class AdFailureReason { None = 0, AdsNotAvailable = 1, NoNetwork = 2, UserSkipped = 3, TimerNotRespected = 4 };

struct AdDisplayResult {
  bool IsCompleted = false;
  AdFailureReason FailureReason = AdFailureReason::None;

  static AdDisplayResult Success() { return {true, AdFailureReason::None}; }
  static AdDisplayResult Fail(AdFailureReason reason) { return {false, reason}; }
  static AdDisplayResult ToResult(AdFailureReason reason) {
    return reason == AdFailureReason::None ? Success() : Fail(reason);
  }
  bool operator==(const AdDisplayResult&) const = default;
};

enum class AdFormat { Banner = 0, Rewarded = 1, Interstitial = 2 };

struct AdEvent {
  explicit AdEvent(AdFormat format) : Format(format) {}
  static AdEvent Rewarded() { return AdEvent(AdFormat::Rewarded); }
  static AdEvent Interstitial() { return AdEvent(AdFormat::Interstitial); }

  AdFormat Format;
  double Revenue = 0;
  std::string AdUnitId = "NA";
  std::string NetworkName = "NA";
  std::string Placement = "NA";
};

// An ad network back-end as the controller drives it. Banner heights are in scaled units.
class IMediationController {
 public:
  virtual ~IMediationController() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual float GetBannerHeight() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual void ShowRewardedAd(const std::string& placement) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
};

// How a back-end reports a shown ad, on the main thread. A show or video error ends the ad as
// not available, whether or not the network follows it with a close.
class IAdSDKEvents {
 public:
  virtual ~IAdSDKEvents() = default;
  virtual void OnRewardedAdReceivedRewardEvent(const AdEvent& e) = 0;
  virtual void OnAdDismissedEvent(const AdEvent& e) = 0;
  virtual void OnAdShowFailedEvent(const AdEvent& e) = 0;
};

}  // namespace Velmo::Sparvo
