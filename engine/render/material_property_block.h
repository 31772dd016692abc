#pragma once
// MaterialPropertyBlock: per-renderer values that a shader reads on top of its material's,
// here arrays of four-float vectors and of floats by property. A batched renderer keeps one
// entry per quad in each array and its shader reads entry i for quad i.
//
//   Engine::MaterialPropertyBlock block;
//   block.SetVectorArray("_PRS_Gem", positions);   // copies; at most kMaxArrayLength entries
//   meshRenderer.SetPropertyBlock(block);          // copies the block into the renderer
//
// A writer that changes its arrays every frame can share its block with the mesh renderer
// instead (MeshRenderer::SetSharedPropertyBlock), write through VectorArrayStorage's spans and
// Touch the block when the frame's writes are done.
//
// A property is named, or known by its id (PropertyToID: one per name for the life of the
// process); the block keeps ids, so the per-frame copy and the shaders' reads by id compare
// integers, not names. Setting an array of the length it already has copies into the
// existing storage: a block filled every frame allocates only the first time. Arrays longer
// than kMaxArrayLength are refused with an error line (the engine's limit for material array
// properties).
//
// ChangeStamp() tells whether a block changed: every call that can change its values (Set*,
// VectorArrayStorage, Clear, CopyFrom, Touch) gives it a stamp no block has had before, so two
// reads of the same stamp from one block saw the same values. Writes through a span that
// VectorArrayStorage returned earlier are not seen until the writer calls Touch.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class MaterialPropertyBlock {
 public:
  static constexpr size_t kMaxArrayLength = 1023;

  // The id of a property name, the same at every call (any thread).
  static int PropertyToID(std::string_view name);

  void SetVectorArray(int id, std::span<const Vector4> values);
  void SetVectorArray(std::string_view name, std::span<const Vector4> values) {
    SetVectorArray(PropertyToID(name), values);
  }
  void SetFloatArray(int id, std::span<const float> values);
  void SetFloatArray(std::string_view name, std::span<const float> values) { SetFloatArray(PropertyToID(name), values); }
  // The array of that property to write in place: made (all zero) when missing or of another
  // length. The storage stays where it is until the array is set to another length, cleared
  // or dropped by CopyFrom, so a batched renderer can keep its per-quad values right here.
  std::span<Vector4> VectorArrayStorage(int id, size_t length);
  std::span<Vector4> VectorArrayStorage(std::string_view name, size_t length) {
    return VectorArrayStorage(PropertyToID(name), length);
  }
  // Empty for a property never set.
  std::span<const Vector4> GetVectorArray(int id) const { return Get(vectors_, id); }
  std::span<const Vector4> GetVectorArray(std::string_view name) const { return GetVectorArray(PropertyToID(name)); }
  std::span<const float> GetFloatArray(int id) const { return Get(floats_, id); }
  std::span<const float> GetFloatArray(std::string_view name) const { return GetFloatArray(PropertyToID(name)); }
  bool IsEmpty() const { return vectors_.empty() && floats_.empty(); }
  void Clear();
  // Copies every array of `other` (reusing this block's storage where properties and lengths
  // match).
  void CopyFrom(const MaterialPropertyBlock& other);

  uint64_t ChangeStamp() const { return stamp_; }
  // Tells of writes made through spans from VectorArrayStorage: a new stamp, values untouched.
  void Touch() { Changed(); }

 private:
  void Changed();

  template <class T>
  struct Array {
    int id;
    std::vector<T> values;
  };
  template <class T>
  static void Set(std::vector<Array<T>>& arrays, int id, std::span<const T> values);
  template <class T>
  static std::span<const T> Get(const std::vector<Array<T>>& arrays, int id) {
    for (const Array<T>& a : arrays)
      if (a.id == id) return a.values;
    return {};
  }

  std::vector<Array<Vector4>> vectors_;
  std::vector<Array<float>> floats_;
  uint64_t stamp_ = 0;
};

}  // namespace Engine
