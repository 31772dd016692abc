#pragma once
// Oblong: the rounded, vertically shaded shape behind styled buttons, tabs, badges and gauges.
// It renders itself into a texture of its exact pixel size (its rect size times the device
// scale factor) and shows it on the UI image of its object. A render is due after any change
// of a colour, the roundness, the edge width or the rect's size, and runs once, in the late
// update at the end of the frame; a steady oblong costs nothing. The shape is drawn by the
// shader "Unlit/OblongShader" through the oblong's own material. Oblongs with equal inputs
// share one render (OblongSpriteCache).
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"

namespace Velmo::UI {

class Oblong : public Engine::UI::UIBehaviour {
 public:
  // After the layouts of the late update (styled buttons lay out at the default order).
  static constexpr int kExecutionOrder = 1000;

  // The image that shows the shape; the one on the same object unless set.
  Engine::UI::Image* Image();
  void SetImage(Engine::UI::Image* image) { image_ = image; }

  float AlphaWidth() const { return alphaWidth; }
  void SetAlphaWidth(float value);  // at least 0
  float Roundness() const { return roundness; }
  void SetRoundness(float value);  // clamped to 0..1
  Engine::Color BottomColor() const { return bottomColor; }
  void SetBottomColor(Engine::Color color);
  Engine::Color TopColor() const { return topColor; }
  void SetTopColor(Engine::Color color);

  bool IsDirty() const { return isDirty; }
  // The oblong's own material, made at its first render; null before.
  const std::shared_ptr<Engine::Material>& SavedMaterial() const { return savedMaterial; }
  // The sprite of the current render; null before the first or when the size is empty.
  const std::shared_ptr<Engine::Sprite>& CurrentSprite() const { return sprite_; }

  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override { isDirty = true; }
  void OnDestroy() override;

 private:
  void Render();

  Engine::Ref<Engine::UI::Image> image_;
  std::shared_ptr<Engine::Material> savedMaterial;
  Engine::Color bottomColor{0, 0, 0, 1};
  Engine::Color topColor{1, 1, 1, 1};
  float roundness = 1;
  float alphaWidth = 2;
  bool isDirty = true;
  std::shared_ptr<Engine::Sprite> sprite_;
};

class OblongExtension {
 public:
  // Renders the oblong of the image's pixel size with these inputs, written to the material
  // ("_halfDim", "_bottomColor", "_topColor"), and shows it on the image. With a pixel width
  // or height of 0 or less nothing happens; a material whose shader cannot fill a target logs
  // an error and shows nothing. Returns the sprite shown (null when none).
  static std::shared_ptr<Engine::Sprite> UpdateOblong(Engine::UI::Image& image, Engine::Material& material,
                                                      Engine::Color bottomColor, Engine::Color topColor,
                                                      float roundness, float alphaWidth);
};

}  // namespace Velmo::UI
