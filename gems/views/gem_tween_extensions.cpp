/*
 * Builds float tweens that write a gem's alpha or its square size at each step. The setters hold a
 * Ref and test it before writing, so a step that runs after the gem is gone does nothing.
 */
#include "gems/views/gem_tween_extensions.h"

#include "engine/tween/tweening.h"

namespace Velmo::Gems {

Engine::Tween GemTweenExtensions::DOFade(Gem& gem, float alpha, float duration) {
  Engine::Ref<Gem> target(gem);
  // The starting alpha is read once, here, not when the tween first steps.
  return Engine::Tweening::Float(gem.Alpha(), alpha, duration,
                                 [target](float value) {
                                   if (target) target->SetAlpha(value);
                                 })
      .SetTarget(&gem)
      .SetLink(gem.GetGameObject());
}

Engine::Tween GemTweenExtensions::DOSize(Gem& gem, float from, float to, float time) {
  Engine::Ref<Gem> target(gem);
  return Engine::Tweening::Float(from, to, time,
                                 [target](float value) {
                                   if (target) target->SetSize({value, value});
                                 })
      .SetTarget(&gem)
      .SetLink(gem.GetGameObject());
}

}  // namespace Velmo::Gems
