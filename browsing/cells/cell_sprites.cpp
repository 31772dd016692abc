/*
 * Describes three pictures as distance functions, negative inside a shape and positive outside,
 * and registers a painter for each by name. Shapes are combined on the distances: the smaller of
 * two joins them, the larger of one and another's negative cuts the second out, and an absolute
 * value minus a number leaves an outline.
 */
#include "browsing/cells/cell_sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/shape_distances.h"

namespace Velmo::Sparvo::CellSprites {
namespace {

using Engine::Vector2;
using Components::ShapeDistances::Length;
using Components::ShapeDistances::Polygon;
using Components::ShapeDistances::Segment;

std::shared_ptr<Engine::Sprite> Paint(int size, const Components::ComponentSprites::Distance& distance, float border = 0) {
  return Components::ComponentSprites::Paint(size, size, distance, {border, border, border, border});
}

// A rounded box of half extents (hx, hy) and corner radius r around c.
float RoundedBox(Vector2 p, Vector2 c, float hx, float hy, float r) {
  // q is the distance beyond a core box shrunk by r. For the card at p = (64, 32) the core reaches
  // 18 from the centre, so q is (14, 0) and the result 14 - 14 = 0, exactly on the edge.
  const Vector2 q{std::max(std::abs(p.x - c.x) - (hx - r), 0.0f), std::max(std::abs(p.y - c.y) - (hy - r), 0.0f)};
  return Length(q) - r;
}

void RegisterAll() {
  using UI::PackagedSprites;
  PackagedSprites::Register("SparvoCellCard", [] {
    // The slice border of 20 exceeds the corner radius of 14, so stretching leaves the corners
    // undistorted.
    return Paint(64, [](Vector2 p) { return RoundedBox(p, {32, 32}, 32, 32, 14); }, 20);
  });
  PackagedSprites::Register("IconPadlock", [] {
    return Paint(96, [](Vector2 p) {
      const float body = RoundedBox(p, {48, 34}, 30, 24, 6);
      const float keyhole = std::min(Length(p - Vector2{48, 38}) - 6, Segment(p, {48, 36}, {48, 22}) - 3);
      // The shackle: a half ring over the body, open at the bottom.
      const float ring = std::abs(Length(p - Vector2{48, 62}) - 17) - 6;
      // The legs stand at 48 - 17 and 48 + 17, in line with the ring, and reach down to 52, below
      // the body's top at 58, so no gap opens.
      const float shackle = p.y >= 62 ? ring : std::min(Segment(p, {31, 62}, {31, 52}), Segment(p, {65, 62}, {65, 52})) - 6;
      return std::min(std::max(body, -keyhole), shackle);
    });
  });
  PackagedSprites::Register("IconAdVideo", [] {
    return Paint(96, [](Vector2 p) {
      // The outline reaches 5 to each side of the box's edge, so the frame is 10 thick.
      const float frame = std::abs(RoundedBox(p, {48, 48}, 40, 32, 10)) - 5;
      const float play = Polygon(p, {{40, 32}, {40, 64}, {64, 48}});
      return std::min(frame, play);
    });
  });
}

}  // namespace

void Register() {
  Components::ComponentSprites::Register();
  // A function-local static is initialised once, so repeated calls do not register the painters
  // again.
  static const bool registered = (RegisterAll(), true);
  (void)registered;
}

}  // namespace Velmo::Sparvo::CellSprites
