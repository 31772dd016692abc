#pragma once
// Vertex colour arithmetic shared by the widgets' shaders.
#include <cstdint>

#include "engine/core/math.h"

namespace Velmo::UI::ShaderColors {

// A vertex colour times a colour, each channel rounded and kept within 0..255 (NaN gives 0).
inline Engine::Color32 Multiply(Engine::Color32 c, Engine::Color factor) {
  auto scale = [](uint8_t channel, float f) {
    const float v = static_cast<float>(channel) * f;
    return static_cast<uint8_t>(!(v > 0) ? 0 : (v >= 255 ? 255 : v + 0.5f));
  };
  return {scale(c.r, factor.r), scale(c.g, factor.g), scale(c.b, factor.b), scale(c.a, factor.a)};
}

}  // namespace Velmo::UI::ShaderColors
