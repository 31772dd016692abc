/*
 * Decides whether an ad may be shown, quiets the game while it is up and reports the result. A
 * display call that passes its checks queues the caller's completion and the clean-up steps, then
 * hands over to the mediation; the dismissed or failed event later runs that queue. The reward and
 * cool-down flags are set before the ad starts because the dismissal reads them. A refused request
 * is answered at once and never enters the queue.
 */
#include "services/ads/ad_controller.h"

#include <cmath>

#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen_sleep.h"
#include "engine/sdk/analytics_sdk.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {
namespace {

void PauseSounds(bool pause) {
  Audio::AudioManager* audio = Audio::AudioManager::Instance();
  if (!audio) return;
  if (pause)
    audio->PauseAllSounds();
  else
    audio->UnpauseAllSounds();
}

}  // namespace

AdController& AdController::Instance() { return Engine::Application::Current().GetService<AdController>(); }
bool AdController::IsInitialised() { return Instance().isInitialised_; }
bool AdController::IsBannerDisplayed() { return Instance().isBannerDisplayed_; }
float AdController::InterstialCooldown() { return Instance().cooldown_; }

void AdController::SetInterstialCooldownFromRC(std::optional<float> seconds) {
  if (!seconds) return;
  // An infinite cool-down would block timed interstitials for good, and NaN would switch the wait
  // off, since comparisons with it are false. Zero is allowed and means no wait.
  if (!std::isfinite(*seconds) || *seconds < 0) {
    Engine::Debug::LogError("[AdController] Ignored the remote interstitial cool-down " +
                            Engine::DotNet::ToString(*seconds) + ": it must be 0 or more seconds.");
    return;
  }
  Instance().cooldown_ = *seconds;
}

void AdController::InitializeLocal() {
  // Back-dated by one cool-down so that the first interstitial need not wait: at time 5 with a
  // cool-down of 30 this is -25, and 5 - (-25) = 30 is not below 30. Raising the cool-down later
  // brings back a wait for the difference.
  lastInterstitialDismissedTime_ = Engine::Time::GameTime() - cooldown_;
  isInitialised_ = true;
}

// Without a mediation only the wish is recorded, and the banner does not count as displayed.
void AdController::ShowBanner() {
  if (!adMediation_) {
    shouldDisplayBanner_ = true;
    return;
  }
  shouldDisplayBanner_ = false;
  isBannerDisplayed_ = true;
  adMediation_->ShowBanner();
}

void AdController::HideBanner() {
  if (!adMediation_) {
    shouldDisplayBanner_ = false;
    return;
  }
  isBannerDisplayed_ = false;
  adMediation_->HideBanner();
}

float AdController::GetBannerHeight() const { return adMediation_ ? adMediation_->GetBannerHeight() : 0; }
bool AdController::IsRewardedAdReady() const { return adMediation_ && adMediation_->IsRewardedAdReady(); }
bool AdController::IsInterstitialAdReady() const { return adMediation_ && adMediation_->IsInterstitialReady(); }

AdDisplayResult AdController::NotReadyResult() {
  return AdDisplayResult::Fail(Utility::DeviceUtility::InternetAccess() ? AdFailureReason::AdsNotAvailable
                                                                        : AdFailureReason::NoNetwork);
}

void AdController::DisplayReward(const std::string& placement, Completion onComplete, bool resetInterCooldown) {
  // Refused before any flag changes, because the flags and the queue still belong to the ad on
  // screen.
  if (IsAdOnScreen()) {
    if (onComplete) onComplete(AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable));
    return;
  }
  if (IsRewardedAdReady()) {
    shouldUpdateLastInterstitialDismissedTime_ = resetInterCooldown;
    PrepareForDisplay(std::move(onComplete));
    // Cleared before the show call; a reward left from an earlier ad would otherwise make a
    // skipped one count as a success.
    rewardCollected_ = false;
    adMediation_->ShowRewardedAd(placement);
    return;
  }
  if (onComplete) onComplete(NotReadyResult());
}

