#pragma once
// CellTransitionData: what a tapped cell hands to a card for the flight between them: its
// world rectangle, the picture it shows, its artwork and whether its counter or new badge is
// drawn. The texture is shared, so the flying picture lives until the flight lands even when
// the cell that showed it is recycled meanwhile.
#include <memory>

#include "engine/core/math.h"

namespace Engine {
class Texture;
}

namespace Velmo::Sparvo {

class Drawing;

struct CellTransitionData {
  Engine::Rect Rect;
  std::shared_ptr<Engine::Texture> Texture;
  std::shared_ptr<Velmo::Sparvo::Drawing> Drawing;
  bool ComponentsVisibles = false;

  CellTransitionData(Engine::Rect rect, std::shared_ptr<Engine::Texture> texture,
                     std::shared_ptr<Velmo::Sparvo::Drawing> drawing, bool componentsVisibles)
      : Rect(rect), Texture(std::move(texture)), Drawing(std::move(drawing)), ComponentsVisibles(componentsVisibles) {}
};

}  // namespace Velmo::Sparvo
