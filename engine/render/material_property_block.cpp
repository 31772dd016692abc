#include "engine/render/material_property_block.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine {

template <class T>
void MaterialPropertyBlock::Set(std::vector<Array<T>>& arrays, std::string_view name, std::span<const T> values) {
  if (values.size() > kMaxArrayLength) {
    Debug::LogError("[MaterialPropertyBlock] The array \"" + std::string(name) + "\" has " +
                    std::to_string(values.size()) + " entries, more than " + std::to_string(kMaxArrayLength) + ".");
    return;
  }
  for (Array<T>& a : arrays)
    if (a.name == name) {
      a.values.assign(values.begin(), values.end());
      return;
    }
  arrays.push_back({std::string(name), std::vector<T>(values.begin(), values.end())});
}

template <class T>
std::span<const T> MaterialPropertyBlock::Get(const std::vector<Array<T>>& arrays, std::string_view name) {
  for (const Array<T>& a : arrays)
    if (a.name == name) return a.values;
  return {};
}

std::span<Vector4> MaterialPropertyBlock::VectorArrayStorage(std::string_view name, size_t length) {
  length = std::min(length, kMaxArrayLength);
  for (Array<Vector4>& a : vectors_)
    if (a.name == name) {
      if (a.values.size() != length) a.values.assign(length, Vector4{});
      return a.values;
    }
  return vectors_.push_back({std::string(name), std::vector<Vector4>(length)}), vectors_.back().values;
}

void MaterialPropertyBlock::SetVectorArray(std::string_view name, std::span<const Vector4> values) {
  Set(vectors_, name, values);
}

void MaterialPropertyBlock::SetFloatArray(std::string_view name, std::span<const float> values) {
  Set(floats_, name, values);
}

std::span<const Vector4> MaterialPropertyBlock::GetVectorArray(std::string_view name) const {
  return Get(vectors_, name);
}

std::span<const float> MaterialPropertyBlock::GetFloatArray(std::string_view name) const { return Get(floats_, name); }

void MaterialPropertyBlock::Clear() {
  vectors_.clear();
  floats_.clear();
}

void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& other) {
  if (&other == this) return;
  // Names no longer in `other` go; the rest are copied in place.
  auto missingFrom = [](const auto& theirs) {
    return [&theirs](const auto& mine) {
      return std::none_of(theirs.begin(), theirs.end(), [&](const auto& a) { return a.name == mine.name; });
    };
  };
  std::erase_if(vectors_, missingFrom(other.vectors_));
  std::erase_if(floats_, missingFrom(other.floats_));
  for (const auto& a : other.vectors_) Set<Vector4>(vectors_, a.name, a.values);
  for (const auto& a : other.floats_) Set<float>(floats_, a.name, a.values);
}

}  // namespace Engine
