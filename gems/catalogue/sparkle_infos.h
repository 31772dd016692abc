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
  // Whether a sparkle shows at the fractional rotation frame, and where. Inline: the gem walk
  // asks it for every gem in every frame.
  bool IsSparkleOnFrame(float frame, Engine::Vector2& pos) const {
    pos = {0, 0};
    if (frame < 0 || !Frames) return false;
    const float f = frame + sparkleFrameDelta;
    const auto i = static_cast<size_t>(f);
    if (i < Frames->size() && f - static_cast<float>(i) < 0.5f) {
      pos = (*Frames)[i];
      return pos.x != NoSparkle;
    }
    return false;
  }

  std::optional<std::vector<Engine::Vector2>> Frames;
};

}  // namespace Velmo::Gems
