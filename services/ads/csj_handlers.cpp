/*
 * Builds the request for each ad format, stores the loaded ad in the controller and attaches the
 * listeners when it is shown. A video goes round in a cycle: Load fills the controller's pointer,
 * Show attaches listeners to that ad, and its close or error drops the ad, tells the events
 * delegate and asks for the next one. Banners stand outside this cycle: their listeners only log,
 * and a new one is requested through the controller's CreateBanner. The ad pointers, retry counts
 * and delegate all belong to the controller, so the handlers keep no state except the banner size.
 */
#include "services/ads/csj_handlers.h"

#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/platform/device.h"
#include "foundation/device/device_utility.h"
#include "services/ads/csj_controller.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Sdk::Ad;
using Engine::Sdk::AdSdk;
using Engine::Sdk::AdSlot;
namespace Json = Engine::Json;

struct BannerSize {
  int width = 0, height = 0;
};
// The first call computes the size, so Height() is usable before a banner has been loaded. Later
// calls return the same object, which ComputeSize overwrites in place.
BannerSize& Size() {
  static BannerSize size = [] {
    BannerSize computed;
    computed.width = Utility::DeviceUtility::Width();
    computed.height = static_cast<int>(static_cast<float>(computed.width) / 320.0f * 50.0f);
    return computed;
  }();
  return size;
}

void LogThread(const char* handler) {
  Engine::Debug::Log(std::string("[CSJ] ") + handler + " on the main thread: " +
                     (Engine::MainThread::IsCurrent() ? "True" : "False"));
}

// Works on the controller's own pointer, so its readiness check turns false at once. Other
// holders, such as the copy in a listener, still point at the disposed ad. A null pointer is left
// as it is.
void Forget(std::shared_ptr<Ad>& ad) {
  if (ad) ad->Dispose();
  ad.reset();
}

