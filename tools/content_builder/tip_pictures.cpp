/*
 * Draws the tutorial tips as 640 x 320 pictures built from a few shared shapes: slots, gems, a gem
 * tray, fingertips, lines and arrows. TipPictures gives Picture one scene callback per tip;
 * Picture paints the background, runs the scene, lays an empty caption band over the bottom and
 * rounds the corners. Scene positions are pixels with y down, set by hand to match the spacing in
 * SlotRow and Tray, so a change to either must be carried into the scenes.
 */
#include "tools/content_builder/tip_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/content_builder/pictures.h"

namespace ContentBuilder {
namespace {

constexpr int kWidth = 640, kHeight = 320;
// Row 224: whatever a scene draws below it is hidden by the band.
constexpr float kBandTop = kHeight * 0.7f;
constexpr float kCorner = 28;
constexpr float kPi = 3.14159265f;

const Rgb kSky{0.99f, 0.95f, 0.96f}, kSkyLow{0.96f, 0.89f, 0.93f};
const Rgb kBand{0.86f, 0.42f, 0.60f}, kBandLow{0.74f, 0.33f, 0.52f};
const Rgb kSlot{0.84f, 0.80f, 0.83f}, kSlotRim{0.72f, 0.67f, 0.71f};
const Rgb kTray{1, 1, 1}, kFinger{0.36f, 0.30f, 0.62f}, kWhite{1, 1, 1};
const Rgb kGems[] = {{0.93f, 0.36f, 0.55f}, {0.36f, 0.62f, 0.93f}, {0.98f, 0.74f, 0.26f},
                     {0.40f, 0.80f, 0.60f}, {0.64f, 0.46f, 0.90f}};

// A regular polygon whose first point lies to the right of the centre. 48 steps look round; Gem
// passes 8 to get its octagon.
std::vector<Point> Circle(Point c, float r, int steps = 48) {
  std::vector<Point> out;
  for (int i = 0; i < steps; ++i) {
    const float a = 2 * kPi * i / steps;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

void Line(Image& image, Point a, Point b, float width, Rgb colour, float alpha = 1) {
  // The lower limit avoids a division by zero when both ends coincide; the two end circles then
  // draw a dot.
  const float dx = b.x - a.x, dy = b.y - a.y, length = std::max(1e-3f, std::hypot(dx, dy));
  // The normal to the line, half the width long, so the bar extends equally to both sides.
  const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  image.FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour, alpha);
  image.FillPolygon(Circle(a, width / 2, 16), colour, alpha);
  image.FillPolygon(Circle(b, width / 2, 16), colour, alpha);
}

void Arrow(Image& image, Point from, Point to, Rgb colour) {
  const float dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  // The ends must differ, because the length divides here. The shaft stops 16 pixels before the
  // tip while the head reaches back 25.6, so they overlap and no gap shows.
  const float ux = dx / length, uy = dy / length, head = 16;
  Line(image, from, {to.x - ux * head, to.y - uy * head}, 7, colour);
  image.FillPolygon({{to.x, to.y}, {to.x - ux * head * 1.6f - uy * head, to.y - uy * head * 1.6f + ux * head},
                     {to.x - ux * head * 1.6f + uy * head, to.y - uy * head * 1.6f - ux * head}},
                    colour);
}

void Ring(Image& image, Point c, float r, float width, Rgb colour, float alpha) {
  constexpr int kSteps = 40;
  // Built from 40 four-sided pieces because a filled circle would cover the middle. The width is
  // taken inwards from r.
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = 2 * kPi * i / kSteps, a1 = 2 * kPi * (i + 1) / kSteps;
    const Point p0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, p1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    image.FillPolygon({{p0.x, p0.y}, {p1.x, p1.y}, {c.x + (r - width) * std::cos(a1), c.y + (r - width) * std::sin(a1)},
                       {c.x + (r - width) * std::cos(a0), c.y + (r - width) * std::sin(a0)}},
                      colour, alpha);
  }
}

void EmptySlot(Image& image, Point c, float r) {
  image.FillPolygon(Circle(c, r), kSlotRim);
  // Being 3 smaller and 1.5 lower, the inner disc leaves a rim of 4.5 pixels at the top and 1.5 at
  // the bottom, which makes the slot look sunken.
  image.FillPolygon(Circle({c.x, c.y + 1.5f}, r - 3), kSlot);
}

// A cut gem seen from above: an octagon with a lighter table and a highlight.
void Gem(Image& image, Point c, float r, Rgb colour) {
  // The shadow comes first, so the body covers all of it but the part sticking out at the lower
  // right.
  image.FillPolygon(Circle({c.x + 2, c.y + 4}, r, 8), {0.3f, 0.2f, 0.3f}, 0.18f);
  image.FillPolygon(Circle(c, r, 8), Mix(colour, {0, 0, 0}, 0.15f));
  image.FillPolygon(Circle(c, r * 0.62f, 8), Mix(colour, {1, 1, 1}, 0.25f));
  image.FillPolygon({{c.x - r * 0.5f, c.y - r * 0.2f}, {c.x - r * 0.15f, c.y - r * 0.55f}, {c.x, c.y - r * 0.35f},
                     {c.x - r * 0.35f, c.y}},
                    kWhite, 0.7f);
}

// A fingertip touching the screen: a soft halo and a solid dot.
void Touch(Image& image, Point c, bool holding = false) {
  if (holding) {
    Ring(image, c, 46, 4, kFinger, 0.25f);
    Ring(image, c, 36, 4, kFinger, 0.4f);
  }
  image.FillPolygon(Circle(c, 26), kFinger, 0.25f);
  image.FillPolygon(Circle(c, 15), kFinger, 0.9f);
  image.FillPolygon(Circle({c.x - 4, c.y - 4}, 5), kWhite, 0.5f);
}

// A row of slots; the first `filled` hold gems of the colour.
void SlotRow(Image& image, float y, int count, int filled, Rgb colour, float x0 = 120, float step = 58) {
  for (int i = 0; i < count; ++i) {
    // With the defaults, column i is at 120 + 58 * i: column 3 at 294 and the last of eight at
    // 526.
    const Point c{x0 + i * step, y};
    EmptySlot(image, c, 22);
    if (i < filled) Gem(image, c, 20, colour);
  }
}

// The gem tray: a white bar with the gems in a row; the selected one sits higher, ringed.
void Tray(Image& image, int selected, float lift = 0) {
  image.FillPolygon(RoundedRect(60, 150, 520, 64, 24), {0.5f, 0.35f, 0.45f}, 0.12f);
  image.FillPolygon(RoundedRect(60, 146, 520, 64, 24), kTray);
  for (int i = 0; i < 5; ++i) {
    // Gems sit on the bar's middle line, 146 + 32 = 178, and lift raises the selected one: gem 1
    // with a lift of 34 is at (230, 144).
    const Point c{140.0f + i * 90, 178.0f - (i == selected ? lift : 0)};
    if (i == selected) Ring(image, c, 30, 4, kBand, 1);
    Gem(image, c, 22, kGems[i]);
  }
}

// Transparent outside the picture's rounded rectangle, with smooth edges.
void RoundCorners(Image& image) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The nearest point of the rectangle inset by the corner radius. A pixel further than 28
      // from it is outside: (0, 0) is 38.9 away and gets coverage 0, while (0, 160) is 27.5 away
      // and keeps its alpha. The half pixel around the limit smooths the edge.
      const float cx = std::clamp(x + 0.5f, kCorner, image.width - kCorner);
      const float cy = std::clamp(y + 0.5f, kCorner, image.height - kCorner);
      const float outside = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - kCorner;
      const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
      image.At(x, y)[3] = static_cast<uint8_t>(image.At(x, y)[3] * coverage);
    }
}

