/*
 * Converts sRGB colours to Lab, hex text and luminance, and builds them from HSV or by blending.
 * ToLab and Luminance first undo the sRGB curve through Linear, since their weights apply to
 * linear light.
 */
#include "tools/content_builder/colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ContentBuilder {

namespace {

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The straight part near black avoids the cube root's endless slope at 0; both parts meet at about
// 0.207.
float LabF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

}  // namespace

Lab ToLab(Rgb c) {
  const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

float Distance2(Lab x, Lab y) {
  const float dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
  return dL * dL + da * da + db * db;
}

Rgb FromHsv(float h, float s, float v) {
  h = h - std::floor(h);
  const float f = h * 6;
  // A tiny negative hue can round to exactly 1 above, making f 6; the remainder brings it back to
  // sector 0, red.
  const int i = static_cast<int>(f) % 6;
  const float p = v * (1 - s), q = v * (1 - s * (f - std::floor(f))), t = v * (1 - s * (1 - (f - std::floor(f))));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

Rgb Mix(Rgb x, Rgb y, float t) { return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t}; }

std::string Hex(Rgb c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // Room for '#', six digits and the terminator; the clamp guarantees two digits per channel.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

float Luminance(Rgb c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

}  // namespace ContentBuilder
