/*
 * Mirrors four fill settings into the shader values of a sprite renderer's material. Each setter
 * stores its value in a field and then writes it to whatever material Target finds. Before Awake
 * there is no renderer to write to, so the fields keep the values and Awake copies them all into
 * the new material.
 */
#include "ui/buttons/sprite_renderer_radial_fill.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "ui/buttons/widget_shaders.h"

namespace Velmo::UI {

void SpriteRendererRadialFill::Awake() {
  _image = GetGameObject().GetComponent<Engine::SpriteRenderer>();
  if (!_image) {
    Engine::Debug::LogError("[SpriteRendererRadialFill] No sprite renderer on \"" + GetGameObject().Name() +
                                "\"; nothing is filled",
                            this);
    return;
  }
  // The material is created by shader name, so the shaders are registered first.
  RegisterWidgetShaders();
  material_ = Engine::Material::Create(ShaderName);
  _image->SetSharedMaterial(material_);
  material_->SetColor(RadialFillShader::kColor, _color);
  material_->SetFloat(RadialFillShader::kFillAmount, _fillAmount);
  material_->SetFloat(RadialFillShader::kStartAngle, _startAngle);
  material_->SetInt(RadialFillShader::kCounterClockwise, _counterClockwise ? 1 : 0);
}

void SpriteRendererRadialFill::OnDestroy() {
  // Detaches the material only while the renderer still uses it; one assigned by other code stays.
  if (_image && material_ && _image->SharedMaterial() == material_) _image->SetSharedMaterial(nullptr);
  material_.reset();
}

// Asks the renderer instead of using material_, so a material swapped in later receives the
// writes, though only for values set after the swap.
Engine::Material* SpriteRendererRadialFill::Target() const { return _image ? _image->SharedMaterial().get() : nullptr; }

void SpriteRendererRadialFill::SetColor(Engine::Color color) {
  _color = color;
  if (Engine::Material* m = Target()) m->SetColor(RadialFillShader::kColor, _color);
}

void SpriteRendererRadialFill::SetFillAmount(float amount) {
  _fillAmount = Engine::Mathf::Clamp01(amount);
  if (Engine::Material* m = Target()) m->SetFloat(RadialFillShader::kFillAmount, _fillAmount);
}

void SpriteRendererRadialFill::SetStartAngle(float degrees) {
  // Clamped, not wrapped: 370 becomes 360 rather than 10, and -90 becomes 0.
  _startAngle = Engine::Mathf::Clamp(degrees, 0.0f, 360.0f);
  if (Engine::Material* m = Target()) m->SetFloat(RadialFillShader::kStartAngle, _startAngle);
}

void SpriteRendererRadialFill::SetCounterClockwise(bool counterClockwise) {
  _counterClockwise = counterClockwise;
  if (Engine::Material* m = Target()) m->SetInt(RadialFillShader::kCounterClockwise, _counterClockwise ? 1 : 0);
}

}  // namespace Velmo::UI
