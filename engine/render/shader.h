#pragma once
// Shader: a drawing program found by name. The back-end draws textured, vertex-coloured
// triangles, so our shaders are CPU programs: a shader turns the geometry a renderer (UI
// image, sprite renderer, mesh) hands it into the primitives of a draw list, reading the
// material's values and the global shader values. A shader that can fill a whole target on
// its own (a procedural picture) also offers FillTarget.
//
// Shaders are registered once per process (Register) and live until it ends; Find is safe from
// any thread. The default shader ("Sprites/Default", also found as "UI/Default") draws the
// geometry as it is, with "_MainTex" in place of the picture when the material sets one and
// the vertex colours multiplied by "_Color" when it sets that.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace Engine {

class Material;
class Mesh;
class MaterialPropertyBlock;

// Geometry to be drawn with a material: vertices in target pixels with their colour and
// texture coordinates, triangles as index triples, and the state a plain draw would use
// (state.texture is the picture, which may be null).
struct ShadedMesh {
  std::span<const Render::Vertex> vertices;
  std::span<const int> indices;
  Render::DrawState state;
  // Where the drawn picture lies in its texture (a sprite's uv rect): shaders that shade
  // across the picture (gradients, fills) measure texture coordinates against it.
  Rect sourceUV{0, 0, 1, 1};
};

// A mesh as a mesh renderer hands it to its material's shader: the mesh in its object's space,
// the renderer's property block, where object and world points land in target pixels, and
// the draw state (sorting layer and order, clip rectangle). A batched shader finds quad i's
// values at index i of the block's arrays, i being the z of the quad's vertices.
struct MeshDraw {
  const Mesh& mesh;
  const MaterialPropertyBlock& properties;
  Matrix4x4 objectToTarget;
  Matrix4x4 worldToTarget;
  Render::DrawState state;
};

class Shader {
 public:
  explicit Shader(std::string name) : name_(std::move(name)) {}
  virtual ~Shader() = default;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& Name() const { return name_; }

  // Appends the mesh as drawn with the material.
  virtual void Draw(const Material& material, const ShadedMesh& mesh, Render::DrawList& out) const;
  // Appends a mesh renderer's mesh as drawn with the material. The default places the
  // vertices through objectToTarget (white where the mesh has no colours) and draws them as
  // Draw would.
  virtual void DrawMesh(const Material& material, const MeshDraw& draw, Render::DrawList& out) const;
  // Writes every pixel of the target as the material draws over all of it; false (target
  // untouched) for shaders without such a program.
  virtual bool FillTarget(const Material& /*material*/, Texture2D& /*target*/) const { return false; }

  // The registered shader of that name; null when there is none.
  static const Shader* Find(std::string_view name);
  static const Shader& Default();
  // Adds a shader, or replaces the one of the same name (the old one stays alive, so
  // materials made with it keep working).
  static void Register(std::unique_ptr<Shader> shader);

  // Values every shader can read ("frameIndex": the gems' shared rotation frame). Main
  // thread only; unset values read as zero.
  static void SetGlobalFloat(std::string_view name, float value);
  static float GetGlobalFloat(std::string_view name);

 private:
  std::string name_;
};

// Room in `out` for a copy of the mesh drawn with `state`: its triangles are written, and the
// caller fills the returned vertices, as many as the mesh has, in the mesh's order.
Render::Vertex* AllocateLike(const ShadedMesh& mesh, const Render::DrawState& state, Render::DrawList& out);

// Draws the material over the whole target with its shader's pixel program; false when the
// shader has none. The caller applies the texture.
bool Blit(const Material& material, Texture2D& target);

}  // namespace Engine
