#pragma once
// CalloutSettings: the tuning of a callout (an editor-authored asset): its life time, lift and
// mass, its spring's length, its appearance, and whether it stays forever and counts in the
// manager's queue.
#include <optional>
#include <string_view>

#include "engine/io/editor_asset.h"

namespace Velmo::Components {

class CalloutSettings : public Engine::EditorAsset {
 public:
  enum class AnimationType { Fade = 0, Scaling = 1 };

  float MaxLifeTime = 3;
  float BaseUpSpeed = 20;
  float BalloonMass = 0.1f;
  float UpSpeedQuickReleaseMultiplier = 2;
  float SpringLenght = 20;
  AnimationType Animation = AnimationType::Fade;
  float ApparitionDuration = 0.3f;
  bool IsPersistent = false;
  bool IsInQueue = true;

  CalloutSettings() = default;
  // A copy of every value of another settings object.
  explicit CalloutSettings(const CalloutSettings& other) = default;

  void Read(const Engine::AssetReader& r) override;
  static std::optional<AnimationType> TryParseAnimationType(std::string_view name);
};

}  // namespace Velmo::Components
