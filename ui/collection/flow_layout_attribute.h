#pragma once
// FlowLayoutAttribute: where one item of a collection view lies. Position is the anchored
// position of the item's cell in the content; Rect is the same place in layout space (origin
// at the content's top-left corner, y growing downwards). Attributes are equal when their
// index paths are, whatever their geometry.
#include <functional>

#include "engine/core/math.h"
#include "ui/collection/index_path.h"

namespace Velmo::UI {

struct FlowLayoutAttribute {
  FlowLayoutAttribute() = default;
  FlowLayoutAttribute(Velmo::UI::IndexPath indexPath, Engine::Vector2 position, Engine::Vector2 size)
      : IndexPath(indexPath), Position(position), Size(size), Rect{position.x, -position.y, size.x, size.y} {}

  bool Equals(const FlowLayoutAttribute& other) const { return IndexPath == other.IndexPath; }
  bool operator==(const FlowLayoutAttribute& other) const { return Equals(other); }
  bool operator!=(const FlowLayoutAttribute& other) const { return !Equals(other); }
  int32_t GetHashCode() const { return IndexPath.GetHashCode(); }

  Velmo::UI::IndexPath IndexPath;
  Engine::Vector2 Position;
  Engine::Vector2 Size;
  Engine::Rect Rect;
};

}  // namespace Velmo::UI

template <>
struct std::hash<Velmo::UI::FlowLayoutAttribute> {
  size_t operator()(const Velmo::UI::FlowLayoutAttribute& a) const noexcept {
    return std::hash<Velmo::UI::IndexPath>()(a.IndexPath);
  }
};
