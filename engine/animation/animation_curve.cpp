/*
 * Samples a value over time from keys joined by cubic Hermite segments, holding the end values
 * outside the key range. The builders differ in the slopes they set, while Evaluate relies on
 * ascending key times.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve AnimationCurve::Linear(std::initializer_list<CurveKey> keys) {
  AnimationCurve curve(keys);
  auto& k = curve.keys_;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    float dt = k[i + 1].time - k[i].time;
    float slope = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0;
    k[i].outTangent = slope;
    k[i + 1].inTangent = slope;
  }
  return curve;
}

AnimationCurve AnimationCurve::Constant(std::initializer_list<CurveKey> keys) {
  AnimationCurve curve(keys);
  for (auto& key : curve.keys_) key.inTangent = key.outTangent = kStep;
  return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void AnimationCurve::AddKey(CurveKey key) {
  // upper_bound places a new key after those with the same time, so insertion order is kept among
  // equals.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns leave a time strictly inside the range, so both neighbours exist and a.time
  // <= time < b.time, which keeps dt above zero.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float dt = b.time - a.time;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt. EaseInOut(0, 0, 1,
  // 10) at 0.25 gives h01 = 0.15625 and the value 1.5625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
