/*
 * Computes the easing curves in closed form. Nothing here clamps k, so a value outside 0..1 goes
 * through the formulas as it is. The Out curves are the In curves turned around, Out(k) = 1 - In(1
 * - k), and the InOut curves switch formula at k = 0.5, where both halves meet at 0.5. For the
 * bounces OutBounce holds the real shape and the other two are derived from it.
 */
#include "engine/tween/easing.h"

#include <cmath>

#include "engine/core/math.h"

namespace Engine::Easing {
namespace {

constexpr float kPi = Mathf::PI;
// Sets the swing period: the sine runs over 10k, so one swing takes 3 of those 10 units, or 0.3 of
// the tween. With kElasticC5 it runs over 20k, giving 4.5 / 20 = 0.225.
constexpr float kElasticC4 = (2.0f * kPi) / 3.0f;
constexpr float kElasticC5 = (2.0f * kPi) / 4.5f;

// The transcendental functions round a double result to single precision, so every platform
// gives the same bits.
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float Pow2(float exponent) { return static_cast<float>(std::pow(2.0, static_cast<double>(exponent))); }

}  // namespace

float Linear(float k) { return k; }

float InSine(float k) { return 1.0f - Cos(k * kPi / 2.0f); }
float OutSine(float k) { return Sin(k * kPi / 2.0f); }
float InOutSine(float k) { return -(Cos(kPi * k) - 1.0f) / 2.0f; }

float InQuad(float k) { return k * k; }
float OutQuad(float k) {
  const float u = 1.0f - k;
  return 1.0f - u * u;
}
float InOutQuad(float k) {
  // At k = 0.25 this gives 0.125; at 0.75 the other half has u = 0.5 and gives 0.875, the mirror
  // image.
  if (k < 0.5f) return 2.0f * k * k;
  const float u = 2.0f - 2.0f * k;
  return 1.0f - u * u / 2.0f;
}

float InCubic(float k) { return k * k * k; }
float OutCubic(float k) {
  const float u = 1.0f - k;
  return 1.0f - u * u * u;
}
float InOutCubic(float k) {
  // The factor comes from running the In curve at double speed and half height: (2k)^3 / 2 = 4k^3.
  // The 8 and 16 of the next two families arise the same way.
  if (k < 0.5f) return 4.0f * k * k * k;
  const float u = 2.0f - 2.0f * k;
  return 1.0f - u * u * u / 2.0f;
}

float InQuart(float k) { return k * k * k * k; }
float OutQuart(float k) {
  const float u = 1.0f - k;
  return 1.0f - u * u * u * u;
}
float InOutQuart(float k) {
  if (k < 0.5f) return 8.0f * k * k * k * k;
  const float u = 2.0f - 2.0f * k;
  return 1.0f - u * u * u * u / 2.0f;
}

float InQuint(float k) { return k * k * k * k * k; }
float OutQuint(float k) {
  const float u = 1.0f - k;
  return 1.0f - u * u * u * u * u;
}
float InOutQuint(float k) {
  if (k < 0.5f) return 16.0f * k * k * k * k * k;
  const float u = 2.0f - 2.0f * k;
  return 1.0f - u * u * u * u * u / 2.0f;
}

// The power alone would give 2^-10, about 0.001, at k = 0, so the end is returned by itself.
float InExpo(float k) { return k == 0.0f ? 0.0f : Pow2(10.0f * k - 10.0f); }
float OutExpo(float k) { return k == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * k); }
float InOutExpo(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  if (k < 0.5f) return Pow2(20.0f * k - 10.0f) / 2.0f;
  return (2.0f - Pow2(10.0f - 20.0f * k)) / 2.0f;
}

// Past k = 1 the root's argument turns negative and the result is NaN.
float InCirc(float k) { return 1.0f - Sqrt(1.0f - k * k); }
float OutCirc(float k) {
  const float u = k - 1.0f;
  return Sqrt(1.0f - u * u);
}
float InOutCirc(float k) {
  if (k < 0.5f) {
    const float u = 2.0f * k;
    return (1.0f - Sqrt(1.0f - u * u)) / 2.0f;
  }
  const float u = 2.0f - 2.0f * k;
  return (Sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

// kBackC3 is kBackC1 + 1, so the terms leave 1 at k = 1. In between the square term wins at first:
// k = 0.5 gives about -0.088.
float InBack(float k) { return kBackC3 * k * k * k - kBackC1 * k * k; }
float OutBack(float k) {
  const float u = k - 1.0f;
  return 1.0f + kBackC3 * u * u * u + kBackC1 * u * u;
}
float InOutBack(float k) {
  if (k < 0.5f) {
    const float u = 2.0f * k;
    return u * u * ((kBackC2 + 1.0f) * u - kBackC2) / 2.0f;
  }
  const float u = 2.0f * k - 2.0f;
  return (u * u * ((kBackC2 + 1.0f) * u + kBackC2) + 2.0f) / 2.0f;
}

float InElastic(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  // Towards k = 1 the sine's argument nears -0.75 * kElasticC4 = -pi/2, whose sine of -1 the
  // leading minus turns into 1, so the curve joins its fixed end smoothly.
  return -Pow2(10.0f * k - 10.0f) * Sin((10.0f * k - 10.75f) * kElasticC4);
}
float OutElastic(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  return Pow2(-10.0f * k) * Sin((10.0f * k - 0.75f) * kElasticC4) + 1.0f;
}
float InOutElastic(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  if (k < 0.5f) return -(Pow2(20.0f * k - 10.0f) * Sin((20.0f * k - 11.125f) * kElasticC5)) / 2.0f;
  return Pow2(-20.0f * k + 10.0f) * Sin((20.0f * k - 11.125f) * kElasticC5) / 2.0f + 1.0f;
}

// Four parabolas of the same steepness, each reaching 1 where the next begins. As kBounceN is
// kBounceD squared, the first gets there at k = 1 / 2.75; the second, centred on 1.5 / 2.75,
// starts and ends at 0.25 + 0.75 = 1. The added constants are the low points of the rebounds.
float OutBounce(float k) {
  if (k < 1.0f / kBounceD) return kBounceN * k * k;
  if (k < 2.0f / kBounceD) {
    const float u = k - 1.5f / kBounceD;
    return kBounceN * u * u + 0.75f;
  }
  if (k < 2.5f / kBounceD) {
    const float u = k - 2.25f / kBounceD;
    return kBounceN * u * u + 0.9375f;
  }
  const float u = k - 2.625f / kBounceD;
  return kBounceN * u * u + 0.984375f;
}
float InBounce(float k) { return 1.0f - OutBounce(1.0f - k); }
float InOutBounce(float k) {
  if (k < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * k)) / 2.0f;
  return (1.0f + OutBounce(2.0f * k - 1.0f)) / 2.0f;
}

}  // namespace Engine::Easing
