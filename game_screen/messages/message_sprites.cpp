/*
 * Paints the stretchable backdrop glow in code and registers its painter by name, so the picture
 * needs no image asset.
 */
#include "game_screen/messages/message_sprites.h"

#include <algorithm>
#include <cmath>

#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/painting.h"

namespace Velmo::Sparvo::MessageSprites {
namespace {

using Components::Painting;
using Engine::Color;
using Engine::Vector2;
namespace Shapes = Components::ShapeDistances;

// The glow fades out over `kFeather` pixels around a bar with round ends.
constexpr float kFeather = 28;

std::shared_ptr<Engine::Sprite> PaintBackdrop() {
  Painting painting(160, 112);
  // The value rises from 0 to 1 as the distance goes from -14 to 14, and is 0.5 at distance 0. The
  // box leaves margins of 18 and 16 pixels, so the 14-pixel half band fits inside the picture.
  painting.Fill([](Vector2 p) { return (Shapes::Box(p, {80, 56}, {62, 40}, 40) + kFeather / 2) / kFeather; },
                {1, 1, 1, 0.92f});
  return painting.Sprite({72, 52, 72, 52});
}

}  // namespace

void Register() {
  static const bool done = [] {
    UI::PackagedSprites::Register("InfoMessageBackdrop", PaintBackdrop);
    return true;
  }();
  (void)done;
}

}  // namespace Velmo::Sparvo::MessageSprites
