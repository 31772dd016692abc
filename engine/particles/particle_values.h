#pragma once
// The values a particle system's modules are made of: curves that are a constant or a random
// pick between two constants, gradients of colour and alpha keys, and colours that are a
// constant, a pick between two colours or between two gradients. Picks are made per particle
// with the particle's own random numbers, so a seeded system repeats exactly.
#include <vector>

#include "engine/core/math.h"

namespace Engine {

enum class ParticleSystemCurveMode { Constant = 0, TwoConstants = 3 };

struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constantMin = 0;
  float constantMax = 0;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: reads as a value
  MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
  float Constant() const { return constantMax; }
  // The value for a random number in 0..1.
  float Evaluate(float random) const {
    return mode == ParticleSystemCurveMode::Constant ? constantMax : constantMin + (constantMax - constantMin) * random;
  }
};

struct GradientColorKey {
  Color color;
  float time = 0;
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

// Colour and alpha keys, each blended linearly between the keys around a time; before the
// first key and after the last one the end key holds. No keys read as opaque white.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
      : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {}
  Color Evaluate(float time) const;
  bool operator==(const Gradient&) const = default;

  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
};

enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };

struct MinMaxGradient {
  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  Color colorMin = Color::White();
  Color colorMax = Color::White();
  Gradient gradientMin;
  Gradient gradientMax;

  MinMaxGradient() = default;
  MinMaxGradient(Color color) : colorMin(color), colorMax(color) {}  // NOLINT: reads as a value
  MinMaxGradient(Color a, Color b) : mode(ParticleSystemGradientMode::TwoColors), colorMin(a), colorMax(b) {}
  MinMaxGradient(Gradient g) : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(g)) {}  // NOLINT
  MinMaxGradient(Gradient a, Gradient b)
      : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(std::move(a)), gradientMax(std::move(b)) {}
  // The colour at a time of life (0..1) for a random number in 0..1 (which picks between the
  // two colours or gradients).
  Color Evaluate(float time, float random) const;
};

}  // namespace Engine
