#pragma once
// AdController: the interstitial cool-down that the remote configuration sets. The ad display
// itself is built with the ad mediation.
#include <optional>

namespace Velmo::Sparvo {

class AdController {
 public:
  static constexpr float DefaultInterstialCooldown = 150;

  // Seconds between two interstitials; 150 until the remote configuration sets it.
  static float InterstialCooldown();
  // A missing value changes nothing; a negative or non-finite one is logged and skipped.
  static void SetInterstialCooldownFromRC(std::optional<float> seconds);
};

}  // namespace Velmo::Sparvo
