/*
 * Paints the components' pictures from signed distance functions and registers a painter for each
 * under its name. A shape is a function from a pixel position, y upwards, to a distance that is
 * negative inside; min joins shapes, max intersects them, and max with a negated distance cuts one
 * out of another. Subtracting a number from the distance to a segment gives a round-ended stroke
 * with that half width. Paint and PaintOutlined then turn the distances into pixels with smooth
 * edges.
 */
#include "ui_components/controls/component_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/shape_distances.h"

namespace Velmo::Components::ComponentSprites {

std::shared_ptr<Engine::Sprite> Paint(int width, int height, const Distance& distance, Engine::Vector4 border) {
  auto texture = Engine::Texture2D::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The edge is smoothed over one pixel: a distance of -0.5 or less gives full alpha, 0 gives
      // half and 0.5 or more gives none. The 0.5 added to x and y samples the pixel's centre.
      const float coverage = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      // The colour stays white even where alpha is zero, so that filtering blends no dark rim into
      // the edge.
      texture->SetPixel32(x, y, {255, 255, 255, Engine::ToByte(coverage)});
    }
  texture->Apply();
  return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f}, 100, border);
}

namespace {

using Engine::Vector2;

// A white shape with a dark outline `outline` pixels wide, for pictures shown untinted.
std::shared_ptr<Engine::Sprite> PaintOutlined(int width, int height, const Distance& distance, float outline,
                                              Engine::Vector2 pivot) {
  auto texture = Engine::Texture2D::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float d = distance({x + 0.5f, y + 0.5f});
      // The outline lies outside the shape: alpha reaches `outline` pixels further than the white
      // fill. With an outline of 4, a pixel at distance 2 has full alpha but no fill, so it gets
      // the dark grey 60; well inside, the fill is 1 and the grey is 255.
      const float coverage = std::clamp(0.5f - (d - outline), 0.0f, 1.0f);
      const float fill = std::clamp(0.5f - d, 0.0f, 1.0f);
      const auto grey = static_cast<uint8_t>(60 + 195 * fill);
      texture->SetPixel32(x, y, {grey, grey, grey, Engine::ToByte(coverage)});
    }
  texture->Apply();
  return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, pivot, 100);
}

using ShapeDistances::Length;
using ShapeDistances::Polygon;
using ShapeDistances::Segment;

std::vector<Vector2> Star(Vector2 c, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and turns 36 degrees a step, so the even points are the five tips and the
    // odd ones the notches between them.
    const float angle = 3.14159265f / 2 + i * 3.14159265f / 5;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
  }
  return points;
}

