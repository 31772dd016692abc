#pragma once
// SpriteRendererRadialFill: a radial fill of the sprite renderer on the same object (a sprite
// in the scene, not the UI), drawn by the shader "Velmo/SpriteRendererRadialFill": the part of
// the sprite swept from the start angle through fill amount x 360 degrees, clockwise unless
// counter-clockwise, tinted by the colour (see RadialFillShader for the angles).
//
// At wake-up the component gives the renderer a material of its own as its shared material and
// writes the four values to it; each setter writes its value to the renderer's shared material
// at once, so a change costs a material write and nothing is rebuilt. Without a sprite
// renderer it logs an error and does nothing.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "ui/buttons/radial_fill_shader.h"

namespace Velmo::UI {

class SpriteRendererRadialFill : public Engine::Component {
 public:
  static constexpr const char* ShaderName = RadialFillShader::kName;

  Engine::Color Color() const { return _color; }
  void SetColor(Engine::Color color);
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  float StartAngle() const { return _startAngle; }
  void SetStartAngle(float degrees);  // clamped to 0..360
  bool CounterClockwise() const { return _counterClockwise; }
  void SetCounterClockwise(bool counterClockwise);

  void Awake() override;
  void OnDestroy() override;

 private:
  // The renderer's shared material, null without one.
  Engine::Material* Target() const;

  Engine::Ref<Engine::SpriteRenderer> _image;
  Engine::Color _color{1, 1, 1, 1};
  float _fillAmount = 1;
  float _startAngle = 0;
  bool _counterClockwise = false;
  std::shared_ptr<Engine::Material> material_;
};

}  // namespace Velmo::UI
