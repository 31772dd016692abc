#pragma once
// Colours of the content build: sRGB in 0..1 and CIELAB (D65) for perceptual distances.
#include <string>

namespace ContentBuilder {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

struct Lab {
  float L = 0, a = 0, b = 0;
};

Lab ToLab(Rgb c);
// Squared CIE76 distance.
float Distance2(Lab x, Lab y);
Rgb FromHsv(float h, float s, float v);
Rgb Mix(Rgb x, Rgb y, float t);
// "#RRGGBB".
std::string Hex(Rgb c);
// Relative luminance (0..1).
float Luminance(Rgb c);

}  // namespace ContentBuilder
