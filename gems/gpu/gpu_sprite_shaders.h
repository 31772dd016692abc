#pragma once
// The shaders of the batched GPU sprite families, CPU programs of the engine's kind
// (Shader::DrawMesh). Each walks the quads of its renderer's mesh and reads quad i's values
// at index i of the renderer's property-block arrays:
//
//   Basic    "_PRS_Basic", "_SizeAlpha_Basic" (visible, alpha, w, h): "_MainTex" at PRS.
//   Gem      "_PRS_Gem", "_SizeAlpha_Gem" (signed alpha, w, h, offset): the slice of the
//            texture array "_MainTex" shown at the global "frameIndex" plus the offset, both
//            fractions of a turn (the gem shader's frame rule); negative alpha is hidden.
//   GemBlur  as Gem, plus "_BlurData_GemBlur" (streak x, y) and "_BlurAlphaArray": a moving
//            gem is drawn nine times along its streak, centred on it, each copy's alpha the
//            gem's times its weight over the largest weight.
//   Sparkle  "_PRS_Sparkle", "_SizeAlpha_Sparkle" (alpha, w, h): "_MainTex" added to the screen.
//   Emboss   the baked mesh's own quads with "_Alphas_Emboss" (visible, alpha).
//
// Hidden and fully transparent quads are not emitted. A quad is white, with its alpha.
//
// With them comes the additive particle shader of the UI and scene gems' sparkles.
#include <string_view>

namespace Velmo::Gems {

struct GPUSpriteShaders {
  static constexpr std::string_view Basic = "Velmo/GPUSprite/Basic";
  static constexpr std::string_view Gem = "Velmo/GPUSprite/Gem";
  static constexpr std::string_view GemBlur = "Velmo/GPUSprite/GemBlur";
  static constexpr std::string_view Sparkle = "Velmo/GPUSprite/Sparkle";
  static constexpr std::string_view Emboss = "Velmo/GPUSprite/Emboss";
  static constexpr std::string_view AdditiveParticle = "Mobile/Particles/Additive";
};

// Registers the six shaders; later calls do nothing.
void RegisterGPUSpriteShaders();

}  // namespace Velmo::Gems
