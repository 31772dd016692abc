/*
 * Turns geometry and a material into draw-list primitives on the CPU, and holds the process-wide
 * shader registry and global values. DrawMesh transforms a mesh's vertices and passes them to
 * Draw, which writes tinted, re-mapped copies into room reserved by AllocateLike. Find and
 * Register share one mutex; the globals live in the same registry object but are read and written
 * without it.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine {

namespace {

class DefaultShader final : public Shader {
 public:
  DefaultShader() : Shader("Sprites/Default") {}
  // The list of globals stays empty because the inherited Draw and DrawMesh read none, and
  // vertices are placed through objectToTarget alone, which object space requires.
  MeshInputs MeshDrawInputs() const override { return {.reusable = true, .objectSpace = true}; }
};

struct Registry {
  std::mutex mutex;
  // Never shrinks: materials keep plain pointers to their shaders.
  std::vector<std::unique_ptr<Shader>> shaders;
  // Holds one entry per name: Register overwrites the entry in place when a name comes again.
  std::vector<const Shader*> byName;  // the current shader of each name
  // A global's id is its index here, so entries may be appended but not removed or reordered.
  std::vector<std::pair<std::string, float>> globals;

  // The default shader goes in first, because Default takes the front of the list.
  Registry() {
    shaders.push_back(std::make_unique<DefaultShader>());
    byName.push_back(shaders.back().get());
  }
};

// Built on first use, so a shader can be registered during static initialisation of another source
// file.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void Shader::Draw(const Material& material, const ShadedMesh& mesh, Render::DrawList& out) const {
  const std::shared_ptr<Texture>& mainTexture = material.MainTexture();
  const bool tinted = material.HasProperty("_Color");
  // Scale and offset are not looked at here: they apply only to the material's own texture.
  if (!mainTexture && !tinted) {
    out.AddTriangles(mesh.state, mesh.vertices, mesh.indices);
    return;
  }
  Render::DrawState state = mesh.state;
  if (mainTexture) state.texture = mainTexture.get();
  const Color tint = tinted ? material.GetColor("_Color") : Color::White();
  const Vector2 scale = material.MainTextureScale(), offset = material.MainTextureOffset();
  Render::Vertex* vertices = AllocateLike(mesh, state, out);
  if (tint == Color::White() && scale.x == 1 && scale.y == 1 && offset.x == 0 && offset.y == 0) {
    // Nothing to change: a plain copy (particles and sprites drawn by the thousand).
    std::copy(mesh.vertices.begin(), mesh.vertices.end(), vertices);
    return;
  }
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    Render::Vertex v = mesh.vertices[i];
    // With scale 0.5 and offset 0.25, a u of 1 becomes 0.75 and a u of 0 becomes 0.25.
    if (mainTexture) v.uv = {v.uv.x * scale.x + offset.x, v.uv.y * scale.y + offset.y};
    v.color = Tinted(v.color, tint);
    vertices[i] = v;
  }
}

void Shader::DrawMesh(const Material& material, const MeshDraw& draw, Render::DrawList& out) const {
  const Mesh& mesh = draw.mesh;
  // Reused between calls: a mesh drawn every frame allocates once.
  thread_local std::vector<Render::Vertex> vertices;
  const auto& positions = mesh.Vertices();
  const auto& uv = mesh.UV();
  const auto& colors = mesh.Colors();
  vertices.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vector3 p = draw.objectToTarget.MultiplyPoint(positions[i]);
    vertices[i] = {{p.x, p.y}, colors.empty() ? Color32{255, 255, 255, 255} : ToColor32(colors[i]),
                   uv.empty() ? Vector2{} : uv[i]};
  }
  // The call is virtual, so a shader that overrides only Draw shades meshes too. The vertices lie
  // in the per-thread buffer, so Draw must neither keep the span nor call DrawMesh again while
  // reading it.
  Draw(material, ShadedMesh{vertices, mesh.Triangles(), draw.state, {0, 0, 1, 1}}, out);
}

Render::Vertex* AllocateLike(const ShadedMesh& mesh, const Render::DrawState& state, Render::DrawList& out) {
  const auto space =
      out.AllocateTriangles(state, static_cast<int>(mesh.vertices.size()), static_cast<int>(mesh.indices.size()));
  // Mesh indices count from zero, so they are shifted to where the vertices landed: with base 40,
  // the triple 0, 1, 2 becomes 40, 41, 42.
  for (size_t i = 0; i < mesh.indices.size(); ++i) space.indices[i] = space.base + mesh.indices[i];
  return space.vertices;
}

const Shader* Shader::Find(std::string_view name) {
  if (name == "UI/Default") name = "Sprites/Default";
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  for (const Shader* s : r.byName)
    if (s->Name() == name) return s;
  return nullptr;
}

// Still the built-in shader after another is registered under its name, whereas Find then gives
// the new one.
const Shader& Shader::Default() {
  Registry& r = TheRegistry();
  return *r.shaders.front();
}

void Shader::Register(std::unique_ptr<Shader> shader) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Taken before the move below leaves the unique_ptr empty.
  const Shader* added = shader.get();
  r.shaders.push_back(std::move(shader));
  for (const Shader*& s : r.byName)
    if (s->Name() == added->Name()) {
      s = added;
      return;
    }
  r.byName.push_back(added);
}

// An unknown name is added with the value 0, so asking for an id before the first SetGlobalFloat
// is fine.
int Shader::GlobalID(std::string_view name) {
  auto& globals = TheRegistry().globals;
  for (size_t i = 0; i < globals.size(); ++i)
    if (globals[i].first == name) return static_cast<int>(i);
  globals.emplace_back(std::string(name), 0.0f);
  return static_cast<int>(globals.size() - 1);
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
  TheRegistry().globals[static_cast<size_t>(GlobalID(name))].second = value;
}

// Unlike GlobalID, reading an unknown name adds no entry.
float Shader::GetGlobalFloat(std::string_view name) {
  for (const auto& [key, v] : TheRegistry().globals)
    if (key == name) return v;
  return 0.0f;
}

float Shader::GetGlobalFloat(int id) {
  const auto& globals = TheRegistry().globals;
  return id >= 0 && static_cast<size_t>(id) < globals.size() ? globals[static_cast<size_t>(id)].second : 0.0f;
}

bool Blit(const Material& material, Texture2D& target) { return material.GetShader().FillTarget(material, target); }

}  // namespace Engine
