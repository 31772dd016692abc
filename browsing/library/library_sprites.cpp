/*
 * Draws the library's tab icons from distance functions and serves them by sprite name. Load
 * registers the painters before it looks a name up, so callers need no set-up call of their own.
 */
#include "browsing/library/library_sprites.h"

#include <algorithm>
#include <cmath>

#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"

namespace Velmo::Sparvo::LibrarySprites {
namespace {

constexpr int kSize = 96;

// The nearest of four rounded tiles in a 2 x 2 grid.
float Tiles(Engine::Vector2 p) {
  float best = 1e9f;
  for (float cx : {28.0f, 68.0f})
    for (float cy : {28.0f, 68.0f}) {
      // Each tile is a 20-unit square core widened by a radius of 7: the tile centred on 28 covers
      // 11 to 45, the one on 68 covers 51 to 85.
      const float qx = std::max(std::abs(p.x - cx) - 10, 0.0f), qy = std::max(std::abs(p.y - cy) - 10, 0.0f);
      best = std::min(best, std::sqrt(qx * qx + qy * qy) - 7);
    }
  return best;
}

}  // namespace

void Register() {
  static const bool registered = [] {
    UI::PackagedSprites::Register("library_icon_on@3x", [] { return Components::ComponentSprites::Paint(kSize, kSize, Tiles); });
    UI::PackagedSprites::Register("library_icon_off@3x", [] {
      // Turns the filled shape into a ring 5 units wide inside its edge: distances 0 and -5 both
      // give 0, and -2.5 gives -2.5.
      return Components::ComponentSprites::Paint(kSize, kSize, [](Engine::Vector2 p) { return std::abs(Tiles(p) + 2.5f) - 2.5f; });
    });
    return true;
  }();
  (void)registered;
}

std::shared_ptr<Engine::Sprite> Load(const std::string& name) {
  Register();
  return UI::PackagedSprites::Load(name);
}

}  // namespace Velmo::Sparvo::LibrarySprites
