/*
 * Animates one anchored coordinate of a rectangle while leaving the other to whoever else sets it.
 * The overloads without a start value read it from the rectangle and call the full ones.
 */
#include "foundation/util/utility_tween_extensions.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweening.h"

namespace Velmo::Utility {

Engine::Tween UtilityTweenExtensions::DOAnchoredPositionX(Engine::UI::RectTransform& rt, float to, float time) {
  // The start is read now, not at the tween's first step, so a move made in between is not taken
  // into account.
  return DOAnchoredPositionX(rt, rt.AnchoredPosition().x, to, time);
}

Engine::Tween UtilityTweenExtensions::DOAnchoredPositionX(Engine::UI::RectTransform& rt, float from, float to,
                                                          float time) {
  // The step holds a Ref rather than the reference, so it can tell when the rectangle is gone.
  Engine::Ref<Engine::UI::RectTransform> rect(&rt);
  return Engine::Tweening::Float(from, to, time,
                                 [rect](float x) {
                                   // Reads y afresh at each step; a y captured at the start would
                                   // undo a DOAnchoredPositionY running at the same time.
                                   if (auto* r = rect.Get()) r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                                 })
      .SetTarget(rt)
      .SetLink(rt.GetGameObject());
}

Engine::Tween UtilityTweenExtensions::DOAnchoredPositionY(Engine::UI::RectTransform& rt, float to, float time) {
  return DOAnchoredPositionY(rt, rt.AnchoredPosition().y, to, time);
}

Engine::Tween UtilityTweenExtensions::DOAnchoredPositionY(Engine::UI::RectTransform& rt, float from, float to,
                                                          float time) {
  Engine::Ref<Engine::UI::RectTransform> rect(&rt);
  return Engine::Tweening::Float(from, to, time,
                                 [rect](float y) {
                                   // The mirror case: x is read afresh, so both tweens can share
                                   // one rectangle.
                                   if (auto* r = rect.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                                 })
      .SetTarget(rt)
      .SetLink(rt.GetGameObject());
}

}  // namespace Velmo::Utility
