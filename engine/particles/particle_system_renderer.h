#pragma once
// ParticleSystemRenderer: draws the live particles of the ParticleSystem on its object as
// camera-facing quads, one batch per system, through its material's shader (the additive
// particle shader for glows, the default shader for alpha-blended ones). The quad's picture
// is the material's "_MainTex", or the engine's soft round particle when it has none. The
// quads go to the sorting layer and order of the renderer and show against sprite masks as
// its mask interaction says.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {

class Texture2D;

class ParticleSystemRenderer : public Component {
 public:
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id);
  const std::string& SortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

  // The soft round picture particles are drawn with when their material has no texture.
  static std::shared_ptr<Texture2D> DefaultParticleTexture();

 private:
  std::shared_ptr<Material> material_;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

}  // namespace Engine
