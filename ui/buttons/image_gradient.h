#pragma once
// ImageGradient: a two-colour vertical gradient on a UI image, drawn by the shader
// "UI/ImageGradient" from "_Color0" (the black colour, at the bottom of the picture) to
// "_Color1" (the white colour, at its top), multiplied with the picture. At wake-up the image
// is given a copy of its current material (a new "UI/ImageGradient" material when it has
// none), so every gradient has a material of its own; the colours are written to whatever
// material the image shows at the time.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "ui/buttons/image_gradient_shader.h"

namespace Velmo::UI {

class ImageGradient : public Engine::Component {
 public:
  static constexpr const char* ShaderName = ImageGradientShader::kName;

  // Editor-set: the image shaded (the one on the same object unless set before wake-up).
  Engine::Ref<Engine::UI::Image> image;
  // Editor-set colours, applied at wake-up.
  Engine::Color whiteColor{1, 1, 1, 1};
  Engine::Color blackColor{0, 0, 0, 1};

  Engine::Color BlackColor() const { return blackColor; }
  Engine::Color WhiteColor() const { return whiteColor; }
  // Store the colour and write it to "_Color0" / "_Color1" of the image's current material.
  void SetBlackColor(Engine::Color color);
  void SetWhiteColor(Engine::Color color);
  // Gives the image a fresh copy of its current material and keeps it as the gradient's own.
  void GenerateNewGradientMaterial();
  const std::shared_ptr<Engine::Material>& TempMaterial() const { return tempMaterial; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Write(const char* property, Engine::Color color);

  std::shared_ptr<Engine::Material> tempMaterial;
};

}  // namespace Velmo::UI
