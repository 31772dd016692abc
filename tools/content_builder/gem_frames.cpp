#include "tools/content_builder/gem_frames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "tools/content_builder/cuts.h"
#include "tools/content_builder/seeded.h"
#include "tools/content_builder/image.h"

namespace ContentBuilder {

namespace {

// Outline scale of the inner edge of each ring, outermost first: girdle, upper girdle facets,
// star facets; inside the last one lies the table.
constexpr std::array<float, 3> kRingScales = {0.86f, 0.68f, 0.5f};
constexpr int kZones = 4;

int FacetCount(int cut) {
  switch (cut) {
    case 0: case 2: case 5: case 10: return 8;  // step cuts: facets along the sides
    case 1: return 16;                          // brillant
    case 11: return 9;                          // trillion
    default: return 12;
  }
}

// What a cut's slice looks like before lighting: per pixel the coverage of the outline and of
// each ring's inner edge, and the facet the pixel's direction falls in.
struct CutMasks {
  int width = 0, height = 0, facets = 0;
  std::vector<std::array<float, kZones>> zone;  // share of the pixel in each zone, outermost first
  std::vector<float> alpha;
  std::vector<uint8_t> facet, starFacet;        // star facets sit half a facet round
  std::vector<float> angle;
};

CutMasks MakeMasks(int cut, int pixelsPerUnit) {
  CutMasks m;
  const Point size = CutSize(cut);
  m.width = static_cast<int>(std::ceil(size.x * pixelsPerUnit - 0.01f));
  m.height = static_cast<int>(std::ceil(size.y * pixelsPerUnit - 0.01f));
  m.facets = FacetCount(cut);
  const float kx = m.width / size.x, ky = m.height / size.y;
  const Point centre = {m.width / 2.0f, m.height / 2.0f};
  auto coverage = [&](float scale) {
    std::vector<Point> polygon;
    for (const Point& p : CutOutline(cut)) polygon.push_back({centre.x + p.x * scale * kx, centre.y - p.y * scale * ky});
    Image image(m.width, m.height);
    image.FillPolygon(polygon, {1, 1, 1});
    std::vector<float> out(static_cast<size_t>(m.width) * m.height);
    for (size_t i = 0; i < out.size(); ++i) out[i] = image.rgba[i * 4 + 3] / 255.0f;
    return out;
  };
  std::array<std::vector<float>, kZones> nested = {coverage(1), coverage(kRingScales[0]), coverage(kRingScales[1]),
                                                   coverage(kRingScales[2])};
  const size_t n = static_cast<size_t>(m.width) * m.height;
  m.zone.resize(n);
  m.alpha.resize(n);
  m.facet.resize(n);
  m.starFacet.resize(n);
  m.angle.resize(n);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const size_t i = static_cast<size_t>(y) * m.width + x;
      // Inner edges never reach past the outer ones.
      float outer = nested[0][i];
      m.alpha[i] = outer;
      std::array<float, kZones> share{};
      for (int z = 0; z < kZones; ++z) {
        const float inner = z + 1 < kZones ? std::min(outer, nested[static_cast<size_t>(z + 1)][i]) : 0.0f;
        share[static_cast<size_t>(z)] = outer > 0 ? (outer - inner) / m.alpha[i] : 0.0f;
        outer = inner;
      }
      m.zone[i] = share;
      const float a = std::atan2(centre.y - (y + 0.5f), (x + 0.5f) - centre.x);  // y up
      const float turn = (a < 0 ? a + 2 * kPi : a) / (2 * kPi);
      m.angle[i] = a;
      m.facet[i] = static_cast<uint8_t>(std::min(m.facets - 1, static_cast<int>(turn * m.facets)));
      m.starFacet[i] = static_cast<uint8_t>(static_cast<int>(turn * m.facets + 0.5f) % m.facets);
    }
  return m;
}

const CutMasks& Masks(int cut) {
  static std::array<CutMasks, kCutCount> masks;
  static std::once_flag once;
  std::call_once(once, [] {
    for (int c = 0; c < kCutCount; ++c) masks[static_cast<size_t>(c)] = MakeMasks(c, 1);
  });
  return masks[static_cast<size_t>(cut)];
}

Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb Add(Rgb a, Rgb b, float k) { return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k}; }
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// A facet facing `facing` (radians) lit from `light`: diffuse shade and a sharp flash.
Rgb Lit(Rgb colour, float facing, float light, float base, float diffuse) {
  const float c = std::cos(facing - light);
  const float flash = std::pow(std::max(0.0f, c), 24.0f);
  return Mix(Scale(colour, base + diffuse * c), {1, 1, 1}, 0.75f * flash);
}

}  // namespace

std::shared_ptr<Engine::Texture2DArray> GemFrames(int cut, Rgb colour, int pixelsPerUnit) {
  const CutMasks finer = pixelsPerUnit == 1 ? CutMasks() : MakeMasks(cut, pixelsPerUnit);
  const CutMasks& m = pixelsPerUnit == 1 ? Masks(cut) : finer;
  auto array = Engine::Texture2DArray::Create(m.width, m.height, kGemFrames);
  uint8_t* atlas = array->Atlas()->MutableData();  // slice 0 is the top band, rows from the top
  const int facets = m.facets;
  std::vector<Rgb> girdle(static_cast<size_t>(facets)), upper(static_cast<size_t>(facets)), star(static_cast<size_t>(facets));
  for (int frame = 0; frame < kGemFrames; ++frame) {
    const float light = 3 * kPi / 4 + 2 * kPi * frame / kGemFrames;
    for (int f = 0; f < facets; ++f) {
      const float facing = 2 * kPi * (f + 0.5f) / facets;
      const float starFacing = 2 * kPi * f / facets;
      girdle[static_cast<size_t>(f)] = Lit(Mix(colour, {0, 0, 0}, 0.35f), facing, light, 0.75f, 0.25f);
      // Alternate facets lean differently, which breaks the rings into facets.
      upper[static_cast<size_t>(f)] = Lit(colour, facing, light, f % 2 ? 0.82f : 0.68f, 0.3f);
      star[static_cast<size_t>(f)] = Lit(Mix(colour, {1, 1, 1}, 0.12f), starFacing + kPi, light, f % 2 ? 0.9f : 0.78f, 0.22f);
    }
    const Rgb table = Mix(colour, {1, 1, 1}, 0.18f + 0.1f * std::cos(2 * light));
    uint8_t* out = atlas + static_cast<size_t>(frame) * m.width * m.height * 4;
    for (size_t i = 0, n = m.alpha.size(); i < n; ++i) {
      uint8_t* p = out + i * 4;
      if (m.alpha[i] <= 0) {
        std::memset(p, 0, 4);
        continue;
      }
      const auto& share = m.zone[i];
      const float gradient = 1 + 0.12f * std::cos(m.angle[i] - light);
      Rgb c = Scale(girdle[m.facet[i]], share[0]);
      c = Add(c, upper[m.facet[i]], share[1]);
      c = Add(c, star[m.starFacet[i]], share[2]);
      c = Add(c, Scale(table, gradient), share[3]);
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(m.alpha[i]);
    }
  }
  array->Apply();
  return array;
}

}  // namespace ContentBuilder
