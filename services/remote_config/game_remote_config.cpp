/*
 * Holds the game's feature flags and overwrites them with remote values. The flags live in an
 * application service with local defaults; static getters and setters reach them, and Awake hands
 * some of them to the data and preference layers. Between OnEnable and OnDisable the component
 * listens to the analytics SDK, and each update runs OnRemoteConfigsUpdated, which applies the
 * values key by key. The hint setting is a JSON text of its own, read by ParseSparvoHint, which
 * also needs the user record of AWSManager.
 */
#include "services/remote_config/game_remote_config.h"

#include "data/data_sources.h"
#include "engine/core/application.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/sdk/analytics_sdk.h"
#include "foundation/config/remote_config_helper.h"
#include "foundation/prefs/prefs_sources.h"
#include "services/ads/ad_controller.h"
#include "services/aws/aws_manager.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Sdk::AnalyticsSdk;
using Origin = GameRemoteConfig::RemoteConfigOrigin;

// These defaults hold until a remote update arrives. The setters save nothing, so each new
// application starts from them again.
struct Flags final : Engine::Service {
  Origin origin = Origin::Local;
  std::string defaultTheme = "Default";
  bool storiesBanner = false;
  bool velmoConnect = true;
  bool restartContinueAd = false;
  bool personalizedOnboarding = false;
  bool rewardedAdFlow = false;
  bool startAdPopup = false;
  bool numberColoring = true;
  int hintVersion = 1;
  int hintFreeStack = 3;
  bool rewardedOptionalOnStart = false;
};

Flags& F() { return Engine::Application::Current().GetService<Flags>(); }

// What the stored preferences read as the free hints of a new player.
struct HintStack final : IHintStackConfig {
  // The preferences may ask while no application exists, and the flags cannot be reached then, so
  // the constant default answers.
  int HintFreeStackCount() const override {
    return Engine::Application::HasCurrent() ? GameRemoteConfig::HintFreeStackCount()
                                             : PrefsSources::kDefaultHintFreeStackCount;
  }
} hintStack;

// A negative hint count would leave a new player owing hints.
void SetFreeStack(int value) {
  // The negative value is logged and skipped, and the count set before stays in force.
  if (value < 0) {
    Engine::Debug::LogError("ParseSparvoHint: ignored the negative free_stack " + std::to_string(value) + ".");
    return;
  }
  GameRemoteConfig::SetHintFreeStackCount(value);
}

}  // namespace

Origin GameRemoteConfig::Origin() { return F().origin; }
void GameRemoteConfig::SetOrigin(RemoteConfigOrigin origin) { F().origin = origin; }
const std::string& GameRemoteConfig::DefaultTheme() { return F().defaultTheme; }
void GameRemoteConfig::SetDefaultTheme(std::string theme) { F().defaultTheme = std::move(theme); }
bool GameRemoteConfig::StoriesBannerEnabled() { return F().storiesBanner; }
void GameRemoteConfig::SetStoriesBannerEnabled(bool value) { F().storiesBanner = value; }
bool GameRemoteConfig::VelmoConnectEnabled() { return F().velmoConnect; }
void GameRemoteConfig::SetVelmoConnectEnabled(bool value) { F().velmoConnect = value; }
bool GameRemoteConfig::RewardedAdStartOverContinueEnabled() { return F().restartContinueAd; }
void GameRemoteConfig::SetRewardedAdStartOverContinueEnabled(bool value) { F().restartContinueAd = value; }
bool GameRemoteConfig::PersonalizedOnboardingEnabled() { return F().personalizedOnboarding; }
void GameRemoteConfig::SetPersonalizedOnboardingEnabled(bool value) { F().personalizedOnboarding = value; }
bool GameRemoteConfig::RewardedAdFlowEnabled() { return F().rewardedAdFlow; }
void GameRemoteConfig::SetRewardedAdFlowEnabled(bool value) { F().rewardedAdFlow = value; }
bool GameRemoteConfig::StartAdPopup() { return F().startAdPopup; }
void GameRemoteConfig::SetStartAdPopup(bool value) { F().startAdPopup = value; }
bool GameRemoteConfig::NumberColoringModeEnabled() { return F().numberColoring; }
void GameRemoteConfig::SetNumberColoringModeEnabled(bool value) { F().numberColoring = value; }
int GameRemoteConfig::HintVersion() { return F().hintVersion; }
void GameRemoteConfig::SetHintVersion(int value) { F().hintVersion = value; }
int GameRemoteConfig::HintFreeStackCount() { return F().hintFreeStack; }
void GameRemoteConfig::SetHintFreeStackCount(int value) { F().hintFreeStack = value; }
bool GameRemoteConfig::IsRewardedOptionalOnStartSparvo() { return F().rewardedOptionalOnStart; }
void GameRemoteConfig::SetIsRewardedOptionalOnStartSparvo(bool value) { F().rewardedOptionalOnStart = value; }

void GameRemoteConfig::Awake() {
  // hintStack is a global of this file, so the pointer stays valid for as long as it is
  // registered.
  PrefsSources::SetHintStackConfig(&hintStack);
  // Each of these callbacks reads its flag when called, so a later remote update shows without
  // registering again.
  DataSources::numberColoringModeEnabled = [] { return NumberColoringModeEnabled(); };
  DataSources::storiesBannerEnabled = [] { return StoriesBannerEnabled(); };
  DataSources::personalizedOnboardingEnabled = [] { return PersonalizedOnboardingEnabled(); };
}

void GameRemoteConfig::OnDestroy() {
  // Undoes Awake, so that neither layer keeps calling into the flags after the component is gone.
  PrefsSources::SetHintStackConfig(nullptr);
  DataSources::numberColoringModeEnabled = nullptr;
  DataSources::storiesBannerEnabled = nullptr;
  DataSources::personalizedOnboardingEnabled = nullptr;
}