// Runs only while the controller that asked still lives.
template <class F>
auto Guarded(CSJController& controller, F f) {
  // The callbacks capture the controller by reference, and the SDK may answer after it is gone.
  // The weak token is therefore tested before f runs, and f is skipped once it has expired. The
  // generic parameters let one wrapper serve load errors, loaded ads, rewards and closes alike.
  return [alive = controller.AliveToken(), f](auto&&... args) {
    if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

int CSJBannerHandler::Width() { return Size().width; }
int CSJBannerHandler::Height() { return Size().height; }

void CSJBannerHandler::ComputeSize() {
  auto& size = Size();
  size.width = Utility::DeviceUtility::Width();
  // Divided as floats, then cut to a whole number: a width of 360 gives 360 / 320 * 50 = 56.25,
  // kept as 56. In integers 360 / 320 would be 1 and the height 50.
  size.height = static_cast<int>(static_cast<float>(size.width) / 320.0f * 50.0f);
}

void CSJBannerHandler::Load(CSJController& c) {
  Forget(c.mExpressBannerAd);
  // Must come before the slot is built, because the slot copies Width() and Height() into the
  // request.
  ComputeSize();
  Engine::Debug::Log("[CSJ] banner " + std::to_string(Width()) + " x " + std::to_string(Height()) +
                     ", density " + Engine::DotNet::ToString(Engine::Device::Current().Dpi() / 160.0f));
  AdSlot slot{CSJController::BannerAdUnitID, CSJController::UserID, Width(), Height(),
              Json::Value::object({{"slideIntervalTime", 30},
                                   {"nativeAdType", "banner"},
                                   {"mediation", Json::Value::object({{"bidNotify", true},
                                                                      {"scenarioId", "engine-SetScenarioId"},
                                                                      {"wxAppId", "engine-wxAppId"},
                                                                      {"allowShowCloseBtn", true},
                                                                      {"muted", true},
                                                                      {"volume", 0.7}})}})};
  AdSdk::LoadExpressBannerAd(
      slot, {Guarded(c, [&c](int code, const std::string& message) {
               LogThread("banner load");
               // A failed banner is not retried on a timer as the videos are; the pointer stays
               // null until another load succeeds.
               Engine::Debug::LogError("[CSJ] banner load failed: " + std::to_string(code) + " " + message);
             }),
             Guarded(c, [&c](std::shared_ptr<Ad> ad) {
               LogThread("banner load");
               c.mExpressBannerAd = std::move(ad);
             }),
             nullptr});
}

void CSJBannerHandler::Show(CSJController& c) {
  if (!c.mExpressBannerAd) {
    Engine::Debug::LogError("[CSJ] no banner to show: load one first.");
    return;
  }
  auto& ad = *c.mExpressBannerAd;
  ad.SetSlideIntervalTime(30000);
  Engine::Sdk::BannerAdListener listener;
  // These listeners capture nothing, so they need no guard and may run after the controller is
  // gone.
  listener.onShow = [] { Engine::Debug::Log("[CSJ] banner shown"); };
  listener.onClose = [] { Engine::Debug::Log("[CSJ] banner closed"); };
  listener.onRenderFail = [](int code, const std::string& message) {
    Engine::Debug::Log("[CSJ] banner render failed: " + std::to_string(code) + " " + message);
  };
  listener.onClicked = [] { Engine::Debug::Log("[CSJ] banner clicked"); };
  ad.SetBannerListener(std::move(listener));
  // Height() is in scaled units, so the scale factor is applied before it is taken from the screen
  // height: for a screen height of 2400, a factor of 3 and a banner height of 56, y is 2400 - 168
  // = 2232.
  const float y = static_cast<float>(Engine::Device::Current().ScreenHeight()) -
                  Utility::DeviceUtility::ScaleFactor() * static_cast<float>(Height());
  ad.ShowAt(0, y);
}

void CSJInterstitialHandler::Load(CSJController& c) {
  // The held ad goes before the request is made, so IsInterstitialReady stays false until the new
  // one has loaded.
  Forget(c.fullScreenVideoAd);
  AdSlot slot{CSJController::InterstitialAdUnitID, CSJController::UserID, 0, 0,
              Json::Value::object({{"orientation", "vertical"},
                                   {"mediation", Json::Value::object({{"scenarioId", "ScenarioId"},
                                                                      {"useSurfaceView", false},
                                                                      {"bidNotify", true}})}})};
  AdSdk::LoadFullScreenVideoAd(slot, {Guarded(c, [&c](int code, const std::string& message) {
                                        LogThread("interstitial load");
                                        Engine::Debug::LogError("[CSJ] interstitial load failed: " +
                                                                std::to_string(code) + " " + message);
                                        c.RetryInterstitial();
                                      }),
                                      Guarded(c, [&c](std::shared_ptr<Ad> ad) {
                                        LogThread("interstitial load");
                                        // The interstitial counts as ready from here on; the
                                        // cached callback below only logs.
                                        c.fullScreenVideoAd = std::move(ad);
                                        // A success ends the run of failures, so the next one
                                        // starts again from the shortest wait.
                                        c.interstitialRetryAttempt = 0;
                                      }),
                                      [](std::shared_ptr<Ad>) { Engine::Debug::Log("[CSJ] interstitial cached"); }});
}

void CSJInterstitialHandler::Show(CSJController& c) {
  // No event reaches the delegate on this path, so callers must check IsInterstitialReady first.
  if (!c.fullScreenVideoAd) {
    Engine::Debug::LogError("[CSJ] no interstitial to show: load one first.");
    return;
  }
  // Remembers which ad this listener belongs to, as the controller's pointer may hold another one
  // by the time a callback runs.
  std::shared_ptr<Ad> shown = c.fullScreenVideoAd;
  Engine::Sdk::VideoAdListener listener;
  listener.onShow = [] { Engine::Debug::Log("[CSJ] interstitial shown"); };
  listener.onVideoComplete = [] { Engine::Debug::Log("[CSJ] interstitial video complete"); };
  listener.onClose = Guarded(c, [&c, shown] {
    Engine::Debug::Log("[CSJ] interstitial closed");
    // Dropped only if it is still the ad that was shown, so a late close does not dispose of a
    // newer one here. This comes before the event, so a delegate that checks readiness does not
    // find the ad just closed.
    if (c.fullScreenVideoAd == shown) Forget(c.fullScreenVideoAd);
    if (c._sdkEventsDelegate) c._sdkEventsDelegate->OnAdDismissedEvent(AdEvent::Interstitial());
    c.LoadInterstitial();
  });
  listener.onVideoError = Guarded(c, [&c, shown] {
    Engine::Debug::LogError("[CSJ] interstitial video error");
    if (c.fullScreenVideoAd == shown) Forget(c.fullScreenVideoAd);
    if (c._sdkEventsDelegate) c._sdkEventsDelegate->OnAdShowFailedEvent(AdEvent::Interstitial());
    // An error waits for the retry delay, while a normal close loads the next ad at once. The
    // count was reset when this ad loaded, so a first error on it normally waits 2 s.
    c.RetryInterstitial();
  });
  shown->SetVideoListener(std::move(listener));
  shown->Show();
}

void CSJRewardHandler::Load(CSJController& c) {
  // Like the interstitial, the rewarded ad is not ready between this line and the next successful
  // load.
  Forget(c.rewardAd);
  AdSlot slot{CSJController::RewardAdUnitID, CSJController::UserID, 0, 0,
              Json::Value::object({{"orientation", "vertical"},
                                   {"rewardName", RewardName},
                                   {"rewardAmount", 777},
                                   {"mediation", Json::Value::object({{"rewardName", "银币-m"},
                                                                      {"rewardAmount", 666},
                                                                      {"scenarioId", "reward-m-scenarioId"},
                                                                      {"bidNotify", true},
                                                                      {"muted", false},
                                                                      {"useSurfaceView", false}})}})};
  AdSdk::LoadRewardVideoAd(slot, {Guarded(c, [&c](int code, const std::string& message) {
                                    LogThread("rewarded load");
                                    Engine::Debug::LogError("[CSJ] rewarded load failed: " + std::to_string(code) +
                                                            " " + message);
                                    c.RetryRewarded();
                                  }),
                                  Guarded(c, [&c](std::shared_ptr<Ad> ad) {
                                    LogThread("rewarded load");
                                    c.rewardAd = std::move(ad);
                                    c.rewardedRetryAttempt = 0;
                                  }),
                                  [](std::shared_ptr<Ad>) { Engine::Debug::Log("[CSJ] rewarded cached"); }});
}

void CSJRewardHandler::Show(CSJController& c) {
  // As with the interstitial, nothing is reported to the delegate here; IsRewardedAdReady must be
  // true beforehand.
  if (!c.rewardAd) {
    Engine::Debug::LogError("[CSJ] no rewarded video to show: load one first.");
    return;
  }
  std::shared_ptr<Ad> shown = c.rewardAd;
  Engine::Sdk::VideoAdListener listener;
  listener.onShow = [] { Engine::Debug::Log("[CSJ] rewarded shown"); };
  // A skip or a completed video is only logged. The delegate hears of a reward through
  // onRewardArrived and of the end through onClose or onVideoError.
  listener.onSkippedVideo = [] { Engine::Debug::Log("[CSJ] rewarded skipped"); };
  listener.onVideoComplete = [] { Engine::Debug::Log("[CSJ] rewarded video complete"); };
  listener.onRewardArrived = Guarded(c, [&c](bool valid, int type, const Json::Value&) {
    Engine::Debug::Log(std::string("[CSJ] reward arrived, valid ") + (valid ? "True" : "False") + ", type " +
                       std::to_string(type));
    // Only a reward the SDK marks as valid is passed on. The ad is kept, because its end is
    // reported separately by the close or the error.
    if (valid && c._sdkEventsDelegate) c._sdkEventsDelegate->OnRewardedAdReceivedRewardEvent(AdEvent::Rewarded());
  });
  listener.onClose = Guarded(c, [&c, shown] {
    Engine::Debug::Log("[CSJ] rewarded closed");
    // The same identity test and order as for the interstitial: drop the shown ad, report the end,
    // then request the next one.
    if (c.rewardAd == shown) Forget(c.rewardAd);
    if (c._sdkEventsDelegate) c._sdkEventsDelegate->OnAdDismissedEvent(AdEvent::Rewarded());
    c.LoadRewardedAd();
  });
  listener.onVideoError = Guarded(c, [&c, shown] {
    Engine::Debug::LogError("[CSJ] rewarded video error");
    if (c.rewardAd == shown) Forget(c.rewardAd);
    if (c._sdkEventsDelegate) c._sdkEventsDelegate->OnAdShowFailedEvent(AdEvent::Rewarded());
    // Goes through the delayed retry rather than LoadRewardedAd, so repeated errors do not send
    // requests back to back.
    c.RetryRewarded();
  });
  shown->SetVideoListener(std::move(listener));
  shown->Show();
}

}  // namespace Velmo::Sparvo
