#pragma once
// MeshEmissionCache: what a mesh renderer drew in its last pass, kept so that a renderer whose
// drawing inputs stand as they did appends a copy of those primitives instead of running its
// shader again (a still board's shadows and embosses cost a copy).
//
// The inputs: the shader and the globals it says it reads (Shader::MeshDrawInputs), the
// material and its version, the mesh and its version, the property block's change stamp, both
// matrices and the draw states of the pass (texture, sorting, clip). Material and mesh are
// known by identity, so one made anew at the same address is another input. A shader that is
// not reusable draws every time. The primitives are kept on the second pass in a row with the
// same inputs, so a renderer that changes every frame costs only the comparison.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace Engine {

class Material;
class Mesh;
class MaterialPropertyBlock;
class Shader;

namespace detail {

class MeshEmissionCache {
 public:
  struct Inputs {
    const Shader& shader;
    const std::shared_ptr<Material>& material;
    const std::shared_ptr<Mesh>& mesh;
    const MaterialPropertyBlock& properties;
    const Matrix4x4& objectToTarget;
    const Matrix4x4& worldToTarget;
    std::span<const Render::DrawState> states;
  };

  // The list the shader draws this pass into, or null when the kept primitives were appended
  // to `out` already. After drawing into a list it returned, call End.
  Render::DrawList* Begin(const Inputs& inputs, Render::DrawList& out);
  void End(Render::DrawList& out);
  // Forgets the kept primitives (the next pass draws).
  void Reset();

 private:
  static constexpr size_t kMaxGlobals = 4;
  bool Matches(const Inputs& inputs) const;
  void Store(const Inputs& inputs);

  bool valid_ = false;  // the key below is that of the last pass
  const Shader* shader_ = nullptr;
  std::weak_ptr<Material> material_;
  std::weak_ptr<Mesh> mesh_;
  long long materialVersion_ = 0, meshVersion_ = 0;
  uint64_t propertiesStamp_ = 0;
  Matrix4x4 objectToTarget_, worldToTarget_;
  std::vector<Render::DrawState> states_;
  std::array<float, kMaxGlobals> globals_{};

  bool kept_ = false;       // primitives_ holds the last pass's drawing
  bool recording_ = false;  // the shader is drawing into primitives_
  Render::DrawList primitives_;
};

}  // namespace detail
}  // namespace Engine
