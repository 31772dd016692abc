/*
 * Fills the appear and disappear settings of a parametrised controller from its asset, and turns
 * authored names of screen places into enum values. ReadParamController leaves RejectUnread to the
 * Read that calls it, so a derived type can still read its own fields in between.
 */
#include "ui/typed_views/param_controller.h"

#include <array>
#include <utility>

namespace Velmo::UI {

std::optional<UIAnimationPosition> TryParseUIAnimationPosition(std::string_view name) {
  using P = UIAnimationPosition;
  // Names match exactly, including case. Keep the size equal to the number of rows: a larger one
  // would add rows with an empty name, and an empty text would then match.
  static constexpr std::array<std::pair<std::string_view, P>, 13> kNames{{
      {"OffscreenTop", P::OffscreenTop},
      {"OffscreenBottom", P::OffscreenBottom},
      {"OffscreenRight", P::OffscreenRight},
      {"OffscreenLeft", P::OffscreenLeft},
      {"Bottom", P::Bottom},
      {"Top", P::Top},
      {"TopOfSafeArea", P::TopOfSafeArea},
      {"TopTier", P::TopTier},
      {"Right", P::Right},
      {"Left", P::Left},
      {"Middle", P::Middle},
      {"BottomOfSafeArea", P::BottomOfSafeArea},
      {"BottomTier", P::BottomTier},
  }};
  for (const auto& [text, value] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

void ParamController::ReadParamController(const Engine::AssetReader& r) {
  r.GetEnum("AppearFrom", AppearFrom, TryParseUIAnimationPosition);
  r.GetEnum("AppearTo", AppearTo, TryParseUIAnimationPosition);
  r.Get("AppearDuration", AppearDuration);
  r.GetEnum("AppearEase", AppearEase, Engine::TryParseEase);
  r.Get("AppearInFade", AppearInFade);
  r.Get("AppearSoundId", AppearSoundId);
  r.GetEnum("DisappearFrom", DisappearFrom, TryParseUIAnimationPosition);
  r.GetEnum("DisappearTo", DisappearTo, TryParseUIAnimationPosition);
  r.Get("DisappearDuration", DisappearDuration);
  r.GetEnum("DisappearEase", DisappearEase, Engine::TryParseEase);
  r.Get("DisappearInFade", DisappearInFade);
  r.Get("DisappearSoundId", DisappearSoundId);
}

}  // namespace Velmo::UI
