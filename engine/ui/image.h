#pragma once
// Image: a UI graphic that draws a sprite tinted by its colour.
#include "engine/ui/graphic.h"

namespace Engine::UI {

class Image : public Graphic {
 public:
  Image() = default;
};

}  // namespace Engine::UI
