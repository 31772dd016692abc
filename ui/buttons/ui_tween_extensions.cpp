/*
 * Turns a float tween into writes on a button's gradient colours or a rect frame's height. The
 * overloads without a start value read the current one and pass it to the full overload, and the
 * colour tweens then share ColorTween, differing only in the setter they hand it.
 */
#include "ui/buttons/ui_tween_extensions.h"

#include "engine/tween/tweening.h"
#include "ui/buttons/velmo_button.h"

namespace Velmo::UI {

namespace {

// A blend of the button's colour from `from` to `to`, written through the setter.
template <class Setter>
Engine::Tween ColorTween(VelmoButton& button, Engine::Color from, Engine::Color to, float time, Setter set) {
  // The tween can outlive this call, so the step holds a Ref and tests it before each write
  // instead of keeping the `button` reference.
  Engine::Ref<VelmoButton> target = &button;
  return Engine::Tweening::Float(0, 1, time,
                                 [target, from, to, set](float value) {
                                   if (target) set(*target, Engine::Color::Lerp(from, to, value));
                                 })
      .SetTarget(button)
      .SetLink(button);
}

}  // namespace

Engine::Tween UITweenExtensions::DOTopColor(VelmoButton& button, Engine::Color to, float time) {
  // The start colour is read now, when the tween is made, so a later change of the button's colour
  // does not move the start.
  return DOTopColor(button, button.TopColor(), to, time);
}

Engine::Tween UITweenExtensions::DOTopColor(VelmoButton& button, Engine::Color from, Engine::Color to, float time) {
  return ColorTween(button, from, to, time, [](VelmoButton& b, Engine::Color c) { b.SetTopColor(c); });
}

Engine::Tween UITweenExtensions::DOBottomColor(VelmoButton& button, Engine::Color to, float time) {
  return DOBottomColor(button, button.BottomColor(), to, time);
}

Engine::Tween UITweenExtensions::DOBottomColor(VelmoButton& button, Engine::Color from, Engine::Color to,
                                               float time) {
  return ColorTween(button, from, to, time, [](VelmoButton& b, Engine::Color c) { b.SetBottomColor(c); });
}

Engine::Tween UITweenExtensions::DOHeight(RectFrame& rectFrame, float to, float time) {
  return DOHeight(rectFrame, rectFrame.Size().y, to, time);
}

Engine::Tween UITweenExtensions::DOHeight(RectFrame& rectFrame, float from, float to, float time) {
  Engine::Ref<RectFrame> target = &rectFrame;
  // The tweened number is the height itself, so unlike the colour blends no step clamps it.
  return Engine::Tweening::Float(from, to, time,
                                 [target](float height) {
                                   if (target) target->SetSizeWithCurrentAnchors(RectFrame::Axis::Vertical, height);
                                 })
      .SetTarget(rectFrame)
      .SetLink(rectFrame);
}

}  // namespace Velmo::UI
