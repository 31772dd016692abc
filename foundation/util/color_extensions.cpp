/*
 * Turns design texts into colours and mixes several colours into one, without state.
 */
#include "foundation/util/color_extensions.h"

#include "engine/core/color_utility.h"

namespace Velmo::Utility {

Engine::Color ColorExtensions::ToColor(std::string_view colorText) {
  Engine::Color color;
  Engine::ColorUtility::TryParseHtmlString(colorText, color);
  return color;
}

Engine::Color ColorExtensions::AverageColor(std::span<const Engine::Color> colors) {
  float r = 0, g = 0, b = 0;
  int count = 0;
  for (const Engine::Color& c : colors) {
    // A skipped colour leaves the count alone too: red 1 with alpha 1 and red 0 with alpha 0
    // average to 1, not 0.5.
    if (c.a == 0) continue;
    r += c.r;
    g += c.g;
    b += c.b;
    ++count;
  }
  // Avoids dividing by zero.
  if (count == 0) return Engine::Color::Clear();
  return {r / count, g / count, b / count, 0};
}

}  // namespace Velmo::Utility
