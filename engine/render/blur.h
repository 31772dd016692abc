#pragma once
// BlurMaterial: the three-pass blur of the blurred popup backdrops, run over readable
// textures. Every blit resamples the source to the destination's size (averaging the source
// pixels each destination pixel covers, so a blit into a smaller texture also downsamples),
// then applies its pass:
//
//   pass 0  horizontal Gaussian (7 taps, `Spread` destination pixels apart)
//   pass 1  vertical Gaussian
//   pass 2  final: the colour multiplied by `Tint`
//
// Edges are clamped. Alternating passes 0 and 1 between two small textures gives a wide,
// cheap blur:
//
//   Engine::Render::BlurMaterial blur;
//   blur.Blit(capture, a, 0); blur.Blit(a, b, 1); ... blur.Blit(b, final, 2);
//   final.Apply();
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Engine::Render {

class BlurMaterial {
 public:
  static constexpr int kHorizontalPass = 0;
  static constexpr int kVerticalPass = 1;
  static constexpr int kFinalPass = 2;
  static constexpr int kPassCount = 3;

  // Distance between the kernel's taps, in destination pixels (at least 0).
  float Spread() const { return spread_; }
  void SetSpread(float spread);
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // Writes the destination's pixels (it is not applied). Source and destination must be
  // different textures; throws std::invalid_argument for a pass outside 0..2.
  void Blit(const Texture2D& source, Texture2D& destination, int pass) const;

 private:
  float spread_ = 1;
  Color tint_ = Color::White();
};

}  // namespace Engine::Render
