/*
 * Offers the easing curves in two forms: static functions grouped by family, for code that picks a
 * curve directly, and a numbered enumeration, for code that takes the curve as a parameter.
 * GetFunction turns an enumeration value into a callable. VelmoTween does this once in its
 * constructor and then calls the result on each Update with elapsed time divided by duration.
 * Nothing here keeps state, so one curve can serve many tweens at once.
 */
#pragma once
// VelmoEases: the ease enumeration of the frame tween and its curves. EasingFunction names the
// curves by family; both evaluate the shared curves of engine/tween/easing.h.
#include "engine/tween/easing.h"

namespace Velmo::UI {

// Used as nested scopes, as in EasingFunction::Cubic::EaseOut(k), with k as the progress from 0 to
// 1. Linear has a single Ease, since its in, out and in-out forms would be the same line.
struct EasingFunction {
  struct Linear {
    static float Ease(float k) { return Engine::Easing::Linear(k); }
  };
  struct Sinusoidal {
    static float EaseIn(float k) { return Engine::Easing::InSine(k); }
    static float EaseOut(float k) { return Engine::Easing::OutSine(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutSine(k); }
  };
  struct Quadratic {
    static float EaseIn(float k) { return Engine::Easing::InQuad(k); }
    static float EaseOut(float k) { return Engine::Easing::OutQuad(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutQuad(k); }
  };
  struct Cubic {
    static float EaseIn(float k) { return Engine::Easing::InCubic(k); }
    static float EaseOut(float k) { return Engine::Easing::OutCubic(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutCubic(k); }
  };
  struct Quartic {
    static float EaseIn(float k) { return Engine::Easing::InQuart(k); }
    static float EaseOut(float k) { return Engine::Easing::OutQuart(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutQuart(k); }
  };
  struct Quintic {
    static float EaseIn(float k) { return Engine::Easing::InQuint(k); }
    static float EaseOut(float k) { return Engine::Easing::OutQuint(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutQuint(k); }
  };
  struct Exponential {
    static float EaseIn(float k) { return Engine::Easing::InExpo(k); }
    static float EaseOut(float k) { return Engine::Easing::OutExpo(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutExpo(k); }
  };
  struct Circular {
    static float EaseIn(float k) { return Engine::Easing::InCirc(k); }
    static float EaseOut(float k) { return Engine::Easing::OutCirc(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutCirc(k); }
  };
  // Back and Elastic curves leave the range 0 to 1 on their way, so whoever uses the result must
  // either accept an overshoot, as the scale tween does, or clamp it, as the fade and the colour
  // do.
  struct Back {
    static float EaseIn(float k) { return Engine::Easing::InBack(k); }
    static float EaseOut(float k) { return Engine::Easing::OutBack(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutBack(k); }
  };
  struct Elastic {
    static float EaseIn(float k) { return Engine::Easing::InElastic(k); }
    static float EaseOut(float k) { return Engine::Easing::OutElastic(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutElastic(k); }
  };
  struct Bounce {
    static float EaseIn(float k) { return Engine::Easing::InBounce(k); }
    static float EaseOut(float k) { return Engine::Easing::OutBounce(k); }
    static float EaseInOut(float k) { return Engine::Easing::InOutBounce(k); }
  };
};

class VelmoEases {
 public:
  // After Linear, each family takes three numbers in the order In, Out, InOut, with the families
  // in the order of EasingFunction. Counting families from 0, In is 3 * family + 1: Cubic is
  // family 2, so CubicIn is 7, CubicOut 8 and CubicInOut 9.
  enum class Ease {
    Linear = 0,
    SinusoidalIn = 1,
    SinusoidalOut = 2,
    SinusoidalInOut = 3,
    QuadraticIn = 4,
    QuadraticOut = 5,
    QuadraticInOut = 6,
    CubicIn = 7,
    CubicOut = 8,
    CubicInOut = 9,
    QuarticIn = 10,
    QuarticOut = 11,
    QuarticInOut = 12,
    QuinticIn = 13,
    QuinticOut = 14,
    QuinticInOut = 15,
    ExponentialIn = 16,
    ExponentialOut = 17,
    ExponentialInOut = 18,
    CircularIn = 19,
    CircularOut = 20,
    CircularInOut = 21,
    BackIn = 22,
    BackOut = 23,
    BackInOut = 24,
    ElasticIn = 25,
    ElasticOut = 26,
    ElasticInOut = 27,
    BounceIn = 28,
    BounceOut = 29,
    BounceInOut = 30,
  };

  using Function = Engine::Easing::Function;

  // The curve of an ease; Linear for any value outside the enumeration.
  static Function GetFunction(Ease ease);
};

}  // namespace Velmo::UI
