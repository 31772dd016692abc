#pragma once
// GameRemoteConfig: the game's remote-configurable flags with their built-in defaults. While
// enabled, the component applies every update of the analytics SDK's remote values; Origin
// turns Remote with the first applied update. The hint configuration ("sparvo_hint") applies
// only to players whose first session started after its "since"; this edition then forces the
// number-colouring mode on. While the component lives, the stored preferences and the data
// layer read their remote defaults here. Values belong to the running application (each launch starts from
// the defaults). Main thread.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Velmo::Sparvo {

class GameRemoteConfig : public Engine::Component {
 public:
  enum class RemoteConfigOrigin { Local = 0, Remote = 1 };

  static RemoteConfigOrigin Origin();
  static void SetOrigin(RemoteConfigOrigin origin);
  static const std::string& DefaultTheme();
  static void SetDefaultTheme(std::string theme);
  static bool StoriesBannerEnabled();
  static void SetStoriesBannerEnabled(bool value);
  static bool VelmoConnectEnabled();
  static void SetVelmoConnectEnabled(bool value);
  static bool RewardedAdStartOverContinueEnabled();
  static void SetRewardedAdStartOverContinueEnabled(bool value);
  static bool PersonalizedOnboardingEnabled();
  static void SetPersonalizedOnboardingEnabled(bool value);
  static bool RewardedAdFlowEnabled();
  static void SetRewardedAdFlowEnabled(bool value);
  static bool StartAdPopup();
  static void SetStartAdPopup(bool value);
  static bool NumberColoringModeEnabled();
  static void SetNumberColoringModeEnabled(bool value);
  static int HintVersion();
  static void SetHintVersion(int value);
  static int HintFreeStackCount();
  static void SetHintFreeStackCount(int value);
  static bool IsRewardedOptionalOnStartSparvo();
  static void SetIsRewardedOptionalOnStartSparvo(bool value);

  // The SDK's remote values, applied when it reports them ready.
  void OnRemoteConfigsUpdated();
  static void ParseSparvoHint(const std::string& hintJson);
  static void DebugMenuPageUpdateRemoteConfig() {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Engine::Event<>::Token token_ = 0;
};

}  // namespace Velmo::Sparvo
