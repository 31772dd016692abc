/*
 * Evaluates keyed gradients and the colours built from them. Gradient::Evaluate samples colour and
 * alpha as two separate tracks through one Sample template, and MinMaxGradient::Evaluate returns
 * or blends the results by mode. Keys must be in ascending time order, because the search stops at
 * the first key at or after the time.
 */
#include "engine/particles/particle_values.h"

#include <algorithm>

namespace Engine {

namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // Earlier returns leave only times after keys[i - 1]: keys at 0.2 and 0.6 sampled at 0.3
      // give k = 0.25.
      const float k = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * k;
    }
  }
  return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  Color c = Sample(colorKeys, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
  // Overwrites the alpha that came with the colour keys, so only the alpha keys decide opacity.
  c.a = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

Color MinMaxGradient::Evaluate(float time, float random) const {
  switch (mode) {
    case ParticleSystemGradientMode::Color:
      return colorMax;
    case ParticleSystemGradientMode::TwoColors:
      return Color::LerpUnclamped(colorMin, colorMax, random);
    case ParticleSystemGradientMode::Gradient:
      return gradientMax.Evaluate(time);
    case ParticleSystemGradientMode::TwoGradients:
      return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), random);
  }
  return colorMax;
}

}  // namespace Engine
