#pragma once
// DrawList: what a producer (UI canvas, sprite or mesh renderer, text) hands the renderer for
// one frame or one off-screen pass. Positions are target pixels with (0, 0) at the
// bottom-left and y up; texture coordinates have (0, 0) at the texture's bottom-left.
//
// Each primitive carries a DrawState (texture, blend mode, sorting layer and order, clip
// rectangle). Consecutive primitives with the same state share one command. The renderer
// draws commands by sorting layer, then sorting order, then the order within a sorting group
// (a grouped renderer's own layer and order), then submission order.
//
// Clear() keeps the buffers and the commands, so a list rebuilt every frame stops allocating
// (and stops taking and releasing its textures) once it has seen its largest frame; room handed
// out is never cleared first. The six indices of a quad depend only
// on where the quad lies, so a list made of quads alone writes each quad's indices once and
// keeps them across Clear(): a list rebuilt every frame writes indices only past its largest
// frame of quads.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/affine2d.h"
#include "engine/render/texture.h"

namespace Engine::Render {

// Same layout as the back-end's vertex, so lists reach the device without repacking.
struct Vertex {
  Vector2 position;
  Color32 color;
  Vector2 uv;
};

enum class BlendMode : uint8_t {
  Opaque,    // source replaces destination
  Alpha,     // source over destination (straight alpha)
  Additive,  // destination + source * source alpha
  Multiply,  // destination * source
};

// An integer rectangle in target pixels, from the bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  // The overlap of two rectangles (empty when they do not meet).
  static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
  // The smallest pixel rectangle holding a float rectangle.
  static PixelRect Enclosing(const Rect& r);
};

struct DrawState {
  const Texture* texture = nullptr;  // null draws the vertex colours alone
  BlendMode blend = BlendMode::Alpha;
  int sortingLayer = 0;  // index in SortingLayers
  int sortingOrder = 0;
  // Within a sorting group (whose layer and order the two above are): the renderer's own.
  int innerLayer = 0;
  int innerOrder = 0;
  bool clipped = false;  // draw only inside clipRect
  PixelRect clipRect;
  bool SameAs(const DrawState& o) const {
    return texture == o.texture && blend == o.blend && sortingLayer == o.sortingLayer &&
           sortingOrder == o.sortingOrder && innerLayer == o.innerLayer && innerOrder == o.innerOrder &&
           clipped == o.clipped && (!clipped || clipRect == o.clipRect);
  }
};

struct DrawCommand {
  Ref<const Texture> texture;  // reads as null once the texture is gone: the command is skipped
  bool textured = false;
  BlendMode blend = BlendMode::Alpha;
  int sortingLayer = 0;
  int sortingOrder = 0;
  int innerLayer = 0;
  int innerOrder = 0;
  bool clipped = false;
  PixelRect clipRect;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

namespace detail {

// A growable array of plain values whose new room is left as it is: a producer writes every item
// it is handed before anything reads it, so growing costs the copy of what is held and no
// clearing of the rest. size() is the room made so far.
template <class T>
class UninitialisedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  UninitialisedArray() = default;
  UninitialisedArray(const UninitialisedArray& other) { *this = other; }
  UninitialisedArray(UninitialisedArray&& other) noexcept
      : items_(std::move(other.items_)), size_(std::exchange(other.size_, 0)), capacity_(std::exchange(other.capacity_, 0)) {}
  UninitialisedArray& operator=(const UninitialisedArray& other) {
    if (this == &other) return *this;
    size_ = 0;
    resize(other.size_);
    if (size_ > 0) std::memcpy(items_.get(), other.items_.get(), size_ * sizeof(T));
    return *this;
  }
  UninitialisedArray& operator=(UninitialisedArray&& other) noexcept {
    items_ = std::move(other.items_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }

  T* data() { return items_.get(); }
  const T* data() const { return items_.get(); }
  size_t size() const { return size_; }
  const T& operator[](size_t i) const { return items_[i]; }
  void reserve(size_t n) {
    if (n > capacity_) Reallocate(n);
  }
  // Grows by doubling; the new items are not initialised.
  void resize(size_t n) {
    if (n > capacity_) Reallocate(std::max(n, capacity_ * 2));
    size_ = n;
  }

 private:
  struct Free {
    void operator()(T* p) const { ::operator delete(p); }
  };
  void Reallocate(size_t capacity) {
    std::unique_ptr<T[], Free> items(static_cast<T*>(::operator new(capacity * sizeof(T))));
    if (size_ > 0) std::memcpy(items.get(), items_.get(), size_ * sizeof(T));
    items_ = std::move(items);
    capacity_ = capacity;
  }
  std::unique_ptr<T[], Free> items_;
  size_t size_ = 0, capacity_ = 0;
};

}  // namespace detail

class DrawList {
 public:
  void Clear();
  void Reserve(size_t vertices, size_t indices, size_t commands);
  bool Empty() const { return commandCount_ == 0; }

