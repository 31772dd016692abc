/*
 * Samples a curve into a table of running lengths, then finds points by their share of the total
 * length. Build replaces all earlier state and has to run before a lookup means anything; the same
 * object can be built again and reuse its vectors' room. A lookup goes from distance to sample by
 * binary search, from sample to segment and curve parameter, and then evaluates the curve itself,
 * so results lie on the curve and not on the chords between samples.
 */
#include "engine/tween/path.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine {
namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

Vector3 Bezier(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p3, float t) {
  const float u = 1.0f - t;
  return p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

}  // namespace

void TweenPath::Reserve(size_t waypointCount, PathType type, int resolution) {
  // Six Bézier waypoints at resolution 10 make 2 segments: room for 3 points, 4 controls and 21
  // lengths.
  const size_t segments = type == PathType::CubicBezier ? waypointCount / 3 : waypointCount;
  const size_t perSegment = type == PathType::Linear ? 1 : static_cast<size_t>(std::max(resolution, 1));
  points_.reserve(segments + 1);
  if (type == PathType::CubicBezier) controls_.reserve(segments * 2);
  lengths_.reserve(segments * perSegment + 1);
}

void TweenPath::Build(Vector3 start, std::span<const Vector3> waypoints, PathType type, int resolution) {
  type_ = type;
  // At least 1, because sampling and lookup divide by it. A straight segment is exact with one
  // sample.
  resolution_ = type == PathType::Linear ? 1 : std::max(resolution, 1);
  points_.clear();
  controls_.clear();
  lengths_.clear();
  points_.push_back(start);
  if (type == PathType::CubicBezier) {
    if (waypoints.size() % 3 != 0)
      Debug::LogWarning("[Tween] A cubic Bézier path takes its points in threes; the last ones are ignored");
    // Takes whole threes only: 7 waypoints make two segments and the seventh is dropped.
    for (size_t i = 0; i + 2 < waypoints.size(); i += 3) {
      points_.push_back(waypoints[i]);
      controls_.push_back(waypoints[i + 1]);
      controls_.push_back(waypoints[i + 2]);
    }
  } else {
    points_.insert(points_.end(), waypoints.begin(), waypoints.end());
  }
  // Must be set before the sampling loop, since PointOnSegment reads it. Without waypoints it is 0
  // and lookups return the start.
  segments_ = points_.size() - 1;
  lengths_.push_back(0);
  length_ = 0;
  Vector3 previous = start;
  for (size_t s = 0; s < segments_; ++s) {
    for (int j = 1; j <= resolution_; ++j) {
      const Vector3 p = PointOnSegment(s, static_cast<float>(j) / static_cast<float>(resolution_));
      length_ += Vector3::Distance(previous, p);
      lengths_.push_back(length_);
      previous = p;
    }
  }
}

Vector3 TweenPath::PointOnSegment(size_t segment, float u) const {
  if (segments_ == 0) return points_.empty() ? Vector3{} : points_[0];
  segment = std::min(segment, segments_ - 1);
  const Vector3 p1 = points_[segment], p2 = points_[segment + 1];
  switch (type_) {
    case PathType::Linear:
      return Vector3::Lerp(p1, p2, u);
    case PathType::CatmullRom: {
      // The first and last segments lack an outer neighbour, so the end point itself stands in for
      // it.
      const Vector3 p0 = points_[segment == 0 ? 0 : segment - 1];
      const Vector3 p3 = points_[std::min(segment + 2, points_.size() - 1)];
      return CatmullRom(p0, p1, p2, p3, u);
    }
    case PathType::CubicBezier:
      return Bezier(p1, controls_[segment * 2], controls_[segment * 2 + 1], p2, u);
  }
  return p1;
}

Vector3 TweenPath::PointAtDistanceFraction(float fraction) const {
  if (segments_ == 0) return points_.empty() ? Vector3{} : points_[0];
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  const size_t samples = lengths_.size() - 1;
  size_t i;
  float within;
  // A path without length can't be divided by distance, so the fraction runs evenly over the
  // samples instead.
  if (length_ <= 0) {
    const float x = fraction * static_cast<float>(samples);
    i = std::min(static_cast<size_t>(x), samples - 1);
    within = x - static_cast<float>(i);
  } else {
    const float d = fraction * length_;
    // Finds the first sample beyond d; the piece starts one before it. With lengths 0, 2, 6 and d
    // = 3, i is 1 and within is 0.25. At the full length the search runs off the end, and the min
    // below brings i back to the last piece with within at 1.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    i = it == lengths_.begin() ? 0 : static_cast<size_t>(it - lengths_.begin()) - 1;
    i = std::min(i, samples - 1);
    const float span = lengths_[i + 1] - lengths_[i];
    within = span > 0 ? std::clamp((d - lengths_[i]) / span, 0.0f, 1.0f) : 0.0f;
  }
  // With resolution 10, sample 23 is piece 3 of segment 2; halfway through that piece u is 0.35.
  const size_t segment = i / static_cast<size_t>(resolution_);
  const size_t piece = i % static_cast<size_t>(resolution_);
  const float u = (static_cast<float>(piece) + within) / static_cast<float>(resolution_);
  return PointOnSegment(segment, u);
}

}  // namespace Engine
