#pragma once
// Easing curves: pure functions from a position k in 0..1 to an eased position, evaluated in
// single precision. Back In dips below 0, Back Out and the Elastic curves overshoot above 1;
// Exponential and Elastic return exactly 0 at k = 0 and exactly 1 at k = 1. Shared by the
// tween library and the game's frame tween.
namespace Engine::Easing {

using Function = float (*)(float k);

// Constants of the Back, Elastic and Bounce curves.
inline constexpr float kBackC1 = 1.70158f;
inline constexpr float kBackC2 = kBackC1 * 1.525f;
inline constexpr float kBackC3 = kBackC1 + 1.0f;
inline constexpr float kBounceN = 7.5625f;
inline constexpr float kBounceD = 2.75f;

float Linear(float k);

float InSine(float k);
float OutSine(float k);
float InOutSine(float k);

float InQuad(float k);
float OutQuad(float k);
float InOutQuad(float k);

float InCubic(float k);
float OutCubic(float k);
float InOutCubic(float k);

float InQuart(float k);
float OutQuart(float k);
float InOutQuart(float k);

float InQuint(float k);
float OutQuint(float k);
float InOutQuint(float k);

float InExpo(float k);
float OutExpo(float k);
float InOutExpo(float k);

float InCirc(float k);
float OutCirc(float k);
float InOutCirc(float k);

float InBack(float k);
float OutBack(float k);
float InOutBack(float k);

float InElastic(float k);
float OutElastic(float k);
float InOutElastic(float k);

float InBounce(float k);
float OutBounce(float k);
float InOutBounce(float k);

}  // namespace Engine::Easing
