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
// and those of the kept commands are moved in place. When only the globals the shader reads
// changed and it redraws in place (Shader::RedrawInPlace), it rewrites the kept drawing where it
// lies, state by state.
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
struct ShaderMemo;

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
    ShaderMemo* memo;  // the renderer's
  };

  MeshEmissionCache();
  // Whether the list holds the drawing of a pass with these inputs. With `moveClips`, an object-space
  // drawing whose clip rectangles alone differ has them moved in place, and holds.
  bool Holds(const Inputs& inputs, bool moveClips);
  // Brings the list to the drawing of a pass with these inputs: it holds it (its clips moved in
  // place), or the shader rewrites it in place for the globals it reads, or draws it anew.
  void Update(const Inputs& inputs);
  std::shared_ptr<const Render::DrawList> List() const { return list_; }
  // The shader's pass into `out`, once for each draw state: in the renderer's object space, or
  // in target pixels.
  static void DrawPass(const Inputs& inputs, bool objectSpace, Render::DrawList& out);
  // Room for drawing `mesh` in one draw state, so that the first pass does not allocate.
  void Reserve(const Mesh& mesh);
  // Ask the processor for the key (for loops over many renderers, a few ahead), then for the
  // kept draw states it points to.
  void Prefetch() const {
    __builtin_prefetch(&valid_);
    __builtin_prefetch(&states_);
  }
  void PrefetchStates() const { __builtin_prefetch(states_.data()); }

 private:
  static constexpr size_t kMaxGlobals = 4;
  static constexpr size_t kMaxStates = 4;  // a draw outside a mask is clipped to four rectangles
  void Store(const Inputs& inputs);
  // Everything but the globals and the draw states stands.
  bool SameButGlobals(const Inputs& inputs) const;
  bool GlobalsStand(const Inputs& inputs) const;
  // The draw states stand, or only their clips moved and were moved in place.
  bool StatesStand(const Inputs& inputs, bool moveClips);
  bool MoveClips(std::span<const Render::DrawState> now);
  // The shader's rewrite of each state's vertices for the globals now; false when it declined.
  bool RedrawInPlace(const Inputs& inputs);
  void DrawAnew(const Inputs& inputs);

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
  // Where each state's vertices end in the list (a state's drawing lies after the last one's).
  std::vector<size_t> stateEnds_;

  std::shared_ptr<Render::DrawList> list_;
};

}  // namespace detail
}  // namespace Engine
