#pragma once
// Signed distances of simple shapes, in pixels (negative inside), for the pictures painted in
// code.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.h"

namespace Velmo::Components::ShapeDistances {

inline float Length(Engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

inline float Segment(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
  const Engine::Vector2 ab = b - a, ap = p - a;
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return Length(ap - ab * t);
}

// A convex or concave polygon (even-odd inside test).
inline float Polygon(Engine::Vector2 p, const std::vector<Engine::Vector2>& points) {
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    d = std::min(d, Segment(p, points[j], points[i]));
    const Engine::Vector2 a = points[i], b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -d : d;
}

}  // namespace Velmo::Components::ShapeDistances
