/*
 * Draws three icons from signed distances: for a point of a 96 by 96 picture each painter returns
 * a value that is negative inside the shape, and min joins parts while max cuts them.
 */
#include "gem_collection/card/gem_card_sprites.h"

#include <algorithm>

#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/painting.h"
#include "ui_components/controls/shape_distances.h"

namespace Velmo::Glyptar::GemCardSprites {

void Register() {
  // The static's initialiser runs once, so repeated calls register nothing more.
  static const bool registered = [] {
    using Components::ComponentSprites::Paint;
    using namespace Components::ShapeDistances;
    using Engine::Vector2;
    UI::PackagedSprites::Register("GemCardInfo", [] {
      return Paint(96, 96, [](Vector2 p) {
        const float dot = Disc(p, {48, 72}, 8);
        // Subtracting 7 from the distance to a line turns it into a bar 14 wide with round ends.
        const float stem = Segment(p, {48, 18}, {48, 50}) - 7;
        const float foot = Segment(p, {36, 18}, {60, 18}) - 4;
        const float cap = Segment(p, {40, 50}, {48, 50}) - 4;
        return std::min({dot, stem, foot, cap});
      });
    });
    UI::PackagedSprites::Register("share_android", [] {
      return Paint(96, 96, [](Vector2 p) {
        const Vector2 right{70, 72}, left{26, 48}, low{70, 24};
        const float dots = std::min({Disc(p, right, 13), Disc(p, left, 13), Disc(p, low, 13)});
        const float links = std::min(Segment(p, left, right), Segment(p, left, low)) - 4;
        return std::min(dots, links);
      });
    });
    UI::PackagedSprites::Register("ad_icon", [] {
      return Paint(96, 96, [](Vector2 p) {
        const float screen = Box(p, {48, 48}, {40, 30}, 10);
        const float play = Polygon(p, {{38, 32}, {38, 64}, {64, 48}});
        // The maximum with the negated triangle leaves the play mark as a hole in the screen.
        return std::max(screen, -play);
      });
    });
    return true;
  }();
  (void)registered;
}

}  // namespace Velmo::Glyptar::GemCardSprites
