#pragma once
// Tweens of UI elements: anchored position and size of a rect transform, the alpha of a
// canvas group, the colour and alpha of a graphic (image or label). Each has the element as
// its target; as with the transform shortcuts, a destroyed element kills its tween.
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

Tween DOAnchorPos(UI::RectTransform& rect, Vector2 to, float duration);
Tween DOAnchorPosX(UI::RectTransform& rect, float to, float duration);
Tween DOAnchorPosY(UI::RectTransform& rect, float to, float duration);
Tween DOSizeDelta(UI::RectTransform& rect, Vector2 to, float duration);
// Alpha clamped to 0..1 at every step, as the group itself does.
Tween DOFade(UI::CanvasGroup& group, float to, float duration);
Tween DOColor(UI::Graphic& graphic, Color to, float duration);
// Only the alpha changes; red, green and blue keep their values of the moment.
Tween DOFade(UI::Graphic& graphic, float to, float duration);

}  // namespace Engine
