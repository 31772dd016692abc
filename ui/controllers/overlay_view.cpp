/*
 * Sorts, tints and fades an overlay through its image and canvas, either of which may be unset.
 * Without an image a fade still returns a sequence, just one with no fade in it, so callers can
 * use the result either way.
 */
#include "ui/controllers/overlay_view.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"

namespace Velmo::UI {

void OverlayView::SetSorting(int layerId, int order) {
  if (!canvas) return;
  canvas->SetSortingLayerID(layerId);
  canvas->SetSortingOrder(order);
}

Engine::Sequence OverlayView::Fade(float to, float duration) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(kFadeTweenId).SetLink(GetGameObject());
  if (image) sequence.Append(Engine::DOFade(*image, to, duration / 2));
  return sequence;
}

void OverlayView::SetBackgroundColor(Engine::Color color) {
  if (!image) return;
  // Fades own the alpha; keeping it lets the tint change without making the overlay jump in
  // opacity.
  color.a = image->Color().a;
  image->SetColor(color);
}

}  // namespace Velmo::UI