  // A quad from its corners in the order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const DrawState& state, const Vector2 (&corners)[4], const Vector2 (&uv)[4], Color32 color);
  // An axis-aligned quad.
  void AddQuad(const DrawState& state, const Rect& rect, const Rect& uv, Color32 color);
  void AddRect(const DrawState& state, const Rect& rect, Color32 color) { AddQuad(state, rect, Rect{0, 0, 1, 1}, color); }
  // Triangles; indices count from the first of the given vertices.
  void AddTriangles(const DrawState& state, std::span<const Vertex> vertices, std::span<const int> indices);
  // Room for quads that the caller fills in place: 4 vertices per quad, in the corner order
  // of AddQuad. The pointer is valid until the next call on the list.
  Vertex* AllocateQuads(const DrawState& state, int quadCount);
  // For a producer that learns how many quads it draws while it writes them: room for up to
  // `maxQuads` quads to fill in place, then CommitQuads adds the first `quadCount` of them
  // (at most maxQuads) and drops the rest. Nothing else may be called on the list in between.
  Vertex* ReserveQuads(int maxQuads);
  void CommitQuads(const DrawState& state, int quadCount);
  // Room for triangles that the caller fills in place: write `vertexCount` vertices and
  // `indexCount` indices, each index being `base` plus a vertex's position among the new ones.
  // The pointers are valid until the next call on the list.
  struct TriangleSpace {
    Vertex* vertices;
    int* indices;
    int base;
  };
  TriangleSpace AllocateTriangles(const DrawState& state, int vertexCount, int indexCount);
  // Everything in `other`, added after what this list holds, as if its primitives were added
  // here again with their positions mapped by `transform` (commands whose texture is gone are
  // left out; clip rectangles stay as they are).
  void Append(const DrawList& other, const Affine2D& transform = {});

  std::span<const Vertex> Vertices() const { return {vertices_.data(), vertexCount_}; }
  // For a producer that moves what it drew last frame in place.
  std::span<Vertex> EditVertices() { return {vertices_.data(), vertexCount_}; }
  std::span<const int> Indices() const { return {indices_.data(), indexCount_}; }
  std::span<const DrawCommand> Commands() const { return {commands_.data(), commandCount_}; }
  // For a producer whose kept drawing stays but whose clip moved (a list drawn in its object's
  // space when the object or the view moves): a command's clip rectangle, in place.
  void SetClipRect(size_t command, const PixelRect& clip);

 private:
  void ExtendCommand(const DrawState& state, uint32_t indexCount);
  // The indices of `quadCount` quads whose vertices start at `firstVertex`, at the end of the
  // used indices.
  void AddQuadIndices(uint32_t firstVertex, size_t quadCount);
  // Indices written at `position` that need not be those of a quad there.
  void NoteOtherIndicesAt(size_t position);
  // Whether everything in the list is quads, each with its own indices.
  bool QuadsOnly() const { return indexCount_ <= quadIndices_ && vertexCount_ == indexCount_ / 6 * 4; }
  // Room for n more items at the end of the used part of a buffer, returned; growing the
  // buffer only past the largest size seen.
  template <class T>
  static T* Extend(detail::UninitialisedArray<T>& buffer, size_t& used, size_t n);

  // The buffers keep their largest size; the first vertexCount_ and indexCount_ are in use.
  detail::UninitialisedArray<Vertex> vertices_;
  detail::UninitialisedArray<int> indices_;
  size_t vertexCount_ = 0;
  size_t indexCount_ = 0;
  // indices_ begins with this many indices (a multiple of 6) of quads in vertex order: quad q's
  // six at 6q, of vertices 4q to 4q + 3. Clear() keeps them.
  size_t quadIndices_ = 0;
  // The first commandCount_ are in use; Clear() keeps the rest with their texture references,
  // so a list drawn with the same textures every frame neither releases nor takes them again.
  std::vector<DrawCommand> commands_;
  size_t commandCount_ = 0;
  DrawState last_;
};

}  // namespace Engine::Render
