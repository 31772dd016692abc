#pragma once
// ColorTheme: the light and dark theme colours, copied from the main layout configuration on
// first use and kept for the run.
#include "engine/core/math.h"

namespace Velmo::Sparvo {

class ColorTheme {
 public:
  static Engine::Color light();
  static Engine::Color dark();
  // Whether the colour is the light theme colour: the squared differences of the four
  // channels sum below 1e-10.
  static bool IsLight(Engine::Color color);
  // The text colour for a button of that colour: the light theme's text colour on the light
  // colour, else the dark theme's.
  static Engine::Color ButtonColor(Engine::Color color);
};

}  // namespace Velmo::Sparvo
