/*
 * Takes one launch ad from request to result: Start leads to Display, whose completion ends in
 * Finish or, for a failed rewarded ad, in a popup that can lead back to Display. musicPaused_
 * pairs each fade-out of the menu music with one fade-in, across retries too.
 */
#include "browsing/launcher/launch_ad_run.h"

#include <string>

#include "browsing/launcher/sparvo_launcher_utils.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_event_id.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ad_utils.h"
#include "services/remote_config/game_remote_config.h"

namespace Velmo::Sparvo {

namespace {

const char* FailureReasonName(AdFailureReason reason) {
  switch (reason) {
    case AdFailureReason::None: return "None";
    case AdFailureReason::AdsNotAvailable: return "AdsNotAvailable";
    case AdFailureReason::NoNetwork: return "NoNetwork";
    case AdFailureReason::UserSkipped: return "UserSkipped";
    case AdFailureReason::TimerNotRespected: return "TimerNotRespected";
  }
  return "Unknown";
}

}  // namespace

std::shared_ptr<LaunchAdRun> LaunchAdRun::Start(AdFormat format, Launcher launcher, Engine::Component& host) {
  auto run = std::make_shared<LaunchAdRun>(format, std::move(launcher));
  // The wait's own result is ignored: Display runs whatever it was, and the completion of the
  // display decides how the run ends.
  if (format == AdFormat::Rewarded)
    host.StartRoutine(AdController::Instance().SyncWaitRewardedAd(RewardedWaitSeconds, [run](AdDisplayResult) { run->Display(); }));
  else
    run->Display();
  return run;
}

LaunchAdRun::LaunchAdRun(AdFormat format, Launcher launcher) : format_(format), launcher_(std::move(launcher)) {}

void LaunchAdRun::Display() {
  // On a retry the load may be gone while the music is still paused from the first showing; on a
  // first showing the resume does nothing.
  if (!IsCurrent()) {
    ResumeMusic();
    return;
  }
  PauseMusic();
  auto self = shared_from_this();
  if (format_ == AdFormat::Interstitial)
    AdController::Instance().DisplayInterstitial(
        SparvoLauncherUtils::AdPlacement, [self](AdDisplayResult r) { self->OnInterstitialCompleted(r); }, false);
  else
    AdController::Instance().DisplayReward(
        SparvoLauncherUtils::AdPlacement, [self](AdDisplayResult r) { self->OnRewardedCompleted(r); }, true);
}

void LaunchAdRun::OnInterstitialCompleted(AdDisplayResult result) {
  if (!result.IsCompleted) {
    Engine::Debug::LogWarning(std::string("Interstitial ad error: ") + FailureReasonName(result.FailureReason) +
                              ". But skip ad");
    result = AdDisplayResult::Success();
  }
  Finish(result);
}

void LaunchAdRun::OnRewardedCompleted(AdDisplayResult result) {
  // Only AdsNotAvailable can be forgiven, and only when the remote config allows it; NoNetwork or
  // UserSkipped still goes to the popup.
  if (result.FailureReason == AdFailureReason::AdsNotAvailable && GameRemoteConfig::IsRewardedOptionalOnStartSparvo())
    result = AdDisplayResult::Success();
  if (result.IsCompleted) {
    Finish(result);
    return;
  }
  // The music stays paused while the popup is up, so the PauseMusic of a retry returns at once.
  auto self = shared_from_this();
  AdUtils::HandleRewardedFailure(
      result.FailureReason, [self] { self->Display(); },
      [self] {
        if (self->launcher_.stopLoading) self->launcher_.stopLoading();
        self->ResumeMusic();
      });
}

void LaunchAdRun::Finish(AdDisplayResult result) {
  // Comes before the check, because the music must return even when the load was cancelled during
  // the ad.
  ResumeMusic();
  if (!IsCurrent()) return;
  if (launcher_.onAdFinished) launcher_.onAdFinished(result.IsCompleted);
}

void LaunchAdRun::PauseMusic() {
  if (musicPaused_) return;
  musicPaused_ = true;
  AudioManagerExtensions::Pause(AudioEventID::MenuLoop, MusicFadeSeconds);
}

void LaunchAdRun::ResumeMusic() {
  if (!musicPaused_) return;
  musicPaused_ = false;
  AudioManagerExtensions::UnPause(AudioEventID::MenuLoop, MusicFadeSeconds, 1);
}

}  // namespace Velmo::Sparvo
