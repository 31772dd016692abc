#pragma once
// SparkleInfos: where a gem's sparkle stands on each whole rotation frame, if it has one.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace Velmo::Gems {

struct SparkleInfos {
  // A frame without a sparkle holds this x (y stays 0).
  static constexpr float NoSparkle = std::numeric_limits<float>::max();
  // A sparkle shows from a quarter frame before its frame to a quarter frame after it.
  static constexpr float sparkleFrameDelta = 0.25f;

  SparkleInfos() = default;
  // No frames for nbFrames <= 0; otherwise nbFrames frames without a sparkle.
  explicit SparkleInfos(int nbFrames);

  bool HasSparkle() const { return Frames.has_value(); }
  // Whether a sparkle shows at the fractional rotation frame, and where.
  bool IsSparkleOnFrame(float frame, Engine::Vector2& pos) const;

  std::optional<std::vector<Engine::Vector2>> Frames;
};

}  // namespace Velmo::Gems
