#pragma once
// UtilityTweenExtensions: tweens of one anchored coordinate of a UI rectangle. Each has the
// rectangle as its target, dies with the rectangle's scene object and eases with the tween
// library's default.
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Velmo::Utility {

class UtilityTweenExtensions {
 public:
  // From the rectangle's current anchored x.
  static Engine::Tween DOAnchoredPositionX(Engine::UI::RectTransform& rt, float to, float time);
  static Engine::Tween DOAnchoredPositionX(Engine::UI::RectTransform& rt, float from, float to, float time);
  static Engine::Tween DOAnchoredPositionY(Engine::UI::RectTransform& rt, float to, float time);
  static Engine::Tween DOAnchoredPositionY(Engine::UI::RectTransform& rt, float from, float to, float time);
};

}  // namespace Velmo::Utility
