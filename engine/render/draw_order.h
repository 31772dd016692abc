#pragma once
// The order in which submitted draw commands are drawn: by sorting layer (an unknown layer as
// "Default"), then sorting order, then the order within a sorting group, then submission (the
// list, then the command in it). The renderer and the capture rasteriser both draw in it.
#include <compare>
#include <cstdint>

#include "engine/render/draw_list.h"

namespace Engine::Render {

struct DrawOrder {
  int layer;
  int order;
  int innerLayer;
  int innerOrder;
  uint32_t list;
  uint32_t command;

  static DrawOrder Of(const DrawCommand& c, int layerCount, uint32_t list, uint32_t command) {
    const int layer = c.sortingLayer < 0 || c.sortingLayer >= layerCount ? 0 : c.sortingLayer;
    return {layer, c.sortingOrder, c.innerLayer, c.innerOrder, list, command};
  }
  auto operator<=>(const DrawOrder&) const = default;
};

}  // namespace Engine::Render
