/*
 * Gives the image a material of its own and keeps two colours written in it. Wake-up finds the
 * image, then sets the material, then writes the stored colours; the order matters, because a
 * write goes to the material the image holds at that moment.
 */
#include "ui/buttons/image_gradient.h"

#include "engine/core/game_object.h"
#include "ui/buttons/widget_shaders.h"

namespace Velmo::UI {

void ImageGradient::Awake() {
  if (!image) image = GetGameObject().GetComponent<Engine::UI::Image>();
  GenerateNewGradientMaterial();
  SetBlackColor(blackColor);
  SetWhiteColor(whiteColor);
}

void ImageGradient::GenerateNewGradientMaterial() {
  if (!image) return;
  // Comes before the material is created, because Create() is given the shader by name only.
  RegisterWidgetShaders();
  const std::shared_ptr<Engine::Material>& current = image->GetMaterial();
  tempMaterial = current ? Engine::Material::Copy(*current) : Engine::Material::Create(ShaderName);
  image->SetMaterial(tempMaterial);
}

void ImageGradient::Write(const char* property, Engine::Color color) {
  if (!image) return;
  if (const std::shared_ptr<Engine::Material>& material = image->GetMaterial()) material->SetColor(property, color);
}

void ImageGradient::SetBlackColor(Engine::Color color) {
  // Stored even when there is no image or material to write to, so that wake-up can apply it
  // later.
  blackColor = color;
  Write(ImageGradientShader::kColor0, color);
}

void ImageGradient::SetWhiteColor(Engine::Color color) {
  whiteColor = color;
  Write(ImageGradientShader::kColor1, color);
}

void ImageGradient::OnDestroy() {
  // The image must not go on drawing with a material that is gone.
  if (image && tempMaterial && image->GetMaterial() == tempMaterial) image->SetMaterial(nullptr);
  tempMaterial.reset();
}

}  // namespace Velmo::UI
