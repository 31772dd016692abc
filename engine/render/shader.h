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
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Room a shader may keep values in from one pass of a renderer to the next (the sine and cosine
// of each quad's angle, say), so that it need not work out again what still stands. It belongs
// to the renderer and may hold another shader's values: a shader takes it over (Claim) before
// reading it.
struct ShaderMemo {
  const void* owner = nullptr;
  std::vector<Vector4> values;
  // The values, at least `length` of them, emptied first when another owner kept them.
  std::span<Vector4> Claim(const void* by, size_t length) {
    if (owner != by) values.clear(), owner = by;
    if (values.size() < length) values.resize(length, Vector4{std::nanf(""), 0, 0, 0});
    return values;
  }
};

// A mesh as a mesh renderer hands it to its material's shader: the mesh in its object's space,
// the renderer's property block, where object and world points land in target pixels, and
// the draw state (sorting layer and order, clip rectangle). A batched shader finds quad i's
// values at index i of the block's arrays, i being the z of the quad's vertices. `memo` is the
// renderer's (null when the caller keeps none).
struct MeshDraw {
  const Mesh& mesh;
  const MaterialPropertyBlock& properties;
  Matrix4x4 objectToTarget;
  Matrix4x4 worldToTarget;
  Render::DrawState state;
  ShaderMemo* memo = nullptr;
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
  // What DrawMesh reads besides the material, the mesh, the property block, both matrices and
  // the draw state: the global values it reads (GlobalID). A mesh renderer whose inputs all
  // stand as they did last frame submits the primitives it drew then, without calling DrawMesh.
  // A shader that reads anything else (time, chance, other objects) is not reusable, and its
  // DrawMesh is called every frame: the default for shaders that do not say.
  //
  // A shader whose drawing does not depend on where it lands (it reads worldToTarget nowhere,
  // and places vertices through objectToTarget alone, as an affine map of x and y) may say it
  // draws in object space: a mesh renderer then hands it the identity for both matrices and
  // submits its drawing with object-to-target, so a renderer keeps its drawing while its object
  // or the view moves (a board under a pinch).
  //
  // A reusable shader that can bring a kept drawing up to date in place when only the globals
  // it reads changed (RedrawInPlace) says so: a renderer whose other inputs stand then has its
  // kept drawing rewritten where it lies rather than drawn anew (the gems' shared turn moves a
  // few quads to another slice each frame).
  struct MeshInputs {
    bool reusable = false;
    std::span<const int> globals;
    bool objectSpace = false;
    bool redrawsInPlace = false;
  };
  virtual MeshInputs MeshDrawInputs() const { return {}; }
  // Rewrites in place what DrawMesh drew for `draw` in the renderer's last pass (`kept`, the
  // vertices it wrote for draw.state), when all its inputs stand as they were then but the
  // globals it reads, whose values then `lastGlobals` holds (in the order of
  // MeshDrawInputs().globals; the current ones are set). Afterwards `kept` is, to the bit, what
  // DrawMesh would write now. False when the drawing now would differ in more than the values of
  // those vertices (more or fewer of them, other commands): `kept` may then be spoilt, and the
  // caller draws anew. The default declines.
  virtual bool RedrawInPlace(const Material& /*material*/, const MeshDraw& /*draw*/,
                             std::span<const float> /*lastGlobals*/, std::span<Render::Vertex> /*kept*/) const {
    return false;
  }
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
  // The id of a global's name (the same for the life of the process), and its value by id.
  static int GlobalID(std::string_view name);
  static float GetGlobalFloat(int id);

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
