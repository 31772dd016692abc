#pragma once
// Painting: layers of shapes in colours painted over each other with smooth edges, for the
// pictures painted in code (y grows upwards; shapes are signed distances in pixels, negative
// inside, see shape_distances.h).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "ui_components/controls/shape_distances.h"

namespace Velmo::Components {

class Painting {
 public:
  using Distance = std::function<float(Engine::Vector2 p)>;

  Painting(int width, int height);
  Painting& Fill(const Distance& shape, Engine::Color color);
  // Pivot at the centre, 100 pixels a unit; the border is the nine-slice border (l, b, r, t).
  std::shared_ptr<Engine::Sprite> Sprite(Engine::Vector4 border = {}) const;

 private:
  int width_, height_;
  std::vector<Engine::Color> pixels_;
};

}  // namespace Velmo::Components

namespace Velmo::Components::ShapeDistances {

// A box of half sizes `half` around the centre, its corners rounded by `radius`.
float Box(Engine::Vector2 p, Engine::Vector2 centre, Engine::Vector2 half, float radius);
float Disc(Engine::Vector2 p, Engine::Vector2 centre, float radius);

}  // namespace Velmo::Components::ShapeDistances
