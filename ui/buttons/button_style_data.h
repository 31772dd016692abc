#pragma once
// ButtonStyleData: what screens hand a styled button to restyle it.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace Velmo::UI {

struct ButtonStyleData {
  std::string Text;
  bool IconActive = false;
  std::shared_ptr<Engine::Sprite> Icon;  // empty: the icon keeps its sprite
  Engine::Color TopGradient;
  Engine::Color BottomGradient;
  Engine::Color TextColor;  // all zero: white
  std::string Style;        // carried for the caller; the button does not read it
};

}  // namespace Velmo::UI
