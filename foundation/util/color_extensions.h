#pragma once
// ColorExtensions: colour helpers of the design data.
#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace Velmo::Utility {

class ColorExtensions {
 public:
  // The HTML colour parser's result ('#' with RGB, RGBA, RRGGBB or RRGGBBAA hex digits, or a
  // colour name); a text that does not parse gives transparent black (0, 0, 0, 0).
  static Engine::Color ToColor(std::string_view colorText);
  static Engine::Color WithAlpha(Engine::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
  // The mean red, green and blue of the colours whose alpha is not 0, with alpha 0; transparent
  // black when there is none.
  static Engine::Color AverageColor(std::span<const Engine::Color> colors);
};

}  // namespace Velmo::Utility
