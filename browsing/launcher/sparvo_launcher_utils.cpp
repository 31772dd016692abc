/*
 * Works out the ads around a launch from the remote config, the session count and the player's
 * level records, read afresh on every call. The mode is tested first, then the launch type, and
 * cases not settled by then end in the session rule. HasToShowAdIcon is built on the other two
 * answers, so a change to either moves the icon as well.
 */
#include "browsing/launcher/sparvo_launcher_utils.h"

#include "data/databases/sparvo_db.h"
#include "services/aws/aws_manager.h"
#include "services/remote_config/game_remote_config.h"

namespace Velmo::Sparvo {

namespace {

int TotalSessions() {
  const auto* aws = Velmo::Analytics::AWSManager::Instance();
  return aws && aws->awsUserData ? aws->awsUserData->NumTotalSession : 0;
}

// Missing user data counts as 0 sessions, so with number colouring on it blocks the ad just as a
// count of 1 does; 2 lets it through.
bool AfterTheGateRules() { return !GameRemoteConfig::NumberColoringModeEnabled() || TotalSessions() > 1; }

}  // namespace

bool SparvoLauncherUtils::HasToShowAd(LaunchType type, GameMode mode, const Drawing* /*drawing*/) {
  if (mode == GameMode::Free) return true;
  if (mode == GameMode::Visualize || mode == GameMode::Tutorial) return false;
  switch (type) {
    case LaunchType::Restart:
    case LaunchType::Continue:
      if (!GameRemoteConfig::NumberColoringModeEnabled()) return GameRemoteConfig::RewardedAdStartOverContinueEnabled();
      break;
    case LaunchType::Start_InFlow:
      if (!GameRemoteConfig::RewardedAdFlowEnabled()) return false;
      break;
    case LaunchType::Start:
      if (SparvoDB::GetNumberOfByNumbersCompletedOrInProgressExcludingTutorial(false) == 0) return false;
      break;
  }
  return AfterTheGateRules();
}

AdFormat SparvoLauncherUtils::GetAdFormat(LaunchType, GameMode) {
  return GameRemoteConfig::NumberColoringModeEnabled() && GameRemoteConfig::HintVersion() == 1 ? AdFormat::Interstitial
                                                                                              : AdFormat::Rewarded;
}

bool SparvoLauncherUtils::HasToShowAdIcon(LaunchType type, GameMode mode, const Drawing* drawing) {
  return GetAdFormat(type, mode) == AdFormat::Rewarded && HasToShowAd(type, mode, drawing);
}

GameMode SparvoLauncherUtils::GetImplicitGameMode(Creation& creation, bool isTutorial) {
  if (!creation.ByNumbers()) return GameMode::Free;
  // Completion is tested before the tutorial flag, so a finished tutorial level gives Visualize.
  if (creation.IsCompleted()) return GameMode::Visualize;
  if (isTutorial) return GameMode::Tutorial;
  return creation.Drawing()->IsNumberColoringMode() ? GameMode::NumberColoring : GameMode::ByNumbers;
}

}  // namespace Velmo::Sparvo
