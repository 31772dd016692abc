/*
 * Keeps a registry of painters by name and a separate cache of the sprites they have produced.
 * Registering only stores the painter; the first Load of a name runs it, names the sprite and its
 * texture, and caches the result for later calls. The cache is a service of the current
 * application, while the registry is static. The built-in cross registers itself during static
 * initialisation.
 */
#include "ui/controllers/packaged_sprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/application.h"

namespace Velmo::UI {
namespace {

// A function-local static is constructed on first use, so registrations made during static
// initialisation find a ready map whatever order the source files are initialised in.
std::map<std::string, PackagedSprites::Painter, std::less<>>& Painters() {
  static std::map<std::string, PackagedSprites::Painter, std::less<>> painters;
  return painters;
}

// The sprites painted in this run.
class PaintedSprites final : public Engine::Service {
 public:
  std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> sprites;
};

// Distance from p to the segment a-b.
float SegmentDistance(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
  const Engine::Vector2 ab = b - a, ap = p - a;
  // Clamping the projection to the segment means points past an end are measured to that end
  // point, which gives the strokes round ends. The points a and b must differ, or this divides by
  // zero.
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  const Engine::Vector2 d = ap - ab * t;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// A white cross with round ends on a transparent square, anti-aliased over one pixel.
std::shared_ptr<Engine::Sprite> PaintCross() {
  constexpr int kSize = 84;
  constexpr float kInset = 14, kHalfStroke = 5;
  auto texture = Engine::Texture2D::Create(kSize, kSize);
  const Engine::Vector2 a{kInset, kInset}, b{kSize - kInset, kSize - kInset};
  const Engine::Vector2 c{kInset, kSize - kInset}, d{kSize - kInset, kInset};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples at the pixel's centre, hence the half.
      const Engine::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float distance = std::min(SegmentDistance(p, a, b), SegmentDistance(p, c, d));
      // Coverage falls from 1 to 0 across the stroke's edge: a distance of 4.5 or less gives 1,
      // exactly 5 gives 0.5, and 5.5 or more gives 0.
      const float coverage = std::clamp(kHalfStroke + 0.5f - distance, 0.0f, 1.0f);
      texture->SetPixel32(x, y, {255, 255, 255, Engine::ToByte(coverage)});
    }
  texture->Apply();
  return Engine::Sprite::FromTexture(texture, 300);
}

const bool kCrossRegistered = [] {
  PackagedSprites::Register("BlurEffectViewCloseButton", PaintCross);
  return true;
}();

}  // namespace

void PackagedSprites::Register(std::string name, Painter painter) { Painters()[std::move(name)] = std::move(painter); }

std::shared_ptr<Engine::Sprite> PackagedSprites::Load(std::string_view name) {
  auto& painted = Engine::Application::Current().GetService<PaintedSprites>().sprites;
  if (auto it = painted.find(name); it != painted.end()) return it->second;
  auto painter = Painters().find(name);
  if (painter == Painters().end()) return nullptr;
  auto sprite = painter->second();
  if (sprite) {
    sprite->SetName(std::string(name));
    if (sprite->GetTexture()) sprite->GetTexture()->SetName(std::string(name));
  }
  // A null result from a painter is cached too, so that painter isn't run again. A name without a
  // painter returned earlier and isn't cached, so it can still be registered and loaded later.
  painted.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace Velmo::UI
