#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::Render {

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Enclosing(const Rect& r) {
  const int x0 = static_cast<int>(std::floor(r.XMin())), y0 = static_cast<int>(std::floor(r.YMin()));
  const int x1 = static_cast<int>(std::ceil(r.XMax())), y1 = static_cast<int>(std::ceil(r.YMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear() {
  vertexCount_ = 0;
  indexCount_ = 0;
  commands_.clear();
}

template <class T>
T* DrawList::Extend(std::vector<T>& buffer, size_t& used, size_t n) {
  if (used + n > buffer.size()) buffer.resize(used + n);
  T* room = buffer.data() + used;
  used += n;
  return room;
}

void DrawList::Reserve(size_t vertices, size_t indices, size_t commands) {
  vertices_.reserve(vertices);
  indices_.reserve(indices);
  commands_.reserve(commands);
}

void DrawList::ExtendCommand(const DrawState& state, uint32_t indexCount) {
  if (!commands_.empty() && last_.SameAs(state)) {
    commands_.back().indexCount += indexCount;
    return;
  }
  last_ = state;
  DrawCommand& c = commands_.emplace_back();
  c.texture = Ref<const Texture>(state.texture);
  c.textured = state.texture != nullptr;
  c.blend = state.blend;
  c.sortingLayer = state.sortingLayer;
  c.sortingOrder = state.sortingOrder;
  c.innerLayer = state.innerLayer;
  c.innerOrder = state.innerOrder;
  c.clipped = state.clipped;
  c.clipRect = state.clipped ? state.clipRect : PixelRect{};
  c.firstIndex = static_cast<uint32_t>(indexCount_ - indexCount);
  c.indexCount = indexCount;
}

Vertex* DrawList::AllocateQuads(const DrawState& state, int quadCount) {
  Vertex* v = ReserveQuads(quadCount);
  CommitQuads(state, quadCount);
  return v;
}

Vertex* DrawList::ReserveQuads(int maxQuads) {
  const size_t room = vertexCount_ + static_cast<size_t>(std::max(0, maxQuads)) * 4;
  if (room > vertices_.size()) vertices_.resize(room);
  return vertices_.data() + vertexCount_;
}

void DrawList::CommitQuads(const DrawState& state, int quadCount) {
  if (quadCount <= 0) return;
  uint32_t v = static_cast<uint32_t>(vertexCount_);
  Extend(vertices_, vertexCount_, static_cast<size_t>(quadCount) * 4);
  int* index = Extend(indices_, indexCount_, static_cast<size_t>(quadCount) * 6);
  for (int q = 0; q < quadCount; ++q, v += 4, index += 6) {
    // Corners bl, tl, tr, br; the triangles share the tl-br diagonal, the layout SDL's software
    // renderer turns back into a rectangle copy correctly.
    const int base = static_cast<int>(v);
    index[0] = base + 1;
    index[1] = base + 2;
    index[2] = base + 3;
    index[3] = base + 1;
    index[4] = base + 3;
    index[5] = base;
  }
  ExtendCommand(state, static_cast<uint32_t>(quadCount) * 6);
}

DrawList::TriangleSpace DrawList::AllocateTriangles(const DrawState& state, int vertexCount, int indexCount) {
  if (indexCount % 3 != 0)
    throw std::invalid_argument("DrawList::AllocateTriangles: index count is not a multiple of 3");
  const int base = static_cast<int>(vertexCount_);
  Vertex* vertices = Extend(vertices_, vertexCount_, static_cast<size_t>(std::max(0, vertexCount)));
  int* indices = Extend(indices_, indexCount_, static_cast<size_t>(std::max(0, indexCount)));
  if (indexCount > 0) ExtendCommand(state, static_cast<uint32_t>(indexCount));
  return {vertices, indices, base};
}

void DrawList::AddQuad(const DrawState& state, const Vector2 (&corners)[4], const Vector2 (&uv)[4], Color32 color) {
  Vertex* v = AllocateQuads(state, 1);
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uv[i]};
}

void DrawList::AddQuad(const DrawState& state, const Rect& rect, const Rect& uv, Color32 color) {
  Vertex* v = AllocateQuads(state, 1);
  v[0] = {{rect.XMin(), rect.YMin()}, color, {uv.XMin(), uv.YMin()}};
  v[1] = {{rect.XMin(), rect.YMax()}, color, {uv.XMin(), uv.YMax()}};
  v[2] = {{rect.XMax(), rect.YMax()}, color, {uv.XMax(), uv.YMax()}};
  v[3] = {{rect.XMax(), rect.YMin()}, color, {uv.XMax(), uv.YMin()}};
}

void DrawList::AddTriangles(const DrawState& state, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (indices.empty()) return;
  for (int i : indices)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size())
      throw std::out_of_range("DrawList::AddTriangles: index " + std::to_string(i) + " outside the vertices");
  if (indices.size() % 3 != 0) throw std::invalid_argument("DrawList::AddTriangles: index count is not a multiple of 3");
  const int base = static_cast<int>(vertexCount_);
  std::copy(vertices.begin(), vertices.end(), Extend(vertices_, vertexCount_, vertices.size()));
  int* out = Extend(indices_, indexCount_, indices.size());
  for (int i : indices) *out++ = base + i;
  ExtendCommand(state, static_cast<uint32_t>(indices.size()));
}

}  // namespace Engine::Render
