#pragma once
// The look of the tutorial: the base by-numbers look, the welcome message and the closing
// messages.
#include <string>

#include "engine/core/math.h"
#include "gameplay/modes/by_numbers_mode.h"

namespace Velmo::Sparvo {

struct TutorialModeConfig : Gameplay::Sparvo::ByNumbersMode::Config {
  std::string WelcomeMessageTextFontStyle;
  Engine::Color WelcomeMessageTextColor{0, 0, 0, 1};
  Engine::Color WelcomeMessageBackgroundBlurColor{0, 0, 0, 0};
  std::string GameEndMessageTextFontStyle;
  Engine::Color GameEndMessageTextColor{0, 0, 0, 1};
  Engine::Color GameEndMessageBackgroundBlurColor{0, 0, 0, 0};
};

}  // namespace Velmo::Sparvo
