/*
 * Declares the tweens that owners start through the static Create functions. Those that animate an
 * object come in two layers: an abstract base that holds the object and releases it in Clear, and
 * a final class that holds the start and target values and applies them in Run. The wait and the
 * float tweens derive from VelmoTween more directly. The variants on unscaled time differ in the
 * clock they give to Update by overriding _deltaTime.
 */
#pragma once
// The frame tweens: canvas-group fade, image colour, rect scale, an unscaled wait and a float
// value with a per-frame callback. Start values are read from the object at creation. The
// fade and the colour clamp the eased position to 0..1; the scale and the float pass an
// overshoot on. A tween whose object was destroyed keeps running and touches nothing.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/tween/velmo_tween.h"

namespace Velmo::UI {

// Leaves Run undefined, so it can't be created itself. A further canvas-group tween only needs its
// own values, a Run and a Create.
class VelmoTween_AnimCanvasGroup : public VelmoTween {
 protected:
  VelmoTween_AnimCanvasGroup(Engine::UI::CanvasGroup& canvasGroup, float duration, OnComplete onComplete,
                             VelmoEases::Ease ease);
  void Clear() override;

  // Has to be fetched with Get() and checked on each use, since the group may be destroyed while
  // the tween runs.
  Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
};

class VelmoTween_AnimFadeCanvasGroup final : public VelmoTween_AnimCanvasGroup {
 public:
  static VelmoTween_AnimFadeCanvasGroup& Create(VelmoTweenSlot& slot, float targetAlpha,
                                                Engine::UI::CanvasGroup& canvasGroup, float duration,
                                                OnComplete onComplete, VelmoEases::Ease ease);
  // Public because std::make_shared has to reach it, yet closed to outside code: ConstructionKey
  // is a protected type of VelmoTween, and its explicit constructor rules out passing {} in its
  // place.
  VelmoTween_AnimFadeCanvasGroup(ConstructionKey, float targetAlpha, Engine::UI::CanvasGroup& canvasGroup,
                                 float duration, OnComplete onComplete, VelmoEases::Ease ease);

 protected:
  void Run(float animPos01) override;

  float _startingAlpha;
  float _targetAlpha;
};

class VelmoTween_AnimImage : public VelmoTween {
 protected:
  VelmoTween_AnimImage(Engine::UI::Image& image, float duration, OnComplete onComplete, VelmoEases::Ease ease);
  void Clear() override;

  Engine::Ref<Engine::UI::Image> _image;
};

class VelmoTween_AnimImageColor final : public VelmoTween_AnimImage {
 public:
  static VelmoTween_AnimImageColor& Create(VelmoTweenSlot& slot, Engine::Color targetColor,
                                           Engine::UI::Image& image, float duration, OnComplete onComplete,
                                           VelmoEases::Ease ease);
  VelmoTween_AnimImageColor(ConstructionKey, Engine::Color targetColor, Engine::UI::Image& image, float duration,
                            OnComplete onComplete, VelmoEases::Ease ease);

 protected:
  void Run(float animPos01) override;

  // Both ends are copies held by the tween, so the blend is always computed from them and not from
  // the image's current colour. Rounding therefore doesn't build up from frame to frame.
  Engine::Color _startingColor;
  Engine::Color _targetColor;
};

class VelmoTween_AnimRt : public VelmoTween {
 protected:
  VelmoTween_AnimRt(Engine::UI::RectTransform& rt, float duration, OnComplete onComplete, VelmoEases::Ease ease);
  void Clear() override;

  Engine::Ref<Engine::UI::RectTransform> _rt;
};

class VelmoTween_AnimRtScale final : public VelmoTween_AnimRt {
 public:
  static VelmoTween_AnimRtScale& Create(VelmoTweenSlot& slot, Engine::UI::RectTransform& rt,
                                        Engine::Vector3 targetScale, float duration, OnComplete onComplete,
                                        VelmoEases::Ease ease);
  VelmoTween_AnimRtScale(ConstructionKey, Engine::UI::RectTransform& rt, Engine::Vector3 targetScale,
                         float duration, OnComplete onComplete, VelmoEases::Ease ease);

 protected:
  void Run(float animPos01) override;

  Engine::Vector3 _startingScale;
  Engine::Vector3 _targetScale;
};

// A pure wait on real time.
class VelmoTween_Wait_UnscaledDeltaTime final : public VelmoTween {
 public:
  static VelmoTween_Wait_UnscaledDeltaTime& Create(VelmoTweenSlot& slot, float duration, OnComplete onComplete,
                                                   VelmoEases::Ease ease);
  VelmoTween_Wait_UnscaledDeltaTime(ConstructionKey, float duration, OnComplete onComplete, VelmoEases::Ease ease);

 protected:
  // Keeps the wait independent of the time scale. Each frame counts for at most 0.1 s, so a single
  // stall of 0.5 s advances the wait by 0.1 s and the wait then lasts longer on the clock.
  float _deltaTime() const override { return UnscaledCappedDeltaTime(); }
  // There is nothing to move; the owner learns of the end through onComplete.
  void Run(float) override {}
};

// Calls onUpdate with the eased position every frame before the end, and with 1 at the end.
class VelmoTween_AnimFloat : public VelmoTween {
 public:
  using OnUpdate = std::function<void(float value)>;

  static VelmoTween_AnimFloat& Create(VelmoTweenSlot& slot, float duration, OnUpdate onUpdate,
                                      OnComplete onComplete, VelmoEases::Ease ease);
  VelmoTween_AnimFloat(ConstructionKey, float duration, OnUpdate onUpdate, OnComplete onComplete,
                       VelmoEases::Ease ease);

 protected:
  void Run(float animPos01) override;

  // Clear isn't overridden for this tween, so whatever the function has captured is held until the
  // tween itself is destroyed.
  OnUpdate _onUpdate;
};

// Inherits Run and the callback from the float tween and changes only the clock. It needs its own
// Create because the inherited one would construct the tween on scaled time.
class VelmoTween_AnimFloat_UnscaledDeltaTime final : public VelmoTween_AnimFloat {
 public:
  static VelmoTween_AnimFloat_UnscaledDeltaTime& Create(VelmoTweenSlot& slot, float duration, OnUpdate onUpdate,
                                                        OnComplete onComplete, VelmoEases::Ease ease);
  VelmoTween_AnimFloat_UnscaledDeltaTime(ConstructionKey key, float duration, OnUpdate onUpdate,
                                         OnComplete onComplete, VelmoEases::Ease ease);

 protected:
  float _deltaTime() const override { return UnscaledCappedDeltaTime(); }
};

}  // namespace Velmo::UI
