/*
 * Implements the concrete tweens on top of VelmoTween's stepping. Each Create hands its arguments
 * to Construct, which builds the tween and puts it into the slot; the constructor records the
 * start value, and Run later blends from it to the target. Tweens on an object look it up through
 * their reference on every Run and skip the write when it is gone. The wait and the float tweens
 * hold no object: one only lets time pass, the other reports to a callback.
 */
#include "ui/tween/velmo_tweens.h"

#include <utility>

namespace Velmo::UI {

VelmoTween_AnimCanvasGroup::VelmoTween_AnimCanvasGroup(Engine::UI::CanvasGroup& canvasGroup, float duration,
                                                       OnComplete onComplete, VelmoEases::Ease ease)
    : VelmoTween(duration, std::move(onComplete), ease), _canvasGroup(canvasGroup) {}

// StopAndClear calls this last, after the final Run and the completion callback. Dropping the
// reference any earlier would make that final Run skip its write, and the target alpha would not
// be set.
void VelmoTween_AnimCanvasGroup::Clear() { _canvasGroup.Reset(); }

// Construct finishes the new tween before it replaces the slot's content. A fade started over a
// running one therefore begins at the alpha the old fade had reached, without a jump. The returned
// reference doesn't own the tween, so it must not be used after the tween has ended or been
// replaced.
VelmoTween_AnimFadeCanvasGroup& VelmoTween_AnimFadeCanvasGroup::Create(VelmoTweenSlot& slot, float targetAlpha,
                                                                       Engine::UI::CanvasGroup& canvasGroup,
                                                                       float duration, OnComplete onComplete,
                                                                       VelmoEases::Ease ease) {
  return Construct<VelmoTween_AnimFadeCanvasGroup>(slot, targetAlpha, canvasGroup, duration, std::move(onComplete),
                                                   ease);
}

// The starting alpha is read once, here. If other code changes the group's alpha during the fade,
// the next Run overwrites it with a value computed from this start.
VelmoTween_AnimFadeCanvasGroup::VelmoTween_AnimFadeCanvasGroup(ConstructionKey, float targetAlpha,
                                                               Engine::UI::CanvasGroup& canvasGroup, float duration,
                                                               OnComplete onComplete, VelmoEases::Ease ease)
    : VelmoTween_AnimCanvasGroup(canvasGroup, duration, std::move(onComplete), ease),
      _startingAlpha(canvasGroup.Alpha()),
      _targetAlpha(targetAlpha) {}

// From 0.2 to 1.0, a position of 0.5 gives 0.2 + 0.5 * 0.8 = 0.6. A position of 1.1 from an
// overshooting curve is clamped to 1 and gives 1.0, so the alpha stays between its two ends.
void VelmoTween_AnimFadeCanvasGroup::Run(float animPos01) {
  if (Engine::UI::CanvasGroup* group = _canvasGroup.Get())
    group->SetAlpha(_startingAlpha + Engine::Mathf::Clamp01(animPos01) * (_targetAlpha - _startingAlpha));
}

VelmoTween_AnimImage::VelmoTween_AnimImage(Engine::UI::Image& image, float duration, OnComplete onComplete,
                                           VelmoEases::Ease ease)
    : VelmoTween(duration, std::move(onComplete), ease), _image(image) {}

void VelmoTween_AnimImage::Clear() { _image.Reset(); }

VelmoTween_AnimImageColor& VelmoTween_AnimImageColor::Create(VelmoTweenSlot& slot, Engine::Color targetColor,
                                                             Engine::UI::Image& image, float duration,
                                                             OnComplete onComplete, VelmoEases::Ease ease) {
  return Construct<VelmoTween_AnimImageColor>(slot, targetColor, image, duration, std::move(onComplete), ease);
}

// The base takes the image reference and the timing; the colour is read from the image at this
// moment and, like the target, stays fixed for the whole tween.
VelmoTween_AnimImageColor::VelmoTween_AnimImageColor(ConstructionKey, Engine::Color targetColor,
                                                     Engine::UI::Image& image, float duration, OnComplete onComplete,
                                                     VelmoEases::Ease ease)
    : VelmoTween_AnimImage(image, duration, std::move(onComplete), ease),
      _startingColor(image.Color()),
      _targetColor(targetColor) {}

void VelmoTween_AnimImageColor::Run(float animPos01) {
  // Weighted so that the blend gives the start and target colours exactly at 0 and 1.
  const float t = Engine::Mathf::Clamp01(animPos01);
  // All channels, alpha included, share the one weight. A channel going from 1 to 0 stands at 1 *
  // 0.75 + 0 * 0.25 = 0.75 when t is 0.25.
  if (Engine::UI::Image* image = _image.Get()) image->SetColor(_startingColor * (1 - t) + _targetColor * t);
}

VelmoTween_AnimRt::VelmoTween_AnimRt(Engine::UI::RectTransform& rt, float duration, OnComplete onComplete,
                                     VelmoEases::Ease ease)
    : VelmoTween(duration, std::move(onComplete), ease), _rt(rt) {}

void VelmoTween_AnimRt::Clear() { _rt.Reset(); }

VelmoTween_AnimRtScale& VelmoTween_AnimRtScale::Create(VelmoTweenSlot& slot, Engine::UI::RectTransform& rt,
                                                       Engine::Vector3 targetScale, float duration,
                                                       OnComplete onComplete, VelmoEases::Ease ease) {
  return Construct<VelmoTween_AnimRtScale>(slot, rt, targetScale, duration, std::move(onComplete), ease);
}

VelmoTween_AnimRtScale::VelmoTween_AnimRtScale(ConstructionKey, Engine::UI::RectTransform& rt,
                                               Engine::Vector3 targetScale, float duration, OnComplete onComplete,
                                               VelmoEases::Ease ease)
    : VelmoTween_AnimRt(rt, duration, std::move(onComplete), ease),
      _startingScale(rt.LocalScale()),
      _targetScale(targetScale) {}

void VelmoTween_AnimRtScale::Run(float animPos01) {
  if (Engine::UI::RectTransform* rt = _rt.Get())
    rt->SetLocalScale(_startingScale + (_targetScale - _startingScale) * animPos01);
}

// The ease has no effect on the wait: Update still evaluates the curve, but Run ignores the
// result, and the end depends on elapsed time alone.
VelmoTween_Wait_UnscaledDeltaTime& VelmoTween_Wait_UnscaledDeltaTime::Create(VelmoTweenSlot& slot, float duration,
                                                                             OnComplete onComplete,
                                                                             VelmoEases::Ease ease) {
  return Construct<VelmoTween_Wait_UnscaledDeltaTime>(slot, duration, std::move(onComplete), ease);
}

VelmoTween_Wait_UnscaledDeltaTime::VelmoTween_Wait_UnscaledDeltaTime(ConstructionKey, float duration,
                                                                     OnComplete onComplete, VelmoEases::Ease ease)
    : VelmoTween(duration, std::move(onComplete), ease) {}

VelmoTween_AnimFloat& VelmoTween_AnimFloat::Create(VelmoTweenSlot& slot, float duration, OnUpdate onUpdate,
                                                   OnComplete onComplete, VelmoEases::Ease ease) {
  return Construct<VelmoTween_AnimFloat>(slot, duration, std::move(onUpdate), std::move(onComplete), ease);
}

VelmoTween_AnimFloat::VelmoTween_AnimFloat(ConstructionKey, float duration, OnUpdate onUpdate,
                                           OnComplete onComplete, VelmoEases::Ease ease)
    : VelmoTween(duration, std::move(onComplete), ease), _onUpdate(std::move(onUpdate)) {}

void VelmoTween_AnimFloat::Run(float animPos01) {
  // An empty callback is allowed, while calling an empty std::function would throw. If the
  // callback kills its own tween with complete set, StopAndClear calls it again with 1 before the
  // first call has returned. The slot is already empty by then, so a further kill from inside does
  // nothing.
  if (_onUpdate) _onUpdate(animPos01);
}

VelmoTween_AnimFloat_UnscaledDeltaTime& VelmoTween_AnimFloat_UnscaledDeltaTime::Create(VelmoTweenSlot& slot,
                                                                                       float duration,
                                                                                       OnUpdate onUpdate,
                                                                                       OnComplete onComplete,
                                                                                       VelmoEases::Ease ease) {
  return Construct<VelmoTween_AnimFloat_UnscaledDeltaTime>(slot, duration, std::move(onUpdate),
                                                           std::move(onComplete), ease);
}

// The key has a name here because the base constructor demands one as well. The other tweens leave
// theirs unnamed, since their bases take none.
VelmoTween_AnimFloat_UnscaledDeltaTime::VelmoTween_AnimFloat_UnscaledDeltaTime(ConstructionKey key, float duration,
                                                                               OnUpdate onUpdate,
                                                                               OnComplete onComplete,
                                                                               VelmoEases::Ease ease)
    : VelmoTween_AnimFloat(key, duration, std::move(onUpdate), std::move(onComplete), ease) {}

}  // namespace Velmo::UI
