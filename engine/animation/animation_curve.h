#pragma once
// AnimationCurve: a curve of keys (time, value and the slopes either side), evaluated as cubic
// Hermite segments; before the first key and after the last the end values hold. An infinite
// slope on either side of a segment makes it a step (the value of its first key until the
// next key). Usable as an ease of the tween library (float Evaluate(float) const).
#include <initializer_list>
#include <limits>
#include <utility>

#include "engine/io/editor_asset_values.h"

namespace Engine {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<CurveKey> keys) : keys_(keys) {}
  explicit AnimationCurve(CurveKeys keys) : keys_(std::move(keys)) {}

  // Straight lines between the keys (slopes set to the chords).
  static AnimationCurve Linear(std::initializer_list<CurveKey> keys);
  // Steps: each key's value holds until the next key.
  static AnimationCurve Constant(std::initializer_list<CurveKey> keys);
  // From (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  static constexpr float kStep = std::numeric_limits<float>::infinity();

  float Evaluate(float time) const;
  const CurveKeys& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }
  // Keeps the keys in ascending time.
  void AddKey(CurveKey key);
  // Time of the last key (0 without keys).
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  CurveKeys keys_;
};

}  // namespace Engine
