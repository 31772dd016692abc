#pragma once
// Mesh: triangles over vertices (positions, texture coordinates, optional colours) with
// bounds that are either given or recalculated from the positions. Set the vertices first:
// texture coordinates, colours and triangles are checked against their count.
//
// Packaged mesh resources are JSON documents (ToJson/FromJson):
//
//   { "name": "coeur",
//     "vertices": [x0, y0, z0, x1, y1, z1, ...],
//     "uv": [u0, v0, u1, v1, ...],                 optional (none, or one pair per vertex)
//     "colors": [r0, g0, b0, a0, ...],             optional (none, or one colour per vertex)
//     "triangles": [i0, i1, i2, ...],              vertex indices, three per triangle
//     "bounds": {"center": [x, y, z], "extents": [x, y, z]} }   optional (else recalculated)
//
// The reader rejects counts out of bounds, lengths that are not whole vertices, colours or
// triangles, indices out of range and numbers that are not finite, with a JsonError that
// names the resource and the member.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

// An axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Vector3 Size() const { return extents * 2.0f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  bool operator==(const Bounds&) const = default;
};

class Mesh final : public Object {
 public:
  static constexpr size_t kMaxVertices = 65535;
  static constexpr size_t kMaxIndices = 3 * 131072;

  Mesh() = default;
  static std::shared_ptr<Mesh> Create() { return std::make_shared<Mesh>(); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<Vector2>& UV() const { return uv_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  const Bounds& GetBounds() const { return bounds_; }

  // Throw std::invalid_argument: more than kMaxVertices vertices; texture coordinates or colours
  // neither empty nor one per vertex; triangles not in threes, beyond kMaxIndices, or with an
  // index outside the vertices. Setting the vertices recalculates the bounds.
  void SetVertices(std::vector<Vector3> vertices);
  void SetUV(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> colors);
  void SetTriangles(std::vector<int> triangles);
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  // The smallest box holding every vertex; a box of size zero at the origin without vertices.
  void RecalculateBounds();
  // Goes up with every change of the vertices, texture coordinates, colours or triangles.
  long long Version() const { return version_; }

  std::string ToJson() const;
  // Throws JsonError "Mesh '<resourceName>': ..." for a broken document.
  static std::shared_ptr<Mesh> FromJson(std::string_view text, std::string_view resourceName);
  // The packaged resource of that name, named after it; null when there is none. A broken
  // resource throws as FromJson.
  static std::shared_ptr<Mesh> LoadResource(std::string_view name);

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
  long long version_ = 0;
};

}  // namespace Engine