Image Picture(const std::function<void(Image&)>& scene) {
  Image image(kWidth, kHeight);
  image.VerticalGradient(kSky, kSkyLow);
  scene(image);
  // The caption band.
  Image band(kWidth, kHeight - static_cast<int>(kBandTop));
  band.VerticalGradient(kBand, kBandLow);
  for (int y = 0; y < band.height; ++y)
    for (int x = 0; x < band.width; ++x) {
      const uint8_t* p = band.At(x, y);
      image.Blend(x, static_cast<int>(kBandTop) + y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}, 1);
    }
  // Has to come last, since it cuts the corners of both the background and the band.
  RoundCorners(image);
  return image;
}

}  // namespace

// The pictures come back in the order they are added, so a tip inserted in the middle moves the
// index of those after it.
std::vector<Image> TipPictures() {
  std::vector<Image> pictures;
  // Tap a slot to fill it.
  pictures.push_back(Picture([](Image& image) {
    SlotRow(image, 70, 8, 3, kGems[0]);
    SlotRow(image, 140, 8, 0, kGems[0]);
    // Fills column 3, the first empty slot after the three filled ones. The finger is set a little
    // lower and to the right so that the gem stays visible.
    Gem(image, {120 + 3 * 58, 70}, 20, kGems[0]);
    Touch(image, {120 + 3 * 58 + 10, 84});
  }));
  // Two fingers move the board.
  pictures.push_back(Picture([](Image& image) {
    for (int row = 0; row < 3; ++row) SlotRow(image, 50.0f + row * 60, 5, row == 1 ? 2 : 1, kGems[1], 80, 58);
    Touch(image, {380, 90});
    Touch(image, {450, 130});
    Arrow(image, {400, 180}, {560, 180}, kFinger);
    Arrow(image, {380, 40}, {540, 40}, kFinger);
  }));
  // Slide over a row to fill it.
  pictures.push_back(Picture([](Image& image) {
    SlotRow(image, 110, 8, 5, kGems[2]);
    // The faint trail ends at column 4, the last filled slot, and the arrow goes on over the empty
    // columns 5 and 6.
    Line(image, {110, 150}, {120 + 4 * 58, 150}, 8, kFinger, 0.35f);
    Arrow(image, {120 + 4 * 58, 150}, {120 + 6 * 58, 150}, kFinger);
    Touch(image, {120 + 4 * 58 + 8, 124});
  }));
  // Pinch to zoom.
  pictures.push_back(Picture([](Image& image) {
    EmptySlot(image, {320, 110}, 62);
    Gem(image, {320, 110}, 56, kGems[4]);
    for (int i = 0; i < 3; ++i) EmptySlot(image, {110.0f + i * 34, 190}, 12);
    Touch(image, {196, 66});
    Touch(image, {444, 156});
    // The arrows point away from the large gem between the fingers, for spreading them.
    Arrow(image, {176, 50}, {110, 20}, kFinger);
    Arrow(image, {466, 172}, {530, 200}, kFinger);
  }));
  // Tap a gem of the tray to select it.
  pictures.push_back(Picture([](Image& image) {
    SlotRow(image, 60, 8, 0, kGems[0]);
    Tray(image, 2, 8);
    Touch(image, {334, 186});
  }));
  // Press, hold and drag to fill many slots.
  pictures.push_back(Picture([](Image& image) {
    SlotRow(image, 60, 8, 0, kGems[3]);
    SlotRow(image, 130, 8, 0, kGems[3]);
    // Slot centres of the two rows above: columns 0 to 2 at y 60, then 3 to 5 at y 130.
    const Point path[] = {{120, 60}, {178, 60}, {236, 60}, {294, 130}, {352, 130}, {410, 130}};
    for (const Point& c : path) Gem(image, c, 20, kGems[3]);
    // Joins six points with five segments; the 6 must follow the length of path.
    for (int i = 0; i + 1 < 6; ++i) Line(image, path[i], path[i + 1], 6, kFinger, 0.3f);
    Touch(image, {120, 60}, true);
    Arrow(image, {430, 130}, {520, 130}, kFinger);
    Touch(image, {420, 142});
  }));
  // Press and hold a gem to pick it up.
  pictures.push_back(Picture([](Image& image) {
    SlotRow(image, 60, 8, 0, kGems[0]);
    Tray(image, 1, 34);
    Touch(image, {244, 160}, true);
  }));
  // Press and hold the tray to see where a gem goes.
  pictures.push_back(Picture([](Image& image) {
    for (int i = 0; i < 8; ++i) {
      const Point c{120.0f + i * 58, 60};
      EmptySlot(image, c, 22);
      // Rings columns 1, 4 and 7 in the colour of gem 4, the one selected in the tray below.
      if (i % 3 == 1) Ring(image, c, 29, 5, kGems[4], 0.9f);
    }
    Tray(image, 4);
    Touch(image, {514, 190}, true);
  }));
  return pictures;
}

}  // namespace ContentBuilder
