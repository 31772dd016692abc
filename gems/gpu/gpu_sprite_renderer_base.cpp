/*
 * Builds the quad mesh that renderers of one capacity share, with each quad tied to its slot by z.
 */
#include "gems/gpu/gpu_sprite_renderer_base.h"

namespace Velmo::Gems {

std::shared_ptr<Engine::Mesh> CreateDefaultBaseMesh(int capacity, float boundsSize) {
  std::vector<Engine::Vector3> vertices;
  std::vector<Engine::Vector2> uv;
  std::vector<int> triangles;
  vertices.reserve(static_cast<size_t>(capacity) * 4);
  uv.reserve(static_cast<size_t>(capacity) * 4);
  triangles.reserve(static_cast<size_t>(capacity) * 6);
  for (int i = 0; i < capacity; ++i) {
    const float z = static_cast<float>(i);
    vertices.insert(vertices.end(), {{-0.5f, -0.5f, z}, {0.5f, -0.5f, z}, {-0.5f, 0.5f, z}, {0.5f, 0.5f, z}});
    uv.insert(uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Four vertices per quad: slot 2 starts at 8 and gets the triangles (8, 10, 9) and (10, 11,
    // 9).
    const int v = 4 * i;
    triangles.insert(triangles.end(), {v, v + 2, v + 1, v + 2, v + 3, v + 1});
  }
  auto mesh = Engine::Mesh::Create();
  mesh->SetName("GPUSpriteQuads" + std::to_string(capacity));
  mesh->SetVertices(std::move(vertices));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  // Bounds take half extents, so a size of 10000 reaches 5000 each way, leaving room for quads the
  // shader places far from the origin.
  const float half = boundsSize / 2;
  mesh->SetBounds({{0, 0, 0}, {half, half, half}});
  return mesh;
}

}  // namespace Velmo::Gems
