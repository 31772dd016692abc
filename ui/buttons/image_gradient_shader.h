#pragma once
// ImageGradientShader, "UI/ImageGradient": the geometry as it is, each vertex colour multiplied
// by the gradient from "_Color0" at the bottom of the picture to "_Color1" at its top. Where a
// vertex lies is read from its texture coordinate against the picture's place in its texture,
// so plain, sliced and filled images all shade over the whole picture (the gradient is linear
// in the coordinate, and the back-end interpolates vertex colours); each tile of a tiled
// image carries the whole gradient.
#include "engine/render/shader.h"

namespace Velmo::UI {

class ImageGradientShader final : public Engine::Shader {
 public:
  static constexpr const char* kName = "UI/ImageGradient";
  static constexpr const char* kColor0 = "_Color0";
  static constexpr const char* kColor1 = "_Color1";

  ImageGradientShader() : Shader(kName) {}
  void Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh,
            Engine::Render::DrawList& out) const override;
};

}  // namespace Velmo::UI
