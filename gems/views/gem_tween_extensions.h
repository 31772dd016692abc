#pragma once
// Tweens of a gem, targeted at the gem and linked to its scene object (they die with it).
#include "engine/tween/tween.h"
#include "gems/views/gem.h"

namespace Velmo::Gems {

struct GemTweenExtensions {
  // From the gem's alpha to `alpha`.
  static Engine::Tween DOFade(Gem& gem, float alpha, float duration);
  // The gem's size goes (from, from) to (to, to), laid out at every step.
  static Engine::Tween DOSize(Gem& gem, float from, float to, float time);
};

}  // namespace Velmo::Gems
