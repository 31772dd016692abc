#pragma once
// The booster's fuse: the outline of the pill-shaped button it burns along (the top edge
// leftwards, the half circle of the left end, the bottom edge rightwards) and the four gauge
// images that show what is left of it. Lengths are scaled units; positions are in the button
// container's space, its right end's centre at the origin.
#include "engine/core/math.h"

namespace Velmo::Sparvo {

struct TimerBoosterFuse {
  // The geometry of a container of that size: radius H/2, straight edge W - r, half circle
  // pi*r, total 2e + pi*r.
  static TimerBoosterFuse ForContainer(Engine::Vector2 size);

  // Where the flame is after `v` units of burning.
  Engine::Vector3 FlamePosition(float v) const;

  // What the gauge images show with `remaining` units left.
  struct Gauge {
    float bottomEdgeWidth = 0;
    float circleFill = 0;
    float topEdgeWidth = 0;
    float hiddenCircleFill = 0;
    bool operator==(const Gauge&) const = default;
  };
  static Gauge GaugeFor(float remaining, float edgeLength, float oblongLength);
  Gauge GaugeFor(float remaining) const { return GaugeFor(remaining, edgeLength, oblongLength); }

  float radius = 0;
  float edgeLength = 0;
  float oblongLength = 0;
  float edgeOblongLength = 0;
  float totalLength = 0;
};

}  // namespace Velmo::Sparvo
