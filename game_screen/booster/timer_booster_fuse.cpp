/*
 * Turns a container's size into the outline's lengths, and a burnt or remaining length into a
 * flame position or gauge values.
 */
#include "game_screen/booster/timer_booster_fuse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Velmo::Sparvo {

TimerBoosterFuse TimerBoosterFuse::ForContainer(Engine::Vector2 size) {
  TimerBoosterFuse fuse;
  fuse.radius = size.y / 2;
  fuse.edgeLength = size.x - fuse.radius;
  fuse.oblongLength = std::numbers::pi_v<float> * fuse.radius;
  fuse.edgeOblongLength = fuse.edgeLength + fuse.oblongLength;
  fuse.totalLength = 2 * fuse.edgeLength + fuse.oblongLength;
  return fuse;
}

// For 170 x 56 the radius is 28 and the edge 142: v = 142 gives (-142, 28), mid-arc (-170, 0), the
// end (0, -28).
Engine::Vector3 TimerBoosterFuse::FlamePosition(float v) const {
  if (v < edgeLength) return {-v, radius, 0};
  if (v < edgeOblongLength) {
    const float theta = (v - edgeLength) / oblongLength * std::numbers::pi_v<float> + std::numbers::pi_v<float> / 2;
    return {radius * std::cos(theta) - edgeLength, radius * std::sin(theta), 0};
  }
  return {v - totalLength, -radius, 0};
}

// Fills bottom, arc, then top, the reverse of burning. `e` must not be negative, nor `o` zero.
TimerBoosterFuse::Gauge TimerBoosterFuse::GaugeFor(float l, float e, float o) {
  Gauge gauge;
  gauge.bottomEdgeWidth = std::clamp(l, 0.0f, e);
  gauge.circleFill = std::clamp((l - e) / o, 0.0f, 1.0f) * 0.5f;
  gauge.topEdgeWidth = std::clamp(l - e - o, 0.0f, e);
  gauge.hiddenCircleFill = l <= 0 ? 0.0f : (l >= 2 * e + o ? 0.5f : 0.25f);
  return gauge;
}

}  // namespace Velmo::Sparvo
