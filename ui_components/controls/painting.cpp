/*
 * Paints pictures in memory into a row-major buffer of float colours that starts fully
 * transparent. Fill turns a shape's signed distance into per-pixel coverage and blends the colour
 * over what is already there, so chained calls stack from bottom to top. Sprite copies the result
 * into a new texture and leaves the buffer as it is. Box and Disc supply distances for Fill's
 * shape callback.
 */
#include "ui_components/controls/painting.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace Velmo::Components {

using Engine::Color;
using Engine::Vector2;

Painting::Painting(int width, int height) : width_(width), height_(height), pixels_(width * height, Color{0, 0, 0, 0}) {}

Painting& Painting::Fill(const Distance& shape, Color color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Samples the pixel's centre and ramps over one pixel across the edge: distance -0.5 or less
      // is full, 0 is half, 0.5 or more is none. At distance 0.2 with alpha 0.5, coverage is 0.3 *
      // 0.5 = 0.15.
      const float coverage = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f) * color.a;
      // Also keeps the division in mix valid, since a is above zero whenever coverage is.
      if (coverage <= 0) continue;
      Color& c = pixels_[y * width_ + x];
      const float a = coverage + c.a * (1 - coverage);
      // Stored colours are not multiplied by alpha, hence the division by a. Red at coverage 0.5
      // over opaque blue gives a = 1 and half of each; over an empty pixel a = 0.5 and red stays
      // 1.
      const auto mix = [&](float top, float below) { return (top * coverage + below * c.a * (1 - coverage)) / a; };
      // All four values are computed before c is assigned, so each mix still reads the old pixel.
      c = {mix(color.r, c.r), mix(color.g, c.g), mix(color.b, c.b), a};
    }
  return *this;
}

std::shared_ptr<Engine::Sprite> Painting::Sprite(Engine::Vector4 border) const {
  auto texture = Engine::Texture2D::Create(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Color& c = pixels_[y * width_ + x];
      texture->SetPixel32(x, y, {Engine::ToByte(c.r), Engine::ToByte(c.g), Engine::ToByte(c.b), Engine::ToByte(c.a)});
    }
  texture->Apply();
  return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(width_), static_cast<float>(height_)}, {0.5f, 0.5f},
                                100, border);
}

}  // namespace Velmo::Components

namespace Velmo::Components::ShapeDistances {

float Box(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  // Symmetry folds the point into one quadrant, measured from a box shrunk by radius. With half
  // {10, 5} and radius 2, the offset {10, 0} gives q = {2, -3} and distance 2 + 0 - 2 = 0, on the
  // edge; the centre gives 0 - 3 - 2 = -5.
  const Vector2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Disc(Vector2 p, Vector2 centre, float radius) { return Length(p - centre) - radius; }

}  // namespace Velmo::Components::ShapeDistances