void RegisterAll() {
  using UI::PackagedSprites;
  // A radius of 47 in a half width of 48 leaves one pixel for the smoothed edge.
  PackagedSprites::Register("UICircle", [] { return Paint(96, 96, [](Vector2 p) { return Length(p - Vector2{48, 48}) - 47; }); });
  PackagedSprites::Register("UIRoundedBar", [] {
    // 96 x 48 with half-circle ends; the nine-slice border keeps the ends round when stretched.
    return Paint(96, 48, [](Vector2 p) { return Segment(p, {24, 24}, {72, 24}) - 23; }, {24, 0, 24, 0});
  });
  PackagedSprites::Register("IconLightbulb", [] {
    return Paint(96, 96, [](Vector2 p) {
      const float bulb = Length(p - Vector2{48, 58}) - 27;
      const float neck = Polygon(p, {{36, 36}, {60, 36}, {56, 24}, {40, 24}});
      const float base = Segment(p, {40, 17}, {56, 17}) - 4;
      const float tip = Segment(p, {44, 9}, {52, 9}) - 3;
      // Negated here, so that the max below removes this stroke from the union of the other four
      // parts.
      const float glint = -(Segment(p, {38, 64}, {44, 72}) - 3.5f);  // a highlight cut out of the glass
      return std::max(std::min({bulb, neck, base, tip}), glint);
    });
  });
  PackagedSprites::Register("IconGem", [] {
    return Paint(96, 96, [](Vector2 p) {
      const float outline = Polygon(p, {{48, 8}, {88, 58}, {72, 80}, {24, 80}, {8, 58}});
      // Facet lines cut into the gem.
      const float facets = std::min({Segment(p, {8, 58}, {88, 58}), Segment(p, {30, 58}, {48, 8}),
                                     Segment(p, {66, 58}, {48, 8})}) - 2.2f;
      return std::max(outline, -facets);
    });
  });
  PackagedSprites::Register("IconStar", [] { return Paint(96, 96, [](Vector2 p) { return Polygon(p, Star({48, 46}, 44, 19)); }); });
  PackagedSprites::Register("IconPalette", [] {
    return Paint(96, 96, [](Vector2 p) {
      // Dividing x by 1.1 widens the disc into an ellipse with half axes of about 41.8 and 38
      // pixels. The result is only close to a true distance along the sides, which is enough for
      // the smoothed edge.
      const float body = Length(Vector2{(p.x - 48) / 1.1f, p.y - 48}) - 38;
      float holes = std::min({Length(p - Vector2{30, 58}) - 7, Length(p - Vector2{48, 70}) - 7,
                              Length(p - Vector2{66, 58}) - 7, Length(p - Vector2{62, 32}) - 10});
      return std::max(body, -holes);
    });
  });
  PackagedSprites::Register("IconClose", [] {
    return Paint(96, 96, [](Vector2 p) {
      return std::min(Segment(p, {24, 24}, {72, 72}), Segment(p, {24, 72}, {72, 24})) - 7;
    });
  });
  PackagedSprites::Register("IconArrow", [] {
    return Paint(96, 96, [](Vector2 p) {
      return std::min({Segment(p, {18, 48}, {76, 48}), Segment(p, {52, 24}, {76, 48}), Segment(p, {52, 72}, {76, 48})}) - 7;
    });
  });
  PackagedSprites::Register("IconSkip", [] {
    return Paint(96, 96, [](Vector2 p) {
      const float first = Polygon(p, {{14, 20}, {50, 48}, {14, 76}});
      const float second = Polygon(p, {{46, 20}, {82, 48}, {46, 76}});
      // Subtracting 2 from the union grows both triangles by two pixels and rounds their corners.
      return std::min(first, second) - 2;
    });
  });
  PackagedSprites::Register("IconCheck", [] {
    return Paint(96, 96, [](Vector2 p) { return std::min(Segment(p, {18, 50}, {40, 28}), Segment(p, {40, 28}, {80, 70})) - 8; });
  });
  // A speech balloon's backdrop: the bar with round ends in the lower four fifths, clear above,
  // so that a backdrop 1.25 times as high as its text, standing on the text's bottom, shows the
  // bar right behind the text.
  PackagedSprites::Register("CalloutBubble", [] {
    // The bar reaches up to 24 + 23 = 47 of the 60 rows; 48 rows would be the four fifths.
    return Paint(96, 60, [](Vector2 p) { return Segment(p, {24, 24}, {72, 24}) - 23; }, {24, 0, 24, 0});
  });
  // Mask holes: opaque around a transparent disc, or around a rounded square whose corners the
  // nine-slice border keeps round.
  PackagedSprites::Register("UIHoleCircle", [] { return Paint(128, 128, [](Vector2 p) { return 63 - Length(p - Vector2{64, 64}); }); });
  // The corner arcs are centred 16 pixels in from the sides, so the 16 pixel border holds each
  // whole corner and only straight edges stretch.
  PackagedSprites::Register("UIHoleRoundedSquare", [] {
    return Paint(64, 64, [](Vector2 p) {
      // Measures from an inner square of half side 16: q is zero inside it, has one non-zero part
      // beside it and two beyond its corners, where its length gives the round corner.
      const Vector2 q{std::max(std::abs(p.x - 32) - 16, 0.0f), std::max(std::abs(p.y - 32) - 16, 0.0f)};
      // The sign is turned round to make a hole. The centre gives 15.5 and is transparent; the
      // corner pixel at (0.5, 0.5) gives about -6.4 and is opaque.
      return 15.5f - Length(q);
    }, {16, 16, 16, 16});
  });
  PackagedSprites::Register("UIRing", [] {
    // The absolute value turns the circle of radius 42 into a band 5 pixels to each side, from 37
    // to 47.
    return Paint(96, 96, [](Vector2 p) { return std::abs(Length(p - Vector2{48, 48}) - 42) - 5; });
  });
  // An almond eye with its pupil; the closed eye is crossed by a slash.
  const auto eye = [](Vector2 p) {
    // The overlap of two discs of radius 58 whose centres lie 40 below and above the middle. It is
    // 58 - 40 = 18 high on each side and 42 wide, as the root of 58 * 58 - 40 * 40.
    const float lids = std::max(Length(p - Vector2{48, 8}) - 58, Length(p - Vector2{48, 88}) - 58);
    // Keeps only a stroke along the lids, 4 pixels to each side, so the eye stays clear around the
    // pupil.
    const float outline = std::abs(lids) - 4;
    const float pupil = Length(p - Vector2{48, 48}) - 12;
    return std::min(outline, pupil);
  };
  PackagedSprites::Register("eye_on", [eye] { return Paint(96, 96, eye); });
  PackagedSprites::Register("eye_off", [eye] {
    return Paint(96, 96, [eye](Vector2 p) {
      const float slash = Segment(p, {16, 16}, {80, 80});
      // First clears a band of half width 9 through the eye, then draws the slash of half width 4
      // in it, which leaves a gap of 5 pixels on either side.
      return std::min(std::max(eye(p), -(slash - 9)), slash - 4);
    });
  });
  // Gem silhouettes shown in turn by the loading ring.
  PackagedSprites::Register("GemShapeHexagon", [] {
    return Paint(96, 96, [](Vector2 p) {
      std::vector<Vector2> points;
      for (int i = 0; i < 6; ++i) {
        // The first corner is at the top and the others follow at 60 degree steps.
        const float angle = 3.14159265f / 2 + i * 3.14159265f / 3;
        points.push_back({48 + 44 * std::cos(angle), 48 + 44 * std::sin(angle)});
      }
      return Polygon(p, points);
    });
  });
  PackagedSprites::Register("GemShapeDiamond", [] {
    return Paint(96, 96, [](Vector2 p) { return Polygon(p, {{48, 4}, {90, 60}, {72, 84}, {24, 84}, {6, 60}}); });
  });
  PackagedSprites::Register("GemShapeCushion", [] {
    return Paint(96, 96, [](Vector2 p) {
      // The same rounded square as in the hole above but filled: a core of half side 24 plus a
      // radius of 20 reaches 44 pixels from the middle.
      const Vector2 d{std::max(std::abs(p.x - 48) - 24, 0.0f), std::max(std::abs(p.y - 48) - 24, 0.0f)};
      return Length(d) - 20;
    });
  });
  // The tutorial hand, its fingertip at the pivot: the index finger up, pressed (shorter, with a
  // touch ring), and the three frames of a pinch (thumb and index moving apart).
  const auto palm = [](Vector2 p, float indexLength, float thumbAngle) {
    const float body = Segment(p, {60, 40}, {64, 58}) - 26;
    const float index = Segment(p, {48, 70}, {48, 70 + indexLength}) - 10;
    // The thumb's end moves on a circle of radius 34; angle 0 points left and larger angles lift
    // it towards the upright index.
    const Vector2 thumbEnd{60 - 34 * std::cos(thumbAngle), 56 + 34 * std::sin(thumbAngle)};
    const float thumb = Segment(p, {56, 50}, thumbEnd) - 10;
    const float fingers = std::min({Segment(p, {66, 66}, {67, 86}) - 9, Segment(p, {82, 62}, {83, 80}) - 8});
    return std::min({body, index, thumb, fingers});
  };
  PackagedSprites::Register("HandFingerUp", [palm] {
    // Pivots are fractions of the picture's size. This one is on the index finger's axis at x =
    // 48, 6 pixels below the round tip's top at 70 + 46 + 10 = 126.
    return PaintOutlined(112, 128, [palm](Vector2 p) { return palm(p, 46, 0.5f); }, 4, {48.0f / 112, 120.0f / 128});
  });
  PackagedSprites::Register("HandFingerDown", [palm] {
    return PaintOutlined(112, 128, [palm](Vector2 p) {
      // Centred on the pivot, so the ring surrounds the point that is touched.
      const float ring = std::abs(Length(p - Vector2{48, 106}) - 16) - 2;
      return std::min(palm(p, 30, 0.5f), ring);
    }, 4, {48.0f / 112, 106.0f / 128});
  });
  for (int frame = 0; frame < 3; ++frame)
    PackagedSprites::Register("HandZoom" + std::to_string(frame), [palm, frame] {
      // Gives 0.5, 0.95 and 1.4 radians for frames 0 to 2, while the index keeps its length.
      const float angle = 0.5f + 0.45f * frame;
      return PaintOutlined(112, 128, [palm, angle](Vector2 p) { return palm(p, 40, angle); }, 4,
                           {48.0f / 112, 112.0f / 128});
    });
  // An exclamation mark in a disc.
  PackagedSprites::Register("IconError", [] {
    return Paint(96, 96, [](Vector2 p) {
      const float disc = Length(p - Vector2{48, 48}) - 44;
      // A stroke with a dot below it; the max that follows cuts both out of the disc.
      const float mark = std::min(Segment(p, {48, 42}, {48, 72}) - 7, Length(p - Vector2{48, 25}) - 7);
      return std::max(disc, -mark);
    });
  });
}

}  // namespace

void Register() {
  // A static local is initialised once, so later calls skip RegisterAll; the comma operator only
  // supplies the value to store.
  static const bool registered = (RegisterAll(), true);
  (void)registered;
}

}  // namespace Velmo::Components::ComponentSprites
