/*
 * Decides whether a mesh renderer's kept draw list still matches its inputs, and brings it up to
 * date at the lowest cost that works. Update compares the inputs with the key that Store saved,
 * moves clip rectangles or has the shader rewrite vertices where that is enough, and otherwise
 * clears the list and runs the shader once per draw state. The key, the list and the vertex ends
 * in stateEnds_ describe one and the same drawing, so they have to change together.
 */
#include "engine/render/mesh_emission_cache.h"

#include <algorithm>
#include <cstring>

#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"

namespace Engine::detail {

namespace {

// Compares control blocks, not addresses. The kept weak_ptr holds its control block in memory, so
// a new object cannot pass for the old one.
template <class T>
bool SameObject(const std::weak_ptr<T>& kept, const std::shared_ptr<T>& now) {
  return !kept.owner_before(now) && !now.owner_before(kept);
}

// Bit for bit: a value that changed in any way (even -0 for 0) draws again.
template <class T>
bool SameBits(const T& a, const T& b) {
  // A NaN with the same bits counts as unchanged, where == would force a redraw every time.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameStates(std::span<const Render::DrawState> a, std::span<const Render::DrawState> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Render::DrawState& x, const Render::DrawState& y) { return x.SameAs(y); });
}

// What the shader is handed for one draw state: in object space, the identity for both matrices.
MeshDraw PassDraw(const MeshEmissionCache::Inputs& in, bool objectSpace, const Render::DrawState& state) {
  if (objectSpace) return MeshDraw{*in.mesh, in.properties, Matrix4x4{}, Matrix4x4{}, state, in.memo};
  return MeshDraw{*in.mesh, in.properties, in.objectToTarget, in.worldToTarget, state, in.memo};
}

}  // namespace

MeshEmissionCache::MeshEmissionCache()
    : list_(std::make_shared<Render::DrawList>()) {
  states_.reserve(kMaxStates);
  stateEnds_.reserve(kMaxStates);
}

bool MeshEmissionCache::SameButGlobals(const Inputs& in) const {
  // Versions count within one object, so they mean something only once shader, material and mesh
  // are known to be the same.
  if (!valid_ || shader_ != &in.shader || !SameObject(material_, in.material) || !SameObject(mesh_, in.mesh) ||
      materialVersion_ != in.material->Version() || meshVersion_ != in.mesh->Version() ||
      propertiesStamp_ != in.properties.ChangeStamp() || objectSpace_ != in.objectSpace)
    return false;
  return in.objectSpace || (SameBits(objectToTarget_, in.objectToTarget) && SameBits(worldToTarget_, in.worldToTarget));
}

// Call only after SameButGlobals: valid_ and the same shader are what keep the index within
// globals_.
bool MeshEmissionCache::GlobalsStand(const Inputs& in) const {
  const Shader::MeshInputs reads = in.shader.MeshDrawInputs();
  for (size_t i = 0; i < reads.globals.size(); ++i)
    if (!SameBits(globals_[i], Shader::GetGlobalFloat(reads.globals[i]))) return false;
  return true;
}

bool MeshEmissionCache::StatesStand(const Inputs& in, bool moveClips) {
  return SameStates(states_, in.states) || (moveClips && objectSpace_ && MoveClips(in.states));
}

bool MeshEmissionCache::Holds(const Inputs& in, bool moveClips) {
  return SameButGlobals(in) && GlobalsStand(in) && StatesStand(in, moveClips);
}

void MeshEmissionCache::Update(const Inputs& in) {
  // StatesStand may already have moved the clips when the globals turn out changed, so one call
  // can do both. If RedrawInPlace declines halfway, DrawAnew clears the half-rewritten vertices.
  if (SameButGlobals(in) && StatesStand(in, true) && (GlobalsStand(in) || RedrawInPlace(in))) return;
  DrawAnew(in);
}

// Each kept command's clip is that of the state it was drawn in: a state's old rectangle is
// found on its commands and replaced by its new one. States that only the clip rectangle tells
// apart are drawn again.
bool MeshEmissionCache::MoveClips(std::span<const Render::DrawState> now) {
  if (now.size() != states_.size()) return false;
  for (size_t k = 0; k < now.size(); ++k) {
    Render::DrawState moved = states_[k];
    moved.clipRect = now[k].clipRect;
    if (!moved.SameAs(now[k])) return false;
    // If states 0 and 1 both had rectangle A and now have B and C, a command clipped to A could
    // belong to either. No command has been touched yet, so returning false leaves the list whole.
    for (size_t j = 0; j < k; ++j)
      if (states_[j].clipped && states_[k].clipped && states_[j].clipRect == states_[k].clipRect) return false;
  }
  const auto commands = list_->Commands();
  for (size_t c = 0; c < commands.size(); ++c) {
    if (!commands[c].clipped) continue;
    for (size_t k = 0; k < states_.size(); ++k)
      if (states_[k].clipped && states_[k].clipRect == commands[c].clipRect) {
        list_->SetClipRect(c, now[k].clipRect);
        // Stops at the first match: with moves A to B and B to C, a command just set to B could
        // otherwise match the second state and end at C.
        break;
      }
  }
  // Comes last, because the loop above finds commands by the old rectangles.
  states_.assign(now.begin(), now.end());
  return true;
}

void MeshEmissionCache::Store(const Inputs& in) {
  const Shader::MeshInputs reads = in.shader.MeshDrawInputs();
  // A shader reading more than kMaxGlobals globals is treated as not reusable and draws on every
  // Update.
  valid_ = reads.reusable && reads.globals.size() <= kMaxGlobals;
  if (!valid_) return;
  shader_ = &in.shader;
  if (!SameObject(material_, in.material)) material_ = in.material;
  if (!SameObject(mesh_, in.mesh)) mesh_ = in.mesh;
  materialVersion_ = in.material->Version();
  meshVersion_ = in.mesh->Version();
  propertiesStamp_ = in.properties.ChangeStamp();
  objectSpace_ = in.objectSpace;
  objectToTarget_ = in.objectToTarget;
  worldToTarget_ = in.worldToTarget;
  states_.assign(in.states.begin(), in.states.end());
  for (size_t i = 0; i < reads.globals.size(); ++i) globals_[i] = Shader::GetGlobalFloat(reads.globals[i]);
}

bool MeshEmissionCache::RedrawInPlace(const Inputs& in) {
  const Shader::MeshInputs reads = in.shader.MeshDrawInputs();
  if (!reads.redrawsInPlace || stateEnds_.size() != in.states.size()) return false;
  const std::span<const float> last{globals_.data(), reads.globals.size()};
  const std::span<Render::Vertex> vertices = list_->EditVertices();
  size_t begin = 0;
  for (size_t k = 0; k < in.states.size(); ++k) {
    // With stateEnds_ of 40 and 100, state 0 gets vertices 0 to 39 and state 1 gets 40 to 99.
    if (!in.shader.RedrawInPlace(*in.material, PassDraw(in, in.objectSpace, in.states[k]), last, vertices.subspan(begin, stateEnds_[k] - begin)))
      return false;
    begin = stateEnds_[k];
  }
  // Waits until every state is rewritten, since `last` is a view of globals_ and must still show
  // the old values to the shader.
  for (size_t i = 0; i < reads.globals.size(); ++i) globals_[i] = Shader::GetGlobalFloat(reads.globals[i]);
  return true;
}

void MeshEmissionCache::DrawAnew(const Inputs& in) {
  Store(in);
  list_->Clear();
  stateEnds_.clear();
  for (size_t k = 0; k < in.states.size(); ++k) {
    // One state per call, so that the vertex count after it marks where that state's drawing ends.
    Inputs one = in;
    one.states = in.states.subspan(k, 1);
    DrawPass(one, in.objectSpace, *list_);
    stateEnds_.push_back(list_->Vertices().size());
  }
}

// Touches no kept list or key, so it can also draw into a foreign list; the objectSpace argument
// decides the matrices, not in.objectSpace.
void MeshEmissionCache::DrawPass(const Inputs& in, bool objectSpace, Render::DrawList& out) {
  for (const Render::DrawState& state : in.states) in.shader.DrawMesh(*in.material, PassDraw(in, objectSpace, state), out);
}

void MeshEmissionCache::Reserve(const Mesh& mesh) {
  list_->Reserve(mesh.Vertices().size(), mesh.Triangles().size(), kMaxStates);
}

}  // namespace Engine::detail
