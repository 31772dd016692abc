#pragma once
// OblongShader, "Unlit/OblongShader": a rounded rectangle over the whole target, shaded from
// "_bottomColor" on the bottom row to "_topColor" on the top row. "_halfDim" holds (width,
// height, roundness, alphaWidth) in pixels: the corner radius is roundness times half the
// shorter side (1 gives a pill or a circle), and the shape fades out over its outermost
// alphaWidth pixels (a hard edge at 0). Colours are straight alpha. It only fills targets
// (Engine::Blit); geometry drawn with it is drawn as the default shader would.
#include "engine/render/shader.h"

namespace Velmo::UI {

class OblongShader final : public Engine::Shader {
 public:
  static constexpr const char* kName = "Unlit/OblongShader";
  static constexpr const char* kHalfDim = "_halfDim";
  static constexpr const char* kBottomColor = "_bottomColor";
  static constexpr const char* kTopColor = "_topColor";

  OblongShader() : Shader(kName) {}
  // Fills RGBA32 targets; a target of another format (no alpha for the shape) stays untouched.
  bool FillTarget(const Engine::Material& material, Engine::Texture2D& target) const override;
};

}  // namespace Velmo::UI
