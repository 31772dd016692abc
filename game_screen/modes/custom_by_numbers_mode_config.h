#pragma once
// The look of the game screen's by-numbers mode: the base mode's look and the magic-gem message.
#include <string>

#include "engine/core/math.h"
#include "gameplay/modes/by_numbers_mode.h"

namespace Velmo::Sparvo {

struct CustomByNumbersModeConfig : Gameplay::Sparvo::ByNumbersMode::Config {
  std::string MagicGemMessageTextFontStyle;
  Engine::Color MagicGemMessageTextColor{0, 0, 0, 1};
  Engine::Color MagicGemMessageBackgroundBlurColor{0, 0, 0, 0};
};

}  // namespace Velmo::Sparvo
