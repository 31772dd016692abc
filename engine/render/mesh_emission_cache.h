#pragma once
// MeshEmissionCache: a mesh renderer's own draw list, which holds what its shader drew in its
// last pass, and the inputs of that pass. The frame submits the list itself; a renderer whose
// drawing inputs stand as they did submits it again without running its shader (a still
// board's shadows and embosses cost the comparison alone).
//
// The inputs: the shader and the globals it says it reads (Shader::MeshDrawInputs), the
// material and its version, the mesh and its version, the property block's change stamp, both
// matrices and the draw states of the pass (texture, sorting, clip). Material and mesh are
// known by identity, so one made anew at the same address is another input. A shader that is
// not reusable draws every time. A pass in object space (Shader::MeshInputs::objectSpace)
// leaves both matrices out: when its object or the view moves, only its clip rectangles can,
// and those of the kept commands are moved in place.
//
// The list is shared: whoever submitted it holds it until the frame is drawn, so a renderer
// may go in between.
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
    bool objectSpace;  // the shader draws in object space and this placement allows it
    std::span<const Render::DrawState> states;
  };

  MeshEmissionCache();
  // Whether the list holds the drawing of a pass with these inputs. With `moveClips`, an object-space
  // drawing whose clip rectangles alone differ has them moved in place, and holds.
  bool Holds(const Inputs& inputs, bool moveClips);
  // The list, emptied for the shader to draw a pass with these inputs into.
  Render::DrawList& Restart(const Inputs& inputs);
  std::shared_ptr<const Render::DrawList> List() const { return list_; }
  // Room for drawing `mesh` in one draw state, so that the first pass does not allocate.
  void Reserve(const Mesh& mesh);
  // Forgets the inputs (the next pass draws).
  void Reset() { valid_ = false; }

 private:
  static constexpr size_t kMaxGlobals = 4;
  static constexpr size_t kMaxStates = 4;  // a draw outside a mask is clipped to four rectangles
  void Store(const Inputs& inputs);
  // Everything but the draw states stands.
  bool SameDrawing(const Inputs& inputs) const;
  bool MoveClips(std::span<const Render::DrawState> now);

  bool valid_ = false;  // the key below is that of the drawing in the list
  const Shader* shader_ = nullptr;
  std::weak_ptr<Material> material_;
  std::weak_ptr<Mesh> mesh_;
  long long materialVersion_ = 0, meshVersion_ = 0;
  uint64_t propertiesStamp_ = 0;
  bool objectSpace_ = false;
  Matrix4x4 objectToTarget_, worldToTarget_;  // outside object space
  std::vector<Render::DrawState> states_;
  std::array<float, kMaxGlobals> globals_{};

  std::shared_ptr<Render::DrawList> list_;
};

}  // namespace detail
}  // namespace Engine
