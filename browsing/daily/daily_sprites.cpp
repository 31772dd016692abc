/*
 * Paints the daily screens' pictures from signed distances: each shape function returns a value
 * below zero inside the shape and above zero outside. Shapes are joined with min and cut with max,
 * where a negated shape removes its inside. Register hands the painters to PackagedSprites under
 * their names, and Load calls it first so a name is known before it is looked up.
 */
#include "browsing/daily/daily_sprites.h"

#include <algorithm>
#include <cmath>

#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/shape_distances.h"

namespace Velmo::Sparvo::DailySprites {
namespace {

using Components::ComponentSprites::Paint;
using Components::ShapeDistances::Length;
using Components::ShapeDistances::Segment;
using Engine::Vector2;

constexpr int kSize = 96;

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  // Away from the edges both parts of q are 0, so the result bottoms out at -radius instead of
  // falling further towards the centre.
  const Vector2 q{std::max(std::abs(p.x - centre.x) - half.x + radius, 0.0f),
                  std::max(std::abs(p.y - centre.y) - half.y + radius, 0.0f)};
  return Length(q) - radius;
}

// A calendar page (y up): the body, and the two rings that hold it on top.
float Page(Vector2 p) { return RoundedBox(p, {48, 42}, {36, 32}, 9); }
float Rings(Vector2 p) { return std::min(Segment(p, {30, 70}, {30, 84}), Segment(p, {66, 70}, {66, 84})) - 5; }

// The outlined page, with its header band and a grid of six days cut through.
float PageWithDays(Vector2 p) {
  // Keeps only the 6 units inside the page's edge. Deep inside, Page gives -9, so this gives |-9 +
  // 3| - 3 = 3, which is outside; a corner radius of 6 or less would lose the hollow.
  const float outline = std::abs(Page(p) + 3) - 3;
  const float band = std::max(Page(p), -(p.y - 56));
  float days = 1e9f;
  for (float x : {32.0f, 48.0f, 64.0f})
    for (float y : {42.0f, 26.0f}) days = std::min(days, RoundedBox(p, {x, y}, {5, 5}, 2));
  return std::min({outline, band, days, Rings(p)});
}

float Chevron(Vector2 p, bool right) {
  // The two directions mirror each other about x = 48: 62 and 34, 38 and 58.
  const float tip = right ? 62.0f : 34.0f, back = right ? 38.0f : 58.0f;
  return std::min(Segment(p, {back, 22}, {tip, 48}), Segment(p, {tip, 48}, {back, 74})) - 6;
}

}  // namespace

void Register() {
  // The static's initialiser runs on the first call only, which makes repeated calls from Load
  // cheap.
  static const bool registered = [] {
    using UI::PackagedSprites;
    PackagedSprites::Register("daily_icon_on@3x", [] {
      return Paint(kSize, kSize, [](Vector2 p) {
        // The filled page with a ring of the background left around the rings' feet.
        const float page = std::max(Page(p), -(Rings(p) - 3));
        return std::min(page, Rings(p));
      });
    });
    PackagedSprites::Register("daily_icon_off@3x", [] {
      return Paint(kSize, kSize, [](Vector2 p) {
        return std::min({std::abs(Page(p) + 2.5f) - 2.5f, std::max(Page(p), -(p.y - 58)), Rings(p)});
      });
    });
    PackagedSprites::Register("DailyCalendarButton", [] { return Paint(kSize, kSize, PageWithDays); });
    PackagedSprites::Register("DailyChevronLeft", [] { return Paint(kSize, kSize, [](Vector2 p) { return Chevron(p, false); }); });
    PackagedSprites::Register("DailyChevronRight", [] { return Paint(kSize, kSize, [](Vector2 p) { return Chevron(p, true); }); });
    return true;
  }();
  (void)registered;
}

std::shared_ptr<Engine::Sprite> Load(const std::string& name) {
  Register();
  return UI::PackagedSprites::Load(name);
}

}  // namespace Velmo::Sparvo::DailySprites
