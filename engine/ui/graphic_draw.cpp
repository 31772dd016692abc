/*
 * Turns local-space quads and fans into tinted screen-space triangles. Without a material they go
 * straight to the draw list; with one, Emit hands the vertices, indices, draw state and source
 * rectangle to the material's shader, which receives the same list to draw into.
 */
#include "engine/ui/graphic_draw.h"

#include <cmath>

#include "engine/render/shader.h"

namespace Engine::UI {

// Multiplies per channel before converting to bytes: alpha 0.5 under a tint alpha of 0.5 gives
// 0.25.
Color32 GraphicDraw::Final(Color c) const {
  return ToColor32({c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a});
}

// Copies the shared state, so setting the texture for one draw doesn't leak into the next.
Render::DrawState GraphicDraw::State(const Texture* texture) const {
  Render::DrawState s = state_;
  s.texture = texture;
  return s;
}

void GraphicDraw::Quad(const Texture* texture, const Rect& local, const Rect& uv, Color color) {
  // Corner order is bottom-left, top-left, top-right, bottom-right; the uvs must follow the same
  // order.
  const Vector2 corners[4] = {{local.XMin(), local.YMin()}, {local.XMin(), local.YMax()},
                              {local.XMax(), local.YMax()}, {local.XMax(), local.YMin()}};
  const Vector2 uvs[4] = {{uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
  Quad(texture, corners, uvs, color);
}

void GraphicDraw::Emit(const Texture* texture, std::span<const Render::Vertex> vertices, std::span<const int> indices) {
  if (!material_) {
    list_.AddTriangles(State(texture), vertices, indices);
    return;
  }
  material_->GetShader().Draw(*material_, ShadedMesh{vertices, indices, State(texture), sourceUV_}, list_);
}

void GraphicDraw::Quad(const Texture* texture, const Vector2 (&local)[4], const Vector2 (&uv)[4], Color color) {
  Vector2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = toScreen_.MultiplyPoint(Vector3(local[i])).XY();
  if (!material_) {
    list_.AddQuad(State(texture), screen, uv, Final(color));
    return;
  }
  const Color32 c = Final(color);
  const Render::Vertex vertices[4] = {{screen[0], c, uv[0]}, {screen[1], c, uv[1]}, {screen[2], c, uv[2]}, {screen[3], c, uv[3]}};
  // The diagonal of DrawList::AddQuad.
  static constexpr int kIndices[6] = {1, 2, 3, 1, 3, 0};
  Emit(texture, vertices, kIndices);
}

// Needs at least as many uvs as local points; fewer than three points draw nothing.
void GraphicDraw::Fan(const Texture* texture, std::span<const Vector2> local, std::span<const Vector2> uv,
                      Color color) {
  if (local.size() < 3) return;
  const Color32 c = Final(color);
  // Fans have at most a handful of points (radial fills): a fixed buffer avoids allocating.
  constexpr size_t kMax = 16;
  Render::Vertex vertices[kMax];
  int indices[(kMax - 2) * 3];
  const size_t n = local.size() < kMax ? local.size() : kMax;
  for (size_t i = 0; i < n; ++i)
    vertices[i] = {toScreen_.MultiplyPoint(Vector3(local[i])).XY(), c, uv[i]};
  size_t k = 0;
  // Each step joins point 0 to two neighbours: five points give 0,1,2, 0,2,3 and 0,3,4. That is n
  // - 2 triangles, which is how the index buffer is sized.
  for (size_t i = 1; i + 1 < n; ++i) {
    indices[k++] = 0;
    indices[k++] = static_cast<int>(i);
    indices[k++] = static_cast<int>(i + 1);
  }
  Emit(texture, std::span<const Render::Vertex>(vertices, n), std::span<const int>(indices, k));
}

}  // namespace Engine::UI
