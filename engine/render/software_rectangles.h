#pragma once
// SDL's software renderer turns two consecutive triangles that make an axis-aligned rectangle
// of one colour into a rectangle copy. That copy gets the picture wrong when the triangles
// share the rectangle's bottom-left to top-right diagonal, or when the texture coordinates
// swap the axes (a quarter turn); and an untextured fill is always blended. Such pairs (with
// `everyRectangle`, all of them) are moved off the exact rectangle by a fraction of a pixel, so
// they are drawn as the triangles they are. The device does this before drawing, and the
// capture rasteriser, which draws as the device does, the same.
#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace Engine::Render {

// `position(i)` is vertex i's position where it will be drawn (target pixels from the top-left),
// as a reference the pairs are moved through; `attributes[i]` its colour and texture coordinates.
template <class PositionAt>
void AvoidSoftwareRectangleFaults(PositionAt&& position, std::span<const Vertex> attributes, const int* indices,
                                  uint32_t count, bool everyRectangle) {
  auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
  for (uint32_t t = 0; t + 6 <= count;) {
    const int* a = indices + t;
    const int* b = indices + t + 3;
    // The corner of b that is not in a, and the corners a and b share.
    int shared = 0, extra = -1;
    for (int i = 0; i < 3; ++i) {
      bool found = false;
      for (int j = 0; j < 3; ++j) found = found || same(position(b[i]), position(a[j]));
      if (found) ++shared; else extra = b[i];
    }
    if (shared != 2) {
      t += 3;
      continue;
    }
    const int corners[4] = {a[0], a[1], a[2], extra};
    float xs[2] = {position(a[0]).x, 0}, ys[2] = {position(a[0]).y, 0};
    int nx = 1, ny = 1;
    bool rectangle = true, oneColour = true;
    for (int c : corners) {
      const Vector2 p = position(c);
      if (p.x != xs[0]) { if (nx == 1) xs[nx++] = p.x; else rectangle = rectangle && p.x == xs[1]; }
      if (p.y != ys[0]) { if (ny == 1) ys[ny++] = p.y; else rectangle = rectangle && p.y == ys[1]; }
      oneColour = oneColour && attributes[c].color == attributes[a[0]].color;
    }
    rectangle = rectangle && nx == 2 && ny == 2;
    if (!rectangle || !oneColour) {
      t += 3;
      continue;
    }
    // Texture coordinates must follow the axes: u by x alone, v by y alone.
    bool axisAligned = true;
    for (int i : corners)
      for (int j : corners) {
        if (position(i).x == position(j).x && attributes[i].uv.x != attributes[j].uv.x) axisAligned = false;
        if (position(i).y == position(j).y && attributes[i].uv.y != attributes[j].uv.y) axisAligned = false;
      }
    // The shared edge runs between the two corners of a that b also has.
    const float left = std::min(xs[0], xs[1]), top = std::min(ys[0], ys[1]);
    bool topLeftDiagonal = false;
    for (int i = 0; i < 3; ++i) {
      const Vector2 p = position(a[i]);
      if (p.x == left && p.y == top) {
        for (int j = 0; j < 3; ++j) topLeftDiagonal = topLeftDiagonal || same(position(b[j]), p);
      }
    }
    if (everyRectangle || !axisAligned || !topLeftDiagonal) position(extra).x += 1.0f / 512.0f;
    t += 6;
  }
}

}  // namespace Engine::Render
