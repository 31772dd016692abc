/*
 * Holds a triangle mesh (positions, optional texture coordinates and colours, indices, bounds) and
 * converts it to and from JSON. Vertices come first in both the setters and FromJson, because the
 * other arrays are checked against the current vertex count. The setters throw
 * std::invalid_argument before changing anything, while FromJson fills the members directly after
 * its own checks, so that its errors can name the resource. Bounds follow from the vertices unless
 * a document states them.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "engine/io/json.h"
#include "engine/io/resources.h"

namespace Engine {

namespace {

using Json::Value;

// Reads the members of one document; every failure names the resource.
class MeshReader {
 public:
  MeshReader(std::string_view resource) : resource_(resource) {}

  // Never returns, so the code after a failed check can use the value without another test.
  [[noreturn]] void Fail(const std::string& message) const {
    throw JsonError("Mesh '" + resource_ + "': " + message);
  }

  // `index` counts single numbers, not groups: item 7 of "vertices" is the y of vertex 2, as 7 = 3
  // * 2 + 1.
  float Number(const Value& value, std::string_view member, size_t index) const {
    if (!value.is_number())
      Fail("'" + std::string(member) + "' item " + std::to_string(index) + " is not a number.");
    const double d = value.get<double>();
    // A double such as 1e39 is finite but does not fit a float, so the range is tested before the
    // cast.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
      Fail("'" + std::string(member) + "' item " + std::to_string(index) + " is not a finite number.");
    return static_cast<float>(d);
  }

  // The member's numbers, which must come in groups of `group`, at most `maxGroups` of them.
  std::vector<float> Numbers(const Value& document, std::string_view member, size_t group, size_t maxGroups,
                             bool required) const {
    const Value* array = Json::Find(document, member);
    // An explicit null counts as a missing member. An empty array is different: it passes even
    // when the member is required, giving a mesh without vertices.
    if (array == nullptr || array->is_null()) {
      if (required) Fail("missing '" + std::string(member) + "'.");
      return {};
    }
    if (!array->is_array()) Fail("'" + std::string(member) + "' is not an array.");
    // With groups of 3, 9 numbers make 3 items and 10 are refused. Callers can therefore divide
    // the size by the group without a remainder.
    if (array->size() % group != 0)
      Fail("'" + std::string(member) + "' holds " + std::to_string(array->size()) + " numbers, not a multiple of " +
           std::to_string(group) + ".");
    // Checked before the reserve, so an oversized document fails without the memory for its floats
    // being set aside.
    if (array->size() / group > maxGroups)
      Fail("'" + std::string(member) + "' holds more than " + std::to_string(maxGroups) + " items.");
    std::vector<float> out;
    out.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) out.push_back(Number((*array)[i], member, i));
    return out;
  }

  // A member of "bounds": three numbers.
  Vector3 Triple(const Value& bounds, std::string_view member) const {
    const std::string name = "bounds." + std::string(member);
    const Value* v = Json::Find(bounds, member);
    // The length test has to come before the three reads by index below.
    if (v == nullptr || !v->is_array() || v->size() != 3) Fail("'" + name + "' is not three numbers.");
    return {Number((*v)[0], name, 0), Number((*v)[1], name, 1), Number((*v)[2], name, 2)};
  }

 private:
  std::string resource_;
};

Value Floats(std::initializer_list<float> values) {
  Value array = Value::array();
  // Widening a float to double is exact, so nothing is lost at this step.
  for (float v : values) array.push_back(static_cast<double>(v));
  return array;
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  // Only the limit is tested here. Texture coordinates, colours and triangles stay as they were,
  // so set them after the vertices they belong to.
  if (vertices.size() > kMaxVertices)
    throw std::invalid_argument("Mesh: " + std::to_string(vertices.size()) + " vertices, more than " +
                                std::to_string(kMaxVertices));
  vertices_ = std::move(vertices);
  ++version_;
  // Replaces any bounds held before, including ones read from a document.
  RecalculateBounds();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  // Empty is allowed and means the mesh has no texture coordinates; otherwise there is one pair
  // per vertex.
  if (!uv.empty() && uv.size() != vertices_.size())
    throw std::invalid_argument("Mesh: " + std::to_string(uv.size()) + " texture coordinates for " +
                                std::to_string(vertices_.size()) + " vertices");
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size())
    throw std::invalid_argument("Mesh: " + std::to_string(colors.size()) + " colours for " +
                                std::to_string(vertices_.size()) + " vertices");
  colors_ = std::move(colors);
  ++version_;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("Mesh: " + std::to_string(triangles.size()) + " triangle indices, not a multiple of 3");
  if (triangles.size() > kMaxIndices)
    throw std::invalid_argument("Mesh: more than " + std::to_string(kMaxIndices) + " triangle indices");
  // The whole list is checked before the move, so one bad index leaves the old triangles in place.
  // With 4 vertices the valid indices are 0 to 3; with none, only an empty list passes.
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices_.size())
      throw std::invalid_argument("Mesh: triangle index " + std::to_string(triangles[i]) + " at " + std::to_string(i) +
                                  " is outside the " + std::to_string(vertices_.size()) + " vertices");
  triangles_ = std::move(triangles);
  ++version_;
}

// Does not raise version_ itself; SetVertices does that before calling it.
void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from the first vertex, not from zero: x values of 5 and 7 must give 5 to 7, not 0 to 7.
  Vector3 min = vertices_.front(), max = vertices_.front();
  for (const Vector3& v : vertices_) {
    min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
    max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
  }
  bounds_ = Bounds::FromMinMax(min, max);
}

// Writes the flat layout FromJson reads: 3 numbers per vertex, 2 per texture coordinate, 4 per
// colour.
std::string Mesh::ToJson() const {
  Value document = Value::object();
  document["name"] = name_;
  Value vertices = Value::array(), uv = Value::array(), colors = Value::array(), triangles = Value::array();
  for (const Vector3& v : vertices_)
    for (float f : {v.x, v.y, v.z}) vertices.push_back(static_cast<double>(f));
  for (const Vector2& t : uv_)
    for (float f : {t.x, t.y}) uv.push_back(static_cast<double>(f));
  for (const Color& c : colors_)
    for (float f : {c.r, c.g, c.b, c.a}) colors.push_back(static_cast<double>(f));
  for (int i : triangles_) triangles.push_back(i);
  document["vertices"] = std::move(vertices);
  // Empty optional arrays are left out, while "vertices" and "triangles" are written even when
  // empty because FromJson requires both.
  if (!uv_.empty()) document["uv"] = std::move(uv);
  if (!colors_.empty()) document["colors"] = std::move(colors);
  document["triangles"] = std::move(triangles);
  document["bounds"] = Value::object({{"center", Floats({bounds_.center.x, bounds_.center.y, bounds_.center.z})},
                                      {"extents", Floats({bounds_.extents.x, bounds_.extents.y, bounds_.extents.z})}});
  return Json::Write(document);
}

std::shared_ptr<Mesh> Mesh::FromJson(std::string_view text, std::string_view resourceName) {
  const MeshReader reader(resourceName);
  Value document;
  try {
    document = Json::Parse(text);
  } catch (const JsonError& e) {
    // The parser's error is thrown again with the resource's name in front.
    reader.Fail(e.what());
  }
  if (!document.is_object()) reader.Fail("the document is not an object.");

  auto mesh = Create();
  const Value* name = Json::Find(document, "name");
  // A missing name, or one that is not a string, is no error; the resource name takes its place.
  mesh->name_ = name && name->is_string() ? name->get<std::string>() : std::string(resourceName);

  const std::vector<float> positions = reader.Numbers(document, "vertices", 3, kMaxVertices, true);
  // Every later array is measured against this count: 12 position numbers make 4 vertices, so "uv"
  // needs 8 numbers and "colors" 16, unless they are absent or empty.
  const size_t count = positions.size() / 3;
  for (size_t i = 0; i < count; ++i) mesh->vertices_.push_back({positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]});

  const std::vector<float> uv = reader.Numbers(document, "uv", 2, kMaxVertices, false);
  if (!uv.empty() && uv.size() / 2 != count)
    reader.Fail("'uv' holds " + std::to_string(uv.size() / 2) + " pairs for " + std::to_string(count) + " vertices.");
  for (size_t i = 0; i < uv.size() / 2; ++i) mesh->uv_.push_back({uv[2 * i], uv[2 * i + 1]});

  const std::vector<float> colors = reader.Numbers(document, "colors", 4, kMaxVertices, false);
  if (!colors.empty() && colors.size() / 4 != count)
    reader.Fail("'colors' holds " + std::to_string(colors.size() / 4) + " colours for " + std::to_string(count) +
                " vertices.");
  for (size_t i = 0; i < colors.size() / 4; ++i)
    mesh->colors_.push_back({colors[4 * i], colors[4 * i + 1], colors[4 * i + 2], colors[4 * i + 3]});

  const Value* triangles = Json::Find(document, "triangles");
  // Unlike the optional arrays, null is refused here, since it is not an array.
  if (triangles == nullptr || !triangles->is_array()) reader.Fail("'triangles' is missing or not an array.");
  if (triangles->size() % 3 != 0)
    reader.Fail("'triangles' holds " + std::to_string(triangles->size()) + " indices, not a multiple of 3.");
  if (triangles->size() > kMaxIndices) reader.Fail("'triangles' holds more than " + std::to_string(kMaxIndices) + " indices.");
  mesh->triangles_.reserve(triangles->size());
  for (size_t i = 0; i < triangles->size(); ++i) {
    const Value& index = (*triangles)[i];
    if (!index.is_number_integer()) reader.Fail("'triangles' item " + std::to_string(i) + " is not an integer.");
    // The range is tested at 64 bits before narrowing to int; otherwise 4294967296 would turn into
    // index 0 and pass. The sign is tested first because the comparison with `count` is unsigned.
    const int64_t v = index.get<int64_t>();
    if (v < 0 || static_cast<uint64_t>(v) >= count)
      reader.Fail("'triangles' item " + std::to_string(i) + " (" + std::to_string(v) + ") is outside the " +
                  std::to_string(count) + " vertices.");
    mesh->triangles_.push_back(static_cast<int>(v));
  }

  const Value* bounds = Json::Find(document, "bounds");
  // Stated bounds take precedence and are not compared with the vertices. Their numbers must be
  // finite and the extents not negative; without them the bounds are computed.
  if (bounds == nullptr || bounds->is_null()) {
    mesh->RecalculateBounds();
  } else {
    if (!bounds->is_object()) reader.Fail("'bounds' is not an object.");
    const Vector3 extents = reader.Triple(*bounds, "extents");
    if (extents.x < 0 || extents.y < 0 || extents.z < 0) reader.Fail("'bounds.extents' is negative.");
    mesh->bounds_ = {reader.Triple(*bounds, "center"), extents};
  }
  return mesh;
}

// A resource that yields no text gives null, while text that is not a valid mesh throws JsonError,
// so callers have two outcomes to handle.
std::shared_ptr<Mesh> Mesh::LoadResource(std::string_view name) {
  const auto text = Resources::LoadText(name);
  if (!text) return nullptr;
  auto mesh = FromJson(*text, name);
  // Replaces the name from the document, so a loaded mesh carries the name it was asked for by.
  mesh->SetName(std::string(name));
  return mesh;
}

}  // namespace Engine
