#pragma once
// The per-format code of CSJController: building each slot, loading, and showing with the
// listeners that report back to the controller's events delegate.
#include <string>

namespace Velmo::Sparvo {

class CSJController;

class CSJBannerHandler {
 public:
  // A 320 x 50 banner scaled to the screen's width, in scaled units; computed again at every load.
  static int Width();
  static int Height();
  static void ComputeSize();
  static void Load(CSJController& controller);
  static void Show(CSJController& controller);
};

class CSJInterstitialHandler {
 public:
  static void Load(CSJController& controller);
  static void Show(CSJController& controller);
};

class CSJRewardHandler {
 public:
  static inline const std::string RewardName = "银币";
  static void Load(CSJController& controller);
  static void Show(CSJController& controller);
};

}  // namespace Velmo::Sparvo
