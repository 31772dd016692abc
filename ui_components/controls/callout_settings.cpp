/*
 * Loads a callout's tuning from an asset, each value under its field's own name, and turns
 * animation names into enum values.
 */
#include "ui_components/controls/callout_settings.h"

namespace Velmo::Components {

void CalloutSettings::Read(const Engine::AssetReader& r) {
  r.Get("MaxLifeTime", MaxLifeTime);
  r.Get("BaseUpSpeed", BaseUpSpeed);
  r.Get("BalloonMass", BalloonMass);
  r.Get("UpSpeedQuickReleaseMultiplier", UpSpeedQuickReleaseMultiplier);
  // Assets must spell the key exactly like this, as the field does.
  r.Get("SpringLenght", SpringLenght);
  r.GetEnum("Animation", Animation, TryParseAnimationType);
  r.Get("ApparitionDuration", ApparitionDuration);
  r.Get("IsPersistent", IsPersistent);
  r.Get("IsInQueue", IsInQueue);
  r.RejectUnread();
}

std::optional<CalloutSettings::AnimationType> CalloutSettings::TryParseAnimationType(std::string_view name) {
  if (name == "Fade") return AnimationType::Fade;
  if (name == "Scaling") return AnimationType::Scaling;
  // The match is exact, case included: "fade" gives no value.
  return std::nullopt;
}

}  // namespace Velmo::Components
