/*
 * Turns a cut's outline into a flat, textured mesh. CutMesh makes one vertex and one texture
 * coordinate per outline point, and Triangulate supplies index triples that refer to points by
 * their place in that outline. Vertices and indices must therefore come from the same outline in
 * the same order.
 */
#include "tools/content_builder/cut_meshes.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "tools/content_builder/cuts.h"

namespace ContentBuilder {

namespace {

float Cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a vertex touching an
// ear's edge also blocks that ear.
bool Inside(Point p, Point a, Point b, Point c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<int> Triangulate(const std::vector<Point>& polygon) {
  const int n = static_cast<int>(polygon.size());
  if (n < 3) return {};
  double area = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) area += static_cast<double>(polygon[j].x) * polygon[i].y - static_cast<double>(polygon[i].x) * polygon[j].y;
  std::vector<int> left(static_cast<size_t>(n));
  std::iota(left.begin(), left.end(), 0);
  // Only the index list is reversed: the triples keep the caller's numbering, and the tests below
  // can take a positive Cross as a convex corner.
  if (area < 0) std::reverse(left.begin(), left.end());  // work counter-clockwise
  std::vector<int> triangles;
  triangles.reserve(static_cast<size_t>(3 * (n - 2)));
  while (left.size() > 3) {
    const size_t m = left.size();
    bool clipped = false;
    for (size_t k = 0; k < m && !clipped; ++k) {
      const int ia = left[(k + m - 1) % m], ib = left[k], ic = left[(k + 1) % m];
      const Point a = polygon[static_cast<size_t>(ia)], b = polygon[static_cast<size_t>(ib)], c = polygon[static_cast<size_t>(ic)];
      if (Cross(a, b, c) <= 1e-6f) continue;  // reflex or flat corner
      bool empty = true;
      for (int other : left) {
        if (other == ia || other == ib || other == ic) continue;
        if (Inside(polygon[static_cast<size_t>(other)], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      // For a counter-clockwise square 0, 1, 2, 3 the first ear is (3, 0, 1); removing 0 leaves
      // (1, 2, 3) as the closing triangle.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
    }
    // Without this throw, a pass that finds no ear would repeat forever.
    if (!clipped) throw std::runtime_error("the outline is not a simple polygon");
  }
  triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  return triangles;
}

std::shared_ptr<Engine::Mesh> CutMesh(int cut) {
  const std::vector<Point>& outline = CutOutline(cut);
  const Point size = CutSize(cut);
  std::vector<Engine::Vector3> vertices;
  std::vector<Engine::Vector2> uv;
  for (const Point& p : outline) {
    vertices.push_back({p.x, p.y, 0});
    // The outline is centred on the origin, so x runs from -size.x / 2 to size.x / 2 and lands on
    // 0 to 1.
    uv.push_back({p.x / size.x + 0.5f, p.y / size.y + 0.5f});
  }
  auto mesh = Engine::Mesh::Create();
  mesh->SetName(CutName(cut));
  mesh->SetVertices(std::move(vertices));
  mesh->SetUV(std::move(uv));
  try {
    mesh->SetTriangles(Triangulate(outline));
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("mesh of ") + CutName(cut) + ": " + e.what());
  }
  return mesh;
}

}  // namespace ContentBuilder
