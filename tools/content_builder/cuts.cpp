/*
 * Builds the gem shapes and places them as slots. UnitOutline draws a shape in a unit square,
 * CutOutline stretches it to the size CutSize derives from the ratio table, and SlotOutline
 * scales, turns and moves a copy. The cut number indexes the names and the ratios and selects the
 * outline, so all three must keep the same order. The lookups do not check it: it must lie in 0 to
 * 11.
 */
#include "tools/content_builder/cuts.h"

#include <array>
#include <cmath>

#include "tools/content_builder/seeded.h"

namespace ContentBuilder {

namespace {

constexpr std::array<float, kCutCount> kRatios = {1, 1, 1, 1, 1, 0.736f, 1, 2.018f, 0.718f, 0.723f, 0.732f, 0.95f};

// Unit outlines, fitted to [-0.5, 0.5] on both axes, then stretched to the envelope.
std::vector<Point> UnitOutline(int cut) {
  std::vector<Point> p;
  auto ring = [&](int n, auto radius) {
    for (int i = 0; i < n; ++i) {
      const float a = 2 * kPi * i / n;
      const float r = radius(a);
      p.push_back({0.5f * r * std::cos(a), 0.5f * r * std::sin(a)});
    }
  };
  auto cutCorners = [&](float c) {
    // c is a share of each side, so the corner stretches with the envelope: cut 5 loses about 8
    // units in width but 11 in height.
    p = {{-0.5f + c, -0.5f}, {0.5f - c, -0.5f}, {0.5f, -0.5f + c}, {0.5f, 0.5f - c},
         {0.5f - c, 0.5f},   {-0.5f + c, 0.5f}, {-0.5f, 0.5f - c}, {-0.5f, -0.5f + c}};
  };
  switch (cut) {
    case 0: cutCorners(0.2f); break;                                // assher
    case 1: case 8: ring(40, [](float) { return 1.0f; }); break;    // brillant, ovale
    case 2: case 10: p = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}; break;
    case 3:                                                          // coeur
      for (int i = 0; i < 48; ++i) {
        const float a = 2 * kPi * i / 48;
        const float x = 16 * std::pow(std::sin(a), 3.0f);
        const float y = 13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a);
        p.push_back({x / 34.0f, (y + 2.5f) / 31.0f});
      }
      break;
    case 4:                                                          // coussin: superellipse
      ring(40, [](float a) {
        return 1.0f / std::pow(std::pow(std::abs(std::cos(a)), 4.0f) + std::pow(std::abs(std::sin(a)), 4.0f), 0.25f);
      });
      break;
    case 5: cutCorners(0.15f); break;                                // emeraude
    case 6: case 9:                                                  // goutte, poire: point on top
      for (int i = 0; i < 40; ++i) {
        const float a = 2 * kPi * i / 40;
        // At a = 0 both sines vanish, giving the tip at the top; at half a turn sin(a / 2) is 1
        // and the bottom is round. Points run clockwise here, which Triangulate accepts.
        p.push_back({0.5f * std::sin(a) * std::sin(a / 2), 0.5f * std::cos(a)});
      }
      break;
    case 7:                                                          // navette: lens
      for (int i = 0; i < 40; ++i) {
        const float a = 2 * kPi * i / 40;
        const float c = std::cos(a), s = std::sin(a);
        // This is |s| to the power 1.5 with the sign of s kept, so the ends are slimmer than an
        // ellipse's.
        p.push_back({0.5f * c, 0.5f * s * std::sqrt(std::abs(s))});
      }
      break;
    default:                                                         // trillion: rounded triangle
      ring(3 * 12, [](float a) {
        // The angle from the middle of the nearest side, -60 to 60 degrees. The radius factor
        // grows from 0.81 there to 1.12 at a corner, and one corner points straight up.
        const float sector = std::fmod(a + kPi / 6, 2 * kPi / 3) - kPi / 3;
        return 0.62f / std::cos(sector) * 0.5f + 0.5f;
      });
      for (Point& q : p) q.y -= 0.05f;
      break;
  }
  // Fit the bounding box to [-0.5, 0.5]^2.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Point& q : p) minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  // Each axis is fitted on its own, so every outline touches all four sides of its envelope.
  // CutMesh relies on this for texture coordinates that span 0 to 1.
  for (Point& q : p) q = {(q.x - minX) / (maxX - minX) - 0.5f, (q.y - minY) / (maxY - minY) - 0.5f};
  return p;
}

}  // namespace

const char* CutName(int cut) {
  static constexpr std::array<const char*, kCutCount> names = {"assher", "brillant", "carre", "coeur", "coussin", "emeraude",
                                                               "goutte", "navette", "ovale", "poire", "rectangle", "trillion"};
  return names[static_cast<size_t>(cut)];
}

float CutRatio(int cut) { return kRatios[static_cast<size_t>(cut)]; }

Point CutSize(int cut) {
  const float r = CutRatio(cut);
  // The larger side is always kGemSize: ratio 2.018 gives about 73 x 36.2, ratio 0.736 about 53.7
  // x 73.
  return r < 1 ? Point{kGemSize * r, kGemSize} : Point{kGemSize, kGemSize / r};
}

const std::vector<Point>& CutOutline(int cut) {
  // All outlines are built on the first call, which the language makes thread-safe for a local
  // static; the returned references stay valid until the program exits.
  static const std::array<std::vector<Point>, kCutCount> outlines = [] {
    std::array<std::vector<Point>, kCutCount> all;
    for (int c = 0; c < kCutCount; ++c) {
      const Point size = CutSize(c);
      for (Point q : UnitOutline(c)) all[static_cast<size_t>(c)].push_back({q.x * size.x, q.y * size.y});
    }
    return all;
  }();
  return outlines[static_cast<size_t>(cut)];
}

std::vector<Point> SlotOutline(int cut, float t, float s, Point centre) {
  const float c = std::cos(t), sn = std::sin(t);
  std::vector<Point> out;
  out.reserve(CutOutline(cut).size());
  for (const Point& q : CutOutline(cut))
    out.push_back({centre.x + (q.x * c - q.y * sn) * s, centre.y + (q.x * sn + q.y * c) * s});
  return out;
}

}  // namespace ContentBuilder
