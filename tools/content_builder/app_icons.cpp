/*
 * Draws the sister applications' icons in code, each as a gradient tile with white polygons
 * painted over it. Base makes the tile, one function per application adds the emblem, and
 * AppIconPicture picks that function by id. A new icon needs its id both in AppIconIds and in
 * AppIconPicture, since nothing else ties the two together.
 */
#include "tools/content_builder/app_icons.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/content_builder/pictures.h"

namespace ContentBuilder {
namespace {

constexpr int kSide = 128;
constexpr Rgb kWhite{1, 1, 1};

// Approximates a circle by 48 corners, one every 7.5 degrees, because the emblems are filled as
// polygons.
std::vector<Point> Disc(Point c, float r) {
  std::vector<Point> points;
  for (int i = 0; i < 48; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 48;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return points;
}

Image Base(Rgb top, Rgb bottom) {
  Image gradient(kSide, kSide);
  gradient.VerticalGradient(top, bottom);
  // Only the rounded square keeps the gradient.
  Image mask(kSide, kSide);
  // Leaves a margin of 4 pixels on each side, so the tile is 120 pixels wide.
  mask.FillPolygon(RoundedRect(4, 4, kSide - 8, kSide - 8, 28), kWhite);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) gradient.At(x, y)[3] = mask.At(x, y)[3];
  return gradient;
}

Image Brindlo() {
  Image image = Base({1.0f, 0.55f, 0.5f}, {0.9f, 0.33f, 0.3f});
  // Centres at x = 34, 64 and 94 with radius 12 leave 6 pixels between the discs.
  for (int i = 0; i < 3; ++i) image.FillPolygon(Disc({34.0f + 30 * i, 64}, 12), kWhite);
  image.FillPolygon(Disc({64, 34}, 8), kWhite, 0.6f);
  image.FillPolygon(Disc({64, 94}, 8), kWhite, 0.6f);
  return image;
}

Image Tovaquin() {
  Image image = Base({0.55f, 0.48f, 0.9f}, {0.35f, 0.28f, 0.72f});
  image.FillPolygon({{22, 40}, {60, 46}, {60, 96}, {22, 88}}, kWhite);
  image.FillPolygon({{68, 46}, {106, 40}, {106, 88}, {68, 96}}, kWhite);
  image.FillPolygon({{60, 46}, {68, 46}, {68, 96}, {60, 96}}, kWhite, 0.55f);
  return image;
}

Image Orvandel() {
  Image image = Base({0.3f, 0.8f, 0.76f}, {0.08f, 0.55f, 0.52f});
  image.FillPolygon({{64, 20}, {94, 56}, {64, 96}, {34, 56}}, kWhite);
  image.FillPolygon({{62, 96}, {66, 96}, {74, 116}, {70, 116}}, kWhite, 0.8f);
  image.FillPolygon({{64, 20}, {94, 56}, {64, 56}}, {0.08f, 0.55f, 0.52f}, 0.25f);
  return image;
}

}  // namespace

const std::vector<std::string>& AppIconIds() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> ids{"brindlo", "tovaquin", "orvandel"};
  return ids;
}

Image AppIconPicture(const std::string& id) {
  if (id == "brindlo") return Brindlo();
  if (id == "tovaquin") return Tovaquin();
  if (id == "orvandel") return Orvandel();
  throw std::invalid_argument("no icon for the sister app " + id);
}

}  // namespace ContentBuilder
