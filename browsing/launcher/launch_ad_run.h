#pragma once
// LaunchAdRun: the ad shown while a launch loads its artwork. A rewarded video is waited for
// (up to 15 s) and shown, an interstitial is shown at once; the menu music is paused while the
// ad is up. An interstitial that fails never blocks the launch; a rewarded failure goes to the
// failure popup, whose retry shows the ad again and whose cancel stops the load.
//
// Every step that changes the launch first asks whether its load is still current, so a result
// that arrives after the load was cancelled or replaced changes nothing of it. The menu music
// this run paused is resumed whatever ends it: the ad finishing, the popup's cancel, or a load
// that stopped being current in between.
//
// The run keeps itself alive through the completions it hands to the ad controller. Main thread.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "services/ads/ad_types.h"

namespace Velmo::Sparvo {

class LaunchAdRun : public std::enable_shared_from_this<LaunchAdRun> {
 public:
  static constexpr int RewardedWaitSeconds = 15;
  static constexpr float MusicFadeSeconds = 1;

  struct Launcher {
    // Whether the load this ad belongs to is still the launcher's current one.
    std::function<bool()> isCurrent;
    // The ad is over; `watched` is whether it completed (the launcher then catches touches).
    std::function<void(bool watched)> onAdFinished;
    // The player cancelled the rewarded-failure popup.
    std::function<void()> stopLoading;
  };

  // Starts the run; a rewarded wait runs as a routine of `host` (the launcher's main view).
  static std::shared_ptr<LaunchAdRun> Start(AdFormat format, Launcher launcher, Engine::Component& host);

  LaunchAdRun(AdFormat format, Launcher launcher);
  bool IsMusicPaused() const { return musicPaused_; }

 private:
  void Display();
  void OnInterstitialCompleted(AdDisplayResult result);
  void OnRewardedCompleted(AdDisplayResult result);
  void Finish(AdDisplayResult result);
  void PauseMusic();
  void ResumeMusic();
  bool IsCurrent() const { return !launcher_.isCurrent || launcher_.isCurrent(); }

  AdFormat format_;
  Launcher launcher_;
  bool musicPaused_ = false;
};

}  // namespace Velmo::Sparvo
