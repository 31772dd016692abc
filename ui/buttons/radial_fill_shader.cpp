#include "ui/buttons/radial_fill_shader.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"

namespace Velmo::UI {

namespace {

using Engine::Vector2;

// A vertex while it is clipped: its place about the picture's centre (in the picture's unit
// square) and everything that is interpolated along an edge.
struct Point {
  Vector2 place;
  Vector2 position;
  Vector2 uv;
  float r, g, b, a;
};

Point Between(const Point& p, const Point& q, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {Vector2::Lerp(p.place, q.place, t),
          Vector2::Lerp(p.position, q.position, t),
          Vector2::Lerp(p.uv, q.uv, t),
          mix(p.r, q.r),
          mix(p.g, q.g),
          mix(p.b, q.b),
          mix(p.a, q.a)};
}

float Cross(Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; }

// A triangle clipped by two half-planes has at most five corners.
constexpr int kMaxCorners = 5;

// One Sutherland-Hodgman step: the part of the convex polygon where side(point) >= 0.
// `out` has room for n + 1 points.
template <class Side>
int ClipPolygon(const Point* in, int n, Point* out, Side side) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const Point& p = in[i];
    const Point& q = in[(i + 1) % n];
    const float dp = side(p.place), dq = side(q.place);
    if (dp >= 0) out[count++] = p;
    // Only an edge that truly crosses the line gains a point: a corner on the line is kept once.
    if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) out[count++] = Between(p, q, dp / (dp - dq));
  }
  return count;
}

Point ToPoint(const Engine::Render::Vertex& v, const Engine::Rect& source) {
  const float u = source.width != 0 ? (v.uv.x - source.x) / source.width : 0.5f;
  const float w = source.height != 0 ? (v.uv.y - source.y) / source.height : 0.5f;
  return {{u - 0.5f, w - 0.5f},
          v.position,
          v.uv,
          static_cast<float>(v.color.r),
          static_cast<float>(v.color.g),
          static_cast<float>(v.color.b),
          static_cast<float>(v.color.a)};
}

Engine::Render::Vertex ToVertex(const Point& p, Engine::Color tint) {
  auto channel = [](float v) {
    return static_cast<uint8_t>(!(v > 0) ? 0 : (v >= 255 ? 255 : std::lround(v)));
  };
  // Interpolated channels are rounded first, so the pieces of a triangle match its whole.
  const Engine::Color32 c{channel(p.r), channel(p.g), channel(p.b), channel(p.a)};
  return {p.position, Engine::Tinted(c, tint), p.uv};
}

void PassThrough(const Engine::ShadedMesh& mesh, Engine::Color tint, Engine::Render::DrawList& out) {
  Engine::Render::Vertex* vertices = Engine::AllocateLike(mesh, mesh.state, out);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    vertices[i] = mesh.vertices[i];
    vertices[i].color = Engine::Tinted(mesh.vertices[i].color, tint);
  }
}

}  // namespace

void RadialFillShader::Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh,
                            Engine::Render::DrawList& out) const {
  const float fill = material.GetFloat(kFillAmount);
  const Engine::Color tint = material.HasProperty(kColor) ? material.GetColor(kColor) : Engine::Color::White();
  if (!(fill > 0)) return;
  if (fill >= 1) {
    PassThrough(mesh, tint, out);
    return;
  }

  // A counter-clockwise sweep covers what the clockwise one from its far end does.
  const float length = fill * 360.0f;
  float start = material.GetFloat(kStartAngle);
  if (material.GetInt(kCounterClockwise) == 1) start -= length;
  if (!std::isfinite(start)) return;
  const int wedges = std::clamp(static_cast<int>(std::ceil(length / 90.0f)), 1, 4);
  Vector2 rays[5];
  for (int k = 0; k <= wedges; ++k) {
    const float degrees = start + length * static_cast<float>(k) / static_cast<float>(wedges);
    rays[k] = {std::sin(degrees * Engine::Mathf::Deg2Rad), std::cos(degrees * Engine::Mathf::Deg2Rad)};
  }

  const int vertexCount = static_cast<int>(mesh.vertices.size());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const int i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
    if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= vertexCount) continue;
    const Point triangle[3] = {ToPoint(mesh.vertices[i0], mesh.sourceUV), ToPoint(mesh.vertices[i1], mesh.sourceUV),
                               ToPoint(mesh.vertices[i2], mesh.sourceUV)};
    for (int w = 0; w < wedges; ++w) {
      // The wedge: clockwise of its first ray and counter-clockwise of its last.
      const Vector2 from = rays[w], to = rays[w + 1];
      Point half[kMaxCorners - 1], piece[kMaxCorners];
      int n = ClipPolygon(triangle, 3, half, [from](Vector2 p) { return Cross(p, from); });
      if (n < 3) continue;
      n = ClipPolygon(half, n, piece, [to](Vector2 p) { return Cross(to, p); });
      if (n < 3) continue;
      const auto space = out.AllocateTriangles(mesh.state, n, (n - 2) * 3);
      for (int k = 0; k < n; ++k) space.vertices[k] = ToVertex(piece[k], tint);
      for (int k = 1; k + 1 < n; ++k) {
        int* tri = space.indices + (k - 1) * 3;
        tri[0] = space.base;
        tri[1] = space.base + k;
        tri[2] = space.base + k + 1;
      }
    }
  }
}

}  // namespace Velmo::UI
