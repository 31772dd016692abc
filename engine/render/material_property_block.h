#pragma once
// MaterialPropertyBlock: per-renderer values that a shader reads on top of its material's,
// here arrays of four-float vectors and of floats by property name. A batched renderer keeps
// one entry per quad in each array and its shader reads entry i for quad i.
//
//   Engine::MaterialPropertyBlock block;
//   block.SetVectorArray("_PRS_Gem", positions);   // copies; at most kMaxArrayLength entries
//   meshRenderer.SetPropertyBlock(block);          // copies the block into the renderer
//
// Setting an array of the length it already has copies into the existing storage: a block
// filled every frame allocates only the first time. Arrays longer than kMaxArrayLength are
// refused with an error line (the engine's limit for material array properties).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class MaterialPropertyBlock {
 public:
  static constexpr size_t kMaxArrayLength = 1023;

  void SetVectorArray(std::string_view name, std::span<const Vector4> values);
  void SetFloatArray(std::string_view name, std::span<const float> values);
  // The array of that name to write in place: made (all zero) when missing or of another
  // length. The storage stays where it is until the array is set to another length, cleared
  // or dropped by CopyFrom, so a batched renderer can keep its per-quad values right here.
  std::span<Vector4> VectorArrayStorage(std::string_view name, size_t length);
  // Empty for a name never set.
  std::span<const Vector4> GetVectorArray(std::string_view name) const;
  std::span<const float> GetFloatArray(std::string_view name) const;
  bool IsEmpty() const { return vectors_.empty() && floats_.empty(); }
  void Clear();
  // Copies every array of `other` (reusing this block's storage where names and lengths match).
  void CopyFrom(const MaterialPropertyBlock& other);

 private:
  template <class T>
  struct Array {
    std::string name;
    std::vector<T> values;
  };
  template <class T>
  static void Set(std::vector<Array<T>>& arrays, std::string_view name, std::span<const T> values);
  template <class T>
  static std::span<const T> Get(const std::vector<Array<T>>& arrays, std::string_view name);

  std::vector<Array<Vector4>> vectors_;
  std::vector<Array<float>> floats_;
};

}  // namespace Engine
