#pragma once
// The look of the game screen's free mode: the base free mode's tray look and the greeting
// message.
#include <string>

#include "engine/core/math.h"
#include "gameplay/modes/free_mode.h"

namespace Velmo::Sparvo {

struct CustomFreeModeConfig : Gameplay::Sparvo::FreeMode::Config {
  std::string GreetingMessageTextFontStyle;
  Engine::Color GreetingMessageTextColor{0, 0, 0, 1};
  Engine::Color GreetingMessageBackgroundBlurColor{0, 0, 0, 0};
};

}  // namespace Velmo::Sparvo