void GameRemoteConfig::OnEnable() {
  // The Ref lets the handler do nothing if the component is destroyed while still subscribed.
  Engine::Ref<GameRemoteConfig> self(this);
  token_ = AnalyticsSdk::OnRemoteConfigsUpdated().Subscribe([self] {
    if (GameRemoteConfig* config = self.Get()) config->OnRemoteConfigsUpdated();
  });
}

void GameRemoteConfig::OnDisable() {
  AnalyticsSdk::OnRemoteConfigsUpdated().Unsubscribe(token_);
  token_ = 0;
}

void GameRemoteConfig::OnRemoteConfigsUpdated() {
  // An update that comes before the values are ready changes nothing, not even the origin.
  if (!AnalyticsSdk::IsRemoteConfigsReady()) return;
  Engine::Json::Value values;
  try {
    values = Engine::Json::Parse(AnalyticsSdk::GetRemoteConfigsContentAsString());
  } catch (const Engine::JsonError& e) {
    Engine::Debug::LogError(std::string("[GameRemoteConfig] The remote values are not JSON: ") + e.what());
    // The flags and the origin keep what they had.
    return;
  }
  // Applied before sparvo_hint, which may carry an inter_cooldown of its own; for the players it
  // matches, that later call follows this one.
  RemoteConfigHelper::ApplyTo<float>(values, "inter_cooldown", [](float v) { AdController::SetInterstialCooldownFromRC(v); });
  // The value is a text that itself holds JSON, so it is parsed a second time in ParseSparvoHint.
  RemoteConfigHelper::ApplyTo<std::string>(values, "sparvo_hint", [](std::string v) { ParseSparvoHint(v); });
  RemoteConfigHelper::ApplyTo<std::string>(values, "dark_mode", [](std::string v) { SetDefaultTheme(std::move(v)); });
  RemoteConfigHelper::ApplyTo<bool>(values, "stories_banner", SetStoriesBannerEnabled);
  RemoteConfigHelper::ApplyTo<bool>(values, "velmo_connect", SetVelmoConnectEnabled);
  RemoteConfigHelper::ApplyTo<bool>(values, "restart_ctn_ad", SetRewardedAdStartOverContinueEnabled);
  RemoteConfigHelper::ApplyTo<bool>(values, "ftue_ad_flow", SetRewardedAdFlowEnabled);
  RemoteConfigHelper::ApplyTo<bool>(values, "category_ftue", SetPersonalizedOnboardingEnabled);
  RemoteConfigHelper::ApplyTo<bool>(values, "start_ad_popup", SetStartAdPopup);
  RemoteConfigHelper::ApplyTo<bool>(values, "opt_reward_start", SetIsRewardedOptionalOnStartSparvo);
  // Comes last, so Remote is reported only after the values have been applied.
  SetOrigin(RemoteConfigOrigin::Remote);
}

void GameRemoteConfig::ParseSparvoHint(const std::string& hintJson) {
  using Engine::Json::Optional;
  // Stays empty when the parse fails; the block below is then skipped, but the final step of the
  // method still runs.
  std::optional<Engine::Json::Value> hint;
  try {
    hint = Engine::Json::Parse(hintJson);
  } catch (const Engine::JsonError& e) {
    Engine::Debug::LogError("ParseSparvoHint: JSON parsing failed. Input: " + hintJson + ", Error: " + e.what());
  }
  if (hint) {
    try {
      if (!hint->is_object()) throw Engine::JsonError("The hint configuration is not a JSON object.");
      // All fields are read before a setter runs, so an exception while reading leaves the hint
      // version, the free hints and the cooldown as they were.
      const bool enabled = Optional<bool>(*hint, "enabled").value_or(false);
      const std::optional<float> cooldown = Optional<float>(*hint, "inter_cooldown");
      const std::optional<int64_t> since = Optional<int64_t>(*hint, "since");
      // The fallbacks, 1 here and 3 for free_stack, equal the local defaults in Flags.
      const int version = Optional<int32_t>(*hint, "version").value_or(1);
      const int freeStack = Optional<int32_t>(*hint, "free_stack").value_or(3);

      Velmo::Analytics::AWSManager* aws = Velmo::Analytics::AWSManager::Instance();
      // Without the user record the first session is unknown, so no player can be matched. This
      // return also skips the final step that turns number colouring on.
      if (!aws || !aws->awsUserData) {
        Engine::Debug::LogError("ParseSparvoHint: AWSManager.Instance or awsUserData is null.");
        return;
      }
      const int64_t firstSession = aws->awsUserData->FirstSessionStart;
      Engine::Debug::Log(Engine::DotNet::Format("DEBUG AWS: userFirstSession is {0}", firstSession));
      // Only players whose first session started after "since" get this configuration.
      if (since && *since < firstSession) {
        // The comparison is strict: with since at 1000, a first session at 1000 does not match and
        // one at 1001 does. Without since, nobody matches.
        SetNumberColoringModeEnabled(enabled);
        SetHintVersion(version);
        SetFreeStack(freeStack);
        AdController::SetInterstialCooldownFromRC(cooldown);
      }
    } catch (const std::exception& e) {
      // The error ends here and does not reach the caller, so the keys after sparvo_hint are still
      // applied.
      Engine::Debug::LogError(std::string("ParseSparvoHint: Unexpected error occurred. Error: ") + e.what());
    }
  }
  Engine::Debug::Log("CHINA scripting symbol is defined, we forced SparvoHint to TRUE");
  // Overrides the enabled value set above, and also runs after a failed parse, a caught error or a
  // player who did not match.
  SetNumberColoringModeEnabled(true);
}

}  // namespace Velmo::Sparvo
