/*
 * Draws six pictures from distance functions and registers each painter under a name. A shape
 * function gives a value below zero inside the shape, so subtracting a number thickens it, min
 * joins shapes and max intersects them. Coordinates grow to the right and upwards, and later fills
 * cover earlier ones, so the order of Fill calls is the stacking order. Logo and Icon register
 * before they load; the other four pictures have no accessor here and are found by name after
 * Register has run.
 */
#include "accounts/account_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "foundation/util/color_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/painting.h"

namespace Velmo::Connect::AccountSprites {
namespace {

using Engine::Color;
using Engine::Vector2;
using Components::Painting;

Color Hex(const char* text) { return Utility::ColorExtensions::ToColor(text); }
using Components::ShapeDistances::Length;
using Components::ShapeDistances::Polygon;
using Components::ShapeDistances::Segment;
using Components::ShapeDistances::Box;
using Components::ShapeDistances::Disc;

// A cut gem seen from the front, `r` wide from its centre, with lighter facets.
void PaintGem(Painting& painting, Vector2 c, float r, Color body, Color light) {
  // The points run round the edge in order. With r = 40 at (120, 44), as in the logo, the gem
  // spans x 80 to 160, its flat top lies at y 72 and its tip at y 8.
  const std::vector<Vector2> outline{{c.x - r, c.y + 0.25f * r}, {c.x - 0.55f * r, c.y + 0.7f * r},
                                     {c.x + 0.55f * r, c.y + 0.7f * r}, {c.x + r, c.y + 0.25f * r},
                                     {c.x, c.y - 0.9f * r}};
  painting.Fill([=](Vector2 p) { return Polygon(p, outline); }, body);
  // The table shares the outline's top edge and narrows to 0.3 r at the height of the widest
  // points.
  const std::vector<Vector2> table{{c.x - 0.55f * r, c.y + 0.7f * r}, {c.x + 0.55f * r, c.y + 0.7f * r},
                                   {c.x + 0.3f * r, c.y + 0.25f * r}, {c.x - 0.3f * r, c.y + 0.25f * r}};
  painting.Fill([=](Vector2 p) { return Polygon(p, table); }, light);
  // The facet continues from the table's lower edge to the tip. Its alpha of 0.45 lets the body
  // colour show through, so it looks darker than the table.
  const std::vector<Vector2> facet{{c.x - 0.3f * r, c.y + 0.25f * r}, {c.x + 0.3f * r, c.y + 0.25f * r}, {c.x, c.y - 0.9f * r}};
  painting.Fill([=](Vector2 p) { return Polygon(p, facet); }, {light.r, light.g, light.b, 0.45f});
}

void PaintSparkle(Painting& painting, Vector2 c, float r, Color color) {
  // Long points on the axes alternate with inner ones at 0.22 r in both directions, which makes
  // the sides cave in. For r = 13 the inner offset is 2.86.
  const std::vector<Vector2> star{{c.x, c.y + r}, {c.x + 0.22f * r, c.y + 0.22f * r}, {c.x + r, c.y},
                                  {c.x + 0.22f * r, c.y - 0.22f * r}, {c.x, c.y - r}, {c.x - 0.22f * r, c.y - 0.22f * r},
                                  {c.x - r, c.y}, {c.x - 0.22f * r, c.y + 0.22f * r}};
  painting.Fill([=](Vector2 p) { return Polygon(p, star); }, color);
}

std::shared_ptr<Engine::Sprite> PaintLogo() {
  Painting painting(240, 92);
  PaintGem(painting, {120, 44}, 40, Hex("#FA246E"), Hex("#FF8FB4"));
  PaintSparkle(painting, {170, 74}, 13, Hex("#FFC94D"));
  PaintSparkle(painting, {72, 22}, 8, Hex("#72D997"));
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintIcon() {
  Painting painting(160, 160);
  painting.Fill([](Vector2 p) { return Disc(p, {80, 80}, 78); }, Hex("#FA246E"));
  painting.Fill([](Vector2 p) { return Disc(p, {80, 100}, 26); }, Color::White());
  // The intersection of a disc with the half-plane above y = 30 leaves a dome for the shoulders.
  // At (80, 20) the disc gives -36 but the half-plane gives 10, so the point stays outside.
  painting.Fill([](Vector2 p) { return std::max(Disc(p, {80, 30}, 46), -(p.y - 30)); }, Color::White());
  PaintSparkle(painting, {122, 124}, 14, Hex("#FFC94D"));
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintFacebook() {
  Painting painting(96, 96);
  const float t = 7;  // half the stroke
  painting.Fill([=](Vector2 p) { return Segment(p, {44, 10}, {44, 62}) - t; }, Color::White());
  painting.Fill([=](Vector2 p) { return Segment(p, {28, 52}, {64, 52}) - t + 1; }, Color::White());
  // The hook over the stem: a quarter ring from the stem's top to the right.
  painting.Fill(
      [=](Vector2 p) {
        // The absolute value turns the disc's edge into a line and t widens it to a ring between
        // radii 11 and 25. Its centre line meets the stem at x = 62 - 18 = 44 and the top bar at y
        // = 62 + 18 = 80.
        const float ring = std::abs(Disc(p, {62, 62}, 18)) - t;
        const bool quarter = p.y >= 62 && p.x <= 62;
        // The huge distance puts the other three quarters far outside. The straight cuts this
        // leaves are covered by the stem and by the bar that starts at (62, 80).
        return quarter ? ring : 1e9f;
      },
      Color::White());
  painting.Fill([=](Vector2 p) { return Segment(p, {62, 80}, {70, 80}) - t; }, Color::White());
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintGoogle() {
  Painting painting(96, 96);
  const Vector2 c{48, 48};
  painting.Fill(
      [=](Vector2 p) {
        // A stroke 14 wide, between radii 23 and 37.
        const float ring = std::abs(Disc(p, c, 30)) - 7;
        const Vector2 d = p - c;
        // The slope keeps a short piece of ring above the bar: at offset (30, 8) the limit is 10.5
        // and the ring stays, at (30, 20) it is cut.
        const bool gap = d.x > 0 && d.y > 0 && d.y > 0.35f * d.x;  // open at the upper right
        // Within the gap the value is held at 3 or more, so no point there counts as inside, even
        // at the middle of the stroke where the ring alone gives -7.
        return gap ? std::max(ring, 3.0f) : ring;
      },
      Color::White());
  // The box takes half sizes, so the bar covers x 49 to 79 and runs into the ring, whose inner
  // edge is at x 71.
  painting.Fill([=](Vector2 p) { return Box(p, {64, 48}, {15, 6.5f}, 0); }, Color::White());
  return painting.Sprite();
}

// Tile one: a cloud keeping a gem, with an arrow up to it.
std::shared_ptr<Engine::Sprite> PaintCarousel1() {
  Painting painting(480, 300);
  painting.Fill([](Vector2 p) { return Disc(p, {240, 150}, 132); }, Hex("#FDE3EC"));
  // Three discs and a pill-shaped base joined by min; one function serves both the shadow and the
  // cloud, so they keep the same outline.
  const auto cloud = [](Vector2 p) {
    return std::min({Disc(p, {190, 150}, 48), Disc(p, {250, 178}, 62), Disc(p, {306, 148}, 44),
                     Box(p, {248, 124}, {100, 26}, 26)});
  };
  // Sampling 6 higher paints the shape 6 lower: the cloud's bottom is at y 98, the shadow's at 92.
  // It has to come before the white cloud, which would otherwise be covered.
  painting.Fill([=](Vector2 p) { return cloud(p + Vector2{0, 6}); }, Hex("#F6BED0"));
  painting.Fill(cloud, Color::White());
  PaintGem(painting, {248, 150}, 34, Hex("#46AC6B"), Hex("#A8EBC0"));
  painting.Fill([](Vector2 p) { return Segment(p, {248, 40}, {248, 92}) - 7; }, Hex("#FA246E"));
  // The head spans y 84 to 108 and hides the shaft's end, which reaches y 99.
  painting.Fill([](Vector2 p) { return Polygon(p, {{226, 84}, {270, 84}, {248, 108}}); }, Hex("#FA246E"));
  PaintSparkle(painting, {352, 222}, 16, Hex("#FFC94D"));
  PaintSparkle(painting, {128, 208}, 10, Hex("#72D997"));
  return painting.Sprite();
}

// Tile two: the same gems on a phone and on a tablet.
std::shared_ptr<Engine::Sprite> PaintCarousel2() {
  Painting painting(480, 300);
  painting.Fill([](Vector2 p) { return Disc(p, {240, 150}, 132); }, Hex("#E2F6E9"));
  painting.Fill([](Vector2 p) { return Box(p, {208, 150}, {78, 100}, 14); }, Hex("#5F5F5F"));
  painting.Fill([](Vector2 p) { return Box(p, {208, 152}, {68, 88}, 6); }, Color::White());
  // The phone's left edge at x 280 overlaps the tablet's right edge at x 286, so it is painted
  // after the tablet to stand in front.
  painting.Fill([](Vector2 p) { return Box(p, {318, 124}, {38, 68}, 10); }, Hex("#5F5F5F"));
  painting.Fill([](Vector2 p) { return Box(p, {318, 126}, {31, 58}, 4); }, Color::White());
  PaintGem(painting, {208, 160}, 36, Hex("#FA246E"), Hex("#FF8FB4"));
  PaintGem(painting, {318, 130}, 20, Hex("#FA246E"), Hex("#FF8FB4"));
  painting.Fill([](Vector2 p) { return Segment(p, {180, 96}, {236, 96}) - 4; }, Hex("#F0EBEB"));
  painting.Fill([](Vector2 p) { return Segment(p, {302, 88}, {334, 88}) - 3; }, Hex("#F0EBEB"));
  PaintSparkle(painting, {368, 214}, 14, Hex("#FFC94D"));
  PaintSparkle(painting, {118, 86}, 10, Hex("#FA246E"));
  return painting.Sprite();
}

}  // namespace

void Register() {
  // A function-local static runs its initialiser once, even when threads race for it, so repeated
  // calls register nothing again. The painters are passed as functions and not called here.
  static const bool done = [] {
    UI::PackagedSprites::Register("VelmoConnectLogo", PaintLogo);
    UI::PackagedSprites::Register("VelmoConnectIcon", PaintIcon);
    UI::PackagedSprites::Register("facebook_icon", PaintFacebook);
    UI::PackagedSprites::Register("google_icon", PaintGoogle);
    UI::PackagedSprites::Register("account_carousel_img_1", PaintCarousel1);
    UI::PackagedSprites::Register("account_carousel_img_2", PaintCarousel2);
    return true;
  }();
  (void)done;
}

std::shared_ptr<Engine::Sprite> Logo() {
  Register();
  return UI::PackagedSprites::Load("VelmoConnectLogo");
}

std::shared_ptr<Engine::Sprite> Icon() {
  Register();
  return UI::PackagedSprites::Load("VelmoConnectIcon");
}

}  // namespace Velmo::Connect::AccountSprites
