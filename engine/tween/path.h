#pragma once
// A path of the tween library: points joined by straight lines, a Catmull-Rom spline or cubic
// Bézier segments, sampled into a length table so that it can be walked at constant speed.
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_types.h"

namespace Engine {

class TweenPath {
 public:
  // Reserves room for a path of the given waypoints (no allocation when built later).
  void Reserve(size_t waypointCount, PathType type, int resolution);
  // start: where the path begins; waypoints as DOPath takes them.
  void Build(Vector3 start, std::span<const Vector3> waypoints, PathType type, int resolution);

  // The point at the given fraction of the path's length (clamped to 0..1).
  Vector3 PointAtDistanceFraction(float fraction) const;
  // The point of segment `segment` at curve parameter u in 0..1.
  Vector3 PointOnSegment(size_t segment, float u) const;
  float Length() const { return length_; }
  size_t SegmentCount() const { return segments_; }

 private:
  PathType type_ = PathType::Linear;
  int resolution_ = 10;
  size_t segments_ = 0;
  std::vector<Vector3> points_;   // the points the path passes through, start first
  std::vector<Vector3> controls_; // Bézier: two per segment
  std::vector<float> lengths_;    // cumulative length at each sample, samples = segments × resolution + 1
  float length_ = 0;
};

}  // namespace Engine