void AdController::DisplayInterstitial(const std::string& placement, Completion onComplete, bool doNoRespectTimer) {
  if (IsAdOnScreen()) {
    if (onComplete) onComplete(AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable));
    return;
  }
  // An interstitial that ignores the timer does not restart it either.
  shouldUpdateLastInterstitialDismissedTime_ = !doNoRespectTimer;
  // With a cool-down of 30 and a last dismissal at 100, a request at 120 is refused (20 < 30) and
  // one at 130 passes.
  if (!doNoRespectTimer && Engine::Time::GameTime() - lastInterstitialDismissedTime_ < cooldown_) {
    if (onComplete) onComplete(AdDisplayResult::Fail(AdFailureReason::TimerNotRespected));
    return;
  }
  if (IsInterstitialAdReady()) {
    PrepareForDisplay(std::move(onComplete));
    adMediation_->ShowInterstitial(placement);
    return;
  }
  if (onComplete) onComplete(NotReadyResult());
}

// Must run before the mediation's show call, so that an event raised during that call already
// finds the completions queued. They run in the order they are pushed.
void AdController::PrepareForDisplay(Completion onComplete) {
  UI::MessageBus::Send(ShouldPauseUnpauseMusic(true));
  PauseSounds(true);
  Engine::ScreenSleep::SetTimeout(Engine::ScreenSleep::NeverSleep);
  // The caller's completion runs while the sounds are still paused.
  if (onComplete) onCurrentAdCompleted_.push_back(std::move(onComplete));
  onCurrentAdCompleted_.push_back([](AdDisplayResult) { Engine::ScreenSleep::SetTimeout(Engine::ScreenSleep::SystemSetting); });
  onCurrentAdCompleted_.push_back([](AdDisplayResult) {
    PauseSounds(false);
    UI::MessageBus::Send(ShouldPauseUnpauseMusic(false));
  });
}

// Waits until a rewarded ad is ready but does not show it; Success means only that it can be
// shown. Unscaled time keeps the limit running while game time is slowed or stopped.
Engine::Routine AdController::SyncWaitRewardedAd(int timeout, Completion callback) {
  const double start = Engine::Time::UnscaledTime();
  for (;;) {
    // The limit is tested first, so a timeout of 0 fails even when an ad is ready.
    if (Engine::Time::UnscaledTime() - start >= timeout) {
      if (callback) callback(AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable));
      co_return;
    }
    if (Instance().IsRewardedAdReady()) {
      if (callback) callback(AdDisplayResult::Success());
      co_return;
    }
    co_await Engine::NextFrame();
  }
}

void AdController::OnRewardedAdReceivedRewardEvent(const AdEvent& e) {
  Engine::Sdk::AnalyticsSdk::AddAdEvent(Engine::Sdk::AdAction::RewardReceived, Engine::Sdk::AdType::RewardedVideo,
                                        e.NetworkName, e.Placement);
  rewardCollected_ = true;
}

// The reward event has to arrive before this one: a rewarded ad dismissed without it answers
// UserSkipped, while other formats count as a success once dismissed.
void AdController::OnAdDismissedEvent(const AdEvent& e) {
  if (shouldUpdateLastInterstitialDismissedTime_) lastInterstitialDismissedTime_ = Engine::Time::GameTime();
  NotifyCurrentAdIsCompleted(e.Format != AdFormat::Rewarded || rewardCollected_
                                 ? AdDisplayResult::Success()
                                 : AdDisplayResult::Fail(AdFailureReason::UserSkipped));
}

// The last dismissal time stays as it was, so a failed show does not start a new cool-down.
void AdController::OnAdShowFailedEvent(const AdEvent&) {
  NotifyCurrentAdIsCompleted(AdDisplayResult::Fail(AdFailureReason::AdsNotAvailable));
}

void AdController::NotifyCurrentAdIsCompleted(AdDisplayResult result) {
  std::vector<Completion> callbacks;
  // Emptying the queue first lets a callback add entries without disturbing this loop, and a
  // second closing event for the same ad finds nothing left to answer.
  callbacks.swap(onCurrentAdCompleted_);
  for (auto& callback : callbacks) callback(result);
}

}  // namespace Velmo::Sparvo
