#pragma once
// RadialFillShader, "Velmo/SpriteRendererRadialFill": the part of the geometry swept from
// "_StartAngle" through "_FillAmount" x 360 degrees, clockwise unless "_CounterClockwise" is 1,
// vertex colours multiplied by "_Color" (white when unset). Angles are degrees clockwise from
// the top (12 o'clock) about the picture's centre, measured in the picture's own proportions:
// a vertex's place is its texture coordinate against the picture's place in its texture, so
// a fill of 0.25 from 0 ends at the middle of the right edge whatever the sprite's shape, and
// a sliced sprite fills as its picture does.
//
// Each triangle is clipped to the sweep's wedges (at most 90 degrees each) and the pieces go
// out as fans; a fill of 1 passes the geometry through and a fill of 0 draws nothing.
// Drawing allocates nothing beyond the draw list's own growth.
#include "engine/render/shader.h"

namespace Velmo::UI {

class RadialFillShader final : public Engine::Shader {
 public:
  static constexpr const char* kName = "Velmo/SpriteRendererRadialFill";
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kFillAmount = "_FillAmount";
  static constexpr const char* kStartAngle = "_StartAngle";
  static constexpr const char* kCounterClockwise = "_CounterClockwise";

  RadialFillShader() : Shader(kName) {}
  void Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh,
            Engine::Render::DrawList& out) const override;
};

}  // namespace Velmo::UI
