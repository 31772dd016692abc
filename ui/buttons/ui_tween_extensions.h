#pragma once
// UITweenExtensions: tweens of a styled button's gradient colours and of a rect frame's
// height. Each has the given object as its target and dies with its scene object; they ease
// with the tween library's default ease.
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI {

class VelmoButton;

class UITweenExtensions {
 public:
  // From the oblong's current colour (or the given one) to `to`: a blend at every step, the
  // step's value clamped to 0..1.
  static Engine::Tween DOTopColor(VelmoButton& button, Engine::Color to, float time);
  static Engine::Tween DOTopColor(VelmoButton& button, Engine::Color from, Engine::Color to, float time);
  static Engine::Tween DOBottomColor(VelmoButton& button, Engine::Color to, float time);
  static Engine::Tween DOBottomColor(VelmoButton& button, Engine::Color from, Engine::Color to, float time);
  // The height with the rect's current anchors.
  static Engine::Tween DOHeight(RectFrame& rectFrame, float to, float time);
  static Engine::Tween DOHeight(RectFrame& rectFrame, float from, float to, float time);
};

}  // namespace Velmo::UI
