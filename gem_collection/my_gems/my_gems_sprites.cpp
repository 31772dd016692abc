/*
 * Paints the gift picture from distance functions, negative inside a shape, and registers it by
 * name.
 */
#include "gem_collection/my_gems/my_gems_sprites.h"

#include <algorithm>
#include <cmath>

#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/shape_distances.h"

namespace Velmo::Sparvo::MyGemsSprites {
namespace {

using Components::ComponentSprites::Paint;
using Components::ShapeDistances::Length;
using Engine::Vector2;

// Distance to a rounded box with half sizes hx and hy. For the gift's box, centred at (64, 40),
// the point (110, 40) gives 46 - 34 - 6 = 6, as the edge is at 104.
float Box(Vector2 p, Vector2 c, float hx, float hy, float r) {
  const Vector2 q{std::max(std::abs(p.x - c.x) - (hx - r), 0.0f), std::max(std::abs(p.y - c.y) - (hy - r), 0.0f)};
  return Length(q) - r;
}

void RegisterAll() {
  UI::PackagedSprites::Register("MyGemsGift", [] {
    return Paint(128, 128, [](Vector2 p) {
      // y up: the box, its lid, a gap for the ribbon, the bow's two loops on top.
      const float box = Box(p, {64, 40}, 40, 32, 6);
      const float lid = Box(p, {64, 80}, 48, 10, 5);
      const float ribbon = std::abs(p.x - 64) - 6;
      const float bow = std::min(std::abs(Length(p - Vector2{48, 100}) - 10) - 5,
                                 std::abs(Length(p - Vector2{80, 100}) - 10) - 5);
      // The ribbon gap, x from 58 to 70, is cut first; joining the bow afterwards keeps its loops
      // whole.
      return std::min(std::max(std::min(box, lid), -ribbon), bow);
    });
  });
}

}  // namespace

void Register() {
  Components::ComponentSprites::Register();
  static const bool registered = (RegisterAll(), true);
  (void)registered;
}

}  // namespace Velmo::Sparvo::MyGemsSprites
