/*
 * Paints white icons from distance functions, some on a shared round button, and registers their
 * painters by name. A shape covers the points where its distance is negative, with y pointing up:
 * min joins shapes, max intersects them, and abs(d) - w turns an outline into a stroke 2w wide.
 * Later fills lie over earlier ones.
 */
#include "game_screen/complete/complete_sprites.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/color_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/painting.h"

namespace Velmo::Sparvo::CompleteSprites {
namespace {

using Components::Painting;
using Engine::Color;
using Engine::Vector2;
namespace Shapes = Components::ShapeDistances;

constexpr int kSide = 120;
constexpr Vector2 kCentre{60, 60};

// A pink disc over a soft shadow: the background of the view's round buttons.
Painting RoundButton() {
  Painting painting(kSide, kSide);
  // The shadow goes first because the pink disc covers most of it: it reaches down to y = 0, the
  // disc only to y = 8, which leaves a rim below.
  painting.Fill([](Vector2 p) { return Shapes::Disc(p, {60, 56}, 56); }, {0.29f, 0.23f, 0.26f, 0.25f});
  painting.Fill([](Vector2 p) { return Shapes::Disc(p, {60, 62}, 54); }, Utility::ColorExtensions::ToColor("#FA246E"));
  return painting;
}

// Three quarters of a ring turning clockwise from the top, with an arrow head at its end.
std::shared_ptr<Engine::Sprite> PaintReplay() {
  Painting painting = RoundButton();
  const Vector2 c{60, 62};
  painting.Fill(
      [=](Vector2 p) {
        // A stroke 12 wide around radius 24, so the ring spans radii 18 to 30.
        const float ring = std::abs(Shapes::Disc(p, c, 24)) - 6;
        const Vector2 d = p - c;
        const bool gap = d.x < 0 && d.y > 0;  // open at the upper left
        // A huge distance puts the quarter far outside the shape, which leaves it unpainted.
        return gap ? 1e9f : ring;
      },
      Color::White());
  // The head sits on the ring's top at y = 86, with its tip at x = 46 pointing into the open
  // quarter.
  painting.Fill([=](Vector2 p) { return Shapes::Polygon(p, {{c.x - 14, c.y + 24}, {c.x + 4, c.y + 38}, {c.x + 4, c.y + 10}}); },
                Color::White());
  return painting.Sprite();
}

// A brush: a slanted handle and a rounded tip with a drop of paint.
std::shared_ptr<Engine::Sprite> PaintBackToGame() {
  Painting painting = RoundButton();
  // Subtracting 5 from the distance to the line gives a handle 10 wide with round ends.
  painting.Fill([](Vector2 p) { return Shapes::Segment(p, {80, 86}, {60, 62}) - 5; }, Color::White());
  painting.Fill([](Vector2 p) { return Shapes::Polygon(p, {{54, 70}, {66, 58}, {52, 40}, {36, 38}, {40, 54}}); },
                Color::White());
  painting.Fill([](Vector2 p) { return Shapes::Disc(p, {78, 40}, 6); }, Color::White());
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintValidate() {
  Painting painting = RoundButton();
  // Both strokes share the point (54, 48), so the joint of the tick is rounded and has no gap.
  painting.Fill([](Vector2 p) { return std::min(Shapes::Segment(p, {38, 64}, {54, 48}), Shapes::Segment(p, {54, 48}, {84, 80})) - 7; },
                Color::White());
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintHowToPlay() {
  Painting painting = RoundButton();
  // The question mark: an open ring, a stem and a dot.
  painting.Fill(
      [](Vector2 p) {
        const Vector2 c{60, 78};
        const float ring = std::abs(Shapes::Disc(p, c, 16)) - 6;
        const Vector2 d = p - c;
        const bool open = d.x < 0 && d.y < 0;  // the lower-left quarter is left out
        const float hook = open ? 1e9f : ring;
        // The stem starts at the ring's lowest point, y = 62, and ends at 50 - 6 = 44, which
        // leaves 3 units above the dot's top at 41.
        return std::min(hook, Shapes::Segment(p, {60 + 2, 62}, {60, 50}) - 6);
      },
      Color::White());
  painting.Fill([](Vector2 p) { return Shapes::Disc(p, {60, 34}, 7); }, Color::White());
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintSwitchColor() {
  Painting painting(kSide, kSide);
  painting.Fill([](Vector2 p) { return std::abs(Shapes::Disc(p, kCentre, 44)) - 6; }, Color::White());
  // The second term is negative only left of the centre, so max keeps the left half of the disc.
  painting.Fill([](Vector2 p) { return std::max(Shapes::Disc(p, kCentre, 44), p.x - kCentre.x); }, Color::White());
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintShareAndroid() {
  Painting painting(kSide, kSide);
  const Vector2 top{82, 90}, middle{36, 60}, bottom{82, 30};
  // The lines run from centre to centre; the discs painted afterwards cover their ends.
  painting.Fill([=](Vector2 p) { return std::min(Shapes::Segment(p, middle, top), Shapes::Segment(p, middle, bottom)) - 4.5f; },
                Color::White());
  for (const Vector2 dot : {top, middle, bottom})
    painting.Fill([=](Vector2 p) { return Shapes::Disc(p, dot, 15); }, Color::White());
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintShareApple() {
  Painting painting(kSide, kSide);
  painting.Fill(
      [](Vector2 p) {
        const float box = std::abs(Shapes::Box(p, {60, 42}, {30, 30}, 6)) - 4;
        // Cuts a gap 28 wide into the top edge. The arrow's shaft is 9 wide and passes through
        // with 9.5 units free on either side.
        const bool opening = std::abs(p.x - 60) < 14 && p.y > 60;
        return opening ? 1e9f : box;
      },
      Color::White());
  painting.Fill([](Vector2 p) { return Shapes::Segment(p, {60, 46}, {60, 98}) - 4.5f; }, Color::White());
  painting.Fill([](Vector2 p) { return Shapes::Polygon(p, {{44, 90}, {76, 90}, {60, 108}}); }, Color::White());
  return painting.Sprite();
}

std::shared_ptr<Engine::Sprite> PaintRecord() {
  Painting painting(kSide, kSide);
  // The ring covers radii 41 to 51 and the dot ends at 28, so a band of 13 stays clear.
  painting.Fill([](Vector2 p) { return std::abs(Shapes::Disc(p, kCentre, 46)) - 5; }, Color::White());
  painting.Fill([](Vector2 p) { return Shapes::Disc(p, kCentre, 28); }, Color::White());
  return painting.Sprite();
}

}  // namespace

void Register() {
  // A local static is initialised once, so repeated calls register nothing again.
  static const bool done = [] {
    UI::PackagedSprites::Register("CompleteReplay", PaintReplay);
    UI::PackagedSprites::Register("CompleteBackToGame", PaintBackToGame);
    UI::PackagedSprites::Register("CompleteValidate", PaintValidate);
    UI::PackagedSprites::Register("IconHowToPlay", PaintHowToPlay);
    UI::PackagedSprites::Register("IconSwitchColor", PaintSwitchColor);
    UI::PackagedSprites::Register("IconShareAndroid", PaintShareAndroid);
    UI::PackagedSprites::Register("IconShareApple", PaintShareApple);
    UI::PackagedSprites::Register("IconRecord", PaintRecord);
    return true;
  }();
  (void)done;
}

}  // namespace Velmo::Sparvo::CompleteSprites
