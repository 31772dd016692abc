/*
 * Packs what producers draw into three growing arrays of vertices, indices and commands, each with
 * its own count of used items. A primitive takes room at the end of the arrays, its indices are
 * written, and only then is its command opened or lengthened, because the command finds its first
 * index by counting back from the end. Quad indices follow a fixed pattern, so the start of the
 * index array is kept while it still holds that pattern. Code that writes other indices there must
 * shorten the kept part, or later quads would reuse wrong indices.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine::Render {

// Works on edges, the right and top ones being exclusive: {0, 0, 10, 10} and {6, 4, 10, 10} give
// edges 6 to 10 and 4 to 10, so {6, 4, 4, 6}. Rectangles that only touch have x1 == x0 or y1 == y0
// and come out with zero size.
PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rounds outwards, also below zero: x from -0.5 to 2.25 becomes -1 to 3, a width of 4. An inverted
// rectangle gets size 0, not a negative one.
PixelRect PixelRect::Enclosing(const Rect& r) {
  const int x0 = static_cast<int>(std::floor(r.XMin())), y0 = static_cast<int>(std::floor(r.YMin()));
  const int x1 = static_cast<int>(std::ceil(r.XMax())), y1 = static_cast<int>(std::ceil(r.YMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// quadIndices_ stays because the index values are still in the buffer. last_ stays too, but cannot
// match while commandCount_ is 0.
void DrawList::Clear() {
  vertexCount_ = 0;
  indexCount_ = 0;
  commandCount_ = 0;
}

template <class T>
T* DrawList::Extend(detail::UninitialisedArray<T>& buffer, size_t& used, size_t n) {
  // Growing copies all size() items, not just the used ones, so quad indices kept beyond the used
  // part survive. It may also move the buffer, which ends earlier pointers into it.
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
  // Lengthening the last command is enough because indices are only ever added at the end, so the
  // new ones directly follow its own.
  if (commandCount_ > 0 && last_.SameAs(state)) {
    commands_[commandCount_ - 1].indexCount += indexCount;
    return;
  }
  last_ = state;
  if (commandCount_ == commands_.size()) commands_.emplace_back();
  DrawCommand& c = commands_[commandCount_++];
  // A kept command drawn with the same texture again keeps its reference (a live one reads as
  // that texture; a dead one reads as null and is made anew).
  if (c.texture.Get() != state.texture) c.texture = Ref<const Texture>(state.texture);
  // Kept beside the reference to tell two nulls apart: untextured from the start, or textured with
  // a texture that has since gone.
  c.textured = state.texture != nullptr;
  c.blend = state.blend;
  c.sortingLayer = state.sortingLayer;
  c.sortingOrder = state.sortingOrder;
  c.innerLayer = state.innerLayer;
  c.innerOrder = state.innerOrder;
  c.clipped = state.clipped;
  c.clipRect = state.clipped ? state.clipRect : PixelRect{};
  // The indices are already counted here: with 12 held and 6 just added, indexCount_ is 18 and the
  // command starts at 12.
  c.firstIndex = static_cast<uint32_t>(indexCount_ - indexCount);
  c.indexCount = indexCount;
}

// The pointer outlives the commit because the reservation already made the room, so the commit
// does not move the vertices.
Vertex* DrawList::AllocateQuads(const DrawState& state, int quadCount) {
  Vertex* v = ReserveQuads(quadCount);
  CommitQuads(state, quadCount);
  return v;
}

// Only the room grows; vertexCount_ stays, so vertices that are never committed are overwritten by
// the next primitive.
Vertex* DrawList::ReserveQuads(int maxQuads) {
  const size_t room = vertexCount_ + static_cast<size_t>(std::max(0, maxQuads)) * 4;
  if (room > vertices_.size()) vertices_.resize(room);
  return vertices_.data() + vertexCount_;
}

namespace {

// Quad q's indices, its vertices being 4q to 4q + 3: corners bl, tl, tr, br, the triangles sharing
// the tl-br diagonal (the layout SDL's software renderer turns back into a rectangle copy
// correctly).
void WriteQuadIndices(int* index, uint32_t firstVertex, size_t quadCount) {
  // For firstVertex 4 the six are 5, 6, 7 and 5, 7, 4.
  int base = static_cast<int>(firstVertex);
  for (size_t q = 0; q < quadCount; ++q, base += 4, index += 6) {
    index[0] = base + 1;
    index[1] = base + 2;
    index[2] = base + 3;
    index[3] = base + 1;
    index[4] = base + 3;
    index[5] = base;
  }
}

}  // namespace

void DrawList::NoteOtherIndicesAt(size_t position) {
  // Rounds down to a whole quad: with 18 kept, a write at 8 leaves 6, since the quad at 6 to 11 is
  // partly overwritten.
  if (position < quadIndices_) quadIndices_ = position - position % 6;
}

void DrawList::AddQuadIndices(uint32_t firstVertex, size_t quadCount) {
  const size_t position = indexCount_;
  int* index = Extend(indices_, indexCount_, quadCount * 6);
  // The kept pattern fits only if the quad's place in the indices matches its place in the
  // vertices (index 12 needs vertex 8) and no gap lies before it.
  if (position % 6 == 0 && firstVertex == position / 6 * 4 && position <= quadIndices_) {
    // In vertex order: only the part beyond the indices already there is written.
    if (indexCount_ > quadIndices_) {
      // Starts at the end of the kept part, not at position: adding 3 quads at 12 with 18 kept
      // writes only indices 18 to 29, two quads from vertex 12.
      WriteQuadIndices(indices_.data() + quadIndices_, static_cast<uint32_t>(quadIndices_ / 6 * 4),
                       (indexCount_ - quadIndices_) / 6);
      quadIndices_ = indexCount_;
    }
    return;
  }
  WriteQuadIndices(index, firstVertex, quadCount);
  NoteOtherIndicesAt(position);
}

void DrawList::CommitQuads(const DrawState& state, int quadCount) {
  if (quadCount <= 0) return;
  // Read before Extend moves vertexCount_ past the new quads.
  const uint32_t firstVertex = static_cast<uint32_t>(vertexCount_);
  Extend(vertices_, vertexCount_, static_cast<size_t>(quadCount) * 4);
  AddQuadIndices(firstVertex, static_cast<size_t>(quadCount));
  ExtendCommand(state, static_cast<uint32_t>(quadCount) * 6);
}

void DrawList::Append(const DrawList& other, const Affine2D& transform) {
  // Growing the buffers could free the very memory being copied from.
  if (&other == this) throw std::invalid_argument("DrawList::Append: a list cannot be added to itself");
  // All of the other list's vertices are copied, even those of skipped commands, so this one
  // offset is right for every index.
  const uint32_t base = static_cast<uint32_t>(vertexCount_);
  if (other.vertexCount_ > 0) {
    Vertex* to = Extend(vertices_, vertexCount_, other.vertexCount_);
    if (transform.IsIdentity()) {
      std::memcpy(to, other.vertices_.data(), other.vertexCount_ * sizeof(Vertex));
    } else {
      for (size_t i = 0; i < other.vertexCount_; ++i) {
        const Vertex& v = other.vertices_[i];
        to[i] = {transform.Apply(v.position), v.color, v.uv};
      }
    }
  }
  const bool quads = other.QuadsOnly();
  for (const DrawCommand& c : other.Commands()) {
    DrawState state;
    state.texture = c.texture.Get();
    // Leaves before any index is added, so indices and commands stay in step. Quads after a
    // skipped command no longer match the kept pattern, and AddQuadIndices writes them out.
    if (c.textured && !state.texture) continue;
    state.blend = c.blend;
    state.sortingLayer = c.sortingLayer;
    state.sortingOrder = c.sortingOrder;
    state.innerLayer = c.innerLayer;
    state.innerOrder = c.innerOrder;
    state.clipped = c.clipped;
    state.clipRect = c.clipRect;
    if (quads) {
      // In a list of quads alone, six indices stand for four vertices: with base 8, a command
      // starting at index 12 starts at vertex 8 + 8 = 16.
      AddQuadIndices(base + c.firstIndex / 6 * 4, c.indexCount / 6);
    } else {
      const size_t position = indexCount_;
      int* index = Extend(indices_, indexCount_, c.indexCount);
      const int* from = other.indices_.data() + c.firstIndex;
      for (uint32_t k = 0; k < c.indexCount; ++k) index[k] = from[k] + static_cast<int>(base);
      NoteOtherIndicesAt(position);
    }
    ExtendCommand(state, c.indexCount);
  }
}

void DrawList::SetClipRect(size_t command, const PixelRect& clip) {
  if (command >= commandCount_) throw std::out_of_range("DrawList::SetClipRect: no such command");
  commands_[command].clipRect = clip;
  // last_ must follow, or the next primitive would be compared with the old rectangle and could
  // join a command that now clips elsewhere.
  if (command + 1 == commandCount_) last_.clipRect = clip;
}

DrawList::TriangleSpace DrawList::AllocateTriangles(const DrawState& state, int vertexCount, int indexCount) {
  if (indexCount % 3 != 0)
    throw std::invalid_argument("DrawList::AllocateTriangles: index count is not a multiple of 3");
  const int base = static_cast<int>(vertexCount_);
  // Must come before Extend, while indexCount_ is still where the new indices start.
  NoteOtherIndicesAt(indexCount_);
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
  // The checks come before any change, so a throw leaves the list as it was.
  for (int i : indices)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size())
      throw std::out_of_range("DrawList::AddTriangles: index " + std::to_string(i) + " outside the vertices");
  if (indices.size() % 3 != 0) throw std::invalid_argument("DrawList::AddTriangles: index count is not a multiple of 3");
  const int base = static_cast<int>(vertexCount_);
  NoteOtherIndicesAt(indexCount_);
  std::copy(vertices.begin(), vertices.end(), Extend(vertices_, vertexCount_, vertices.size()));
  int* out = Extend(indices_, indexCount_, indices.size());
  for (int i : indices) *out++ = base + i;
  ExtendCommand(state, static_cast<uint32_t>(indices.size()));
}

}  // namespace Engine::Render
