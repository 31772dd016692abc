#pragma once
// SparvoLauncherUtils: whether a launch is preceded by an ad and in which format, whether a
// launch button carries an ad icon, and the mode a creation reopens in.
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "game_screen/game_mode.h"
#include "services/ads/ad_types.h"

namespace Velmo::Sparvo {

class SparvoLauncherUtils {
 public:
  enum class LaunchType { Start = 0, Start_InFlow = 1, Restart = 2, Continue = 3 };

  // The placement of every launch ad.
  static constexpr const char* AdPlacement = "SparvoStart";

  // The player's first level never shows an ad; with number colouring on, no level launch of
  // the first session does (a free creation still does).
  static bool HasToShowAd(LaunchType type, GameMode mode, const Drawing* drawing);
  static AdFormat GetAdFormat(LaunchType type, GameMode mode);
  static bool HasToShowAdIcon(LaunchType type, GameMode mode, const Drawing* drawing);
  static GameMode GetImplicitGameMode(Creation& creation, bool isTutorial);
};

}  // namespace Velmo::Sparvo
