#pragma once
// The look of the number-colouring mode: its tray items and the colour of the slot numbers.
// The game screen fills it from its parameters and the theme.
#include "engine/core/math.h"
#include "gameplay/shop/i_shop.h"

namespace Velmo::Sparvo {

struct NumberColoringModeConfig {
  Gameplay::Sparvo::ShopItemConfig ShopItemConfig;
  Engine::Color EmbossNumberColor{0, 0, 0, 0};  // all zero: the gem's first colour
};

}  // namespace Velmo::Sparvo
