#pragma once
// GPURendererSparkle: the GPU gems' blinking sparkles. Per sprite: PRS and "_SizeAlpha_Sparkle"
// = (alpha, width, height, 0). A blink sets the alpha to 1 and the upload fades it by
// FadeSpeed per second, so a blink lasts half a second at any frame rate; a sprite is blinking
// while its alpha is above MinAlphaValue. Drawn additively by "Velmo/GPUSprite/Sparkle".
#include <memory>
#include <string_view>

#include "engine/render/sprite.h"
#include "gems/gpu/gpu_prs_renderer.h"

namespace Velmo::Gems {

class GPURendererSparkle final : public GPUPRSRenderer<GPURendererSparkle> {
 public:
  static constexpr int DefaultCapacityForSparkle = 500;
  static constexpr int DefaultCapacity = DefaultCapacityForSparkle;
  static constexpr float MinAlphaValue = 1.0f / 255.0f;
  static constexpr float FadeSpeed = 2;
  static constexpr std::string_view PRSProperty = "_PRS_Sparkle";
  static constexpr std::string_view SizeAlphaProperty = "_SizeAlpha_Sparkle";

  GPURendererSparkle(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer, int order)
      : GPUPRSRenderer(hash, std::move(rmi), layer, order, DefaultCapacityForSparkle) {}

  // An invisible sprite of the sprite's size (its PRS left as it is).
  static GPUSprite CreateNewSprite(const std::shared_ptr<Engine::Sprite>& sprite,
                                   const std::shared_ptr<Engine::Material>& material, const Engine::Transform& transform,
                                   int sortingLayerIndex, int sortingOrder, Engine::Transform* space = nullptr);
  static GPURendererSparkle* GetOrCreateGPUSpriteRenderer(const std::shared_ptr<Engine::Material>& material,
                                                          const std::shared_ptr<Engine::Texture>& texture,
                                                          int sortingLayerIndex, int sortingOrder,
                                                          Engine::Transform* space = nullptr) {
    return FindOrCreate(material, texture, sortingLayerIndex, sortingOrder, space);
  }

  void SetSize(GPUSprite s, Engine::Vector2 size) {
    Engine::Vector4& v = WriteSizeAlpha(Slot(s));
    v.y = size.x;
    v.z = size.y;
  }
  void SetAlpha(GPUSprite s, float alpha) { WriteSizeAlpha(Slot(s)).x = alpha; }
  float GetAlpha(GPUSprite s) const { return sizeAlpha_[Slot(s)].x; }
  // Whatever `active` says, the sparkle goes out: it shows only while it blinks.
  void SetActive(GPUSprite s, bool /*active*/) { WriteSizeAlpha(Slot(s)).x = 0; }

  // Placed at the position (in the renderer's space), turned by the angle (degrees), alpha 1;
  // the scale stays.
  void StartBlinking(GPUSprite s, float angleDeg, Engine::Vector2 position);
  bool IsBlinking(GPUSprite s) const { return IsSlotUsed(s.index) && sizeAlpha_[Slot(s)].x > MinAlphaValue; }
  // Where a used slot's alpha is kept, for a reader that asks IsBlinking of it many times
  // (the slot being used): it stays there while the slot is the sprite's.
  const float* AlphaOf(GPUSprite s) const { return &sizeAlpha_[Slot(s)].x; }
  // Asks for the memory a blink's start or placing writes (its PRS), without reading it.
  void PrefetchPlacement(GPUSprite s) const { __builtin_prefetch(&prs_[Slot(s)]); }

  Engine::Vector2 GetSpriteSize(GPUSprite s) const { return {sizeAlpha_[Slot(s)].y, sizeAlpha_[Slot(s)].z}; }
  void InitSlot(int slot, Engine::Vector2 size) { WriteSizeAlpha(static_cast<size_t>(slot)) = {0, size.x, size.y, 0}; }
  void CopySlotTo(int from, GPURendererSparkle& to, int toIndex) const { CopyPRSAndSizeAlpha(from, to, toIndex); }
  // The blinks fade, then the two arrays.
  void RendererLateUpdate() override;
};

}  // namespace Velmo::Gems
