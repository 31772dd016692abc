#pragma once
// The plain sprite families: GPURendererBasic (the GPU gems' shadows) and GPURendererBasicT,
// whose sprites follow their transforms by themselves. Per sprite: "_PRS_Basic" and
// "_SizeAlpha_Basic" = (visible 1 or 0, alpha, width, height). Both draw with the shader
// "Velmo/GPUSprite/Basic".
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "gems/gpu/gpu_prs_renderer.h"

namespace Velmo::Gems {

// What the two plain families share; T is the family.
template <class T>
class GPURendererBasicCommon : public GPUPRSRenderer<T> {
  using Base = GPUPRSRenderer<T>;

 public:
  using typename Base::GPUSprite;
  static constexpr std::string_view PRSProperty = "_PRS_Basic";
  static constexpr std::string_view SizeAlphaProperty = "_SizeAlpha_Basic";

  void SetSize(GPUSprite s, Engine::Vector2 size) {
    auto& v = this->WriteSizeAlpha(this->Slot(s));
    v.z = size.x;
    v.w = size.y;
  }
  void SetAlpha(GPUSprite s, float alpha) { this->WriteSizeAlpha(this->Slot(s)).y = alpha; }
  float GetAlpha(GPUSprite s) const { return this->sizeAlpha_[this->Slot(s)].y; }
  void SetActive(GPUSprite s, bool active) { this->WriteSizeAlpha(this->Slot(s)).x = active ? 1.0f : 0.0f; }

  Engine::Vector2 GetSpriteSize(GPUSprite s) const {
    const auto& v = this->sizeAlpha_[this->Slot(s)];
    return {v.z, v.w};
  }
  void InitSlot(int slot, Engine::Vector2 size) { this->WriteSizeAlpha(static_cast<size_t>(slot)) = {1, 1, size.x, size.y}; }

 protected:
  using Base::Base;
};

class GPURendererBasic final : public GPURendererBasicCommon<GPURendererBasic> {
 public:
  static constexpr int DefaultCapacityForBasicSprites = 250;
  static constexpr int DefaultCapacity = DefaultCapacityForBasicSprites;

  GPURendererBasic(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer, int order)
      : GPURendererBasicCommon(hash, std::move(rmi), layer, order, DefaultCapacityForBasicSprites) {}

  // A sprite of the sprite's size placed from the transform, in a renderer for the material,
  // the sprite's texture, the layer and the order.
  static GPUSprite CreateNewSprite(const std::shared_ptr<Engine::Sprite>& sprite,
                                   const std::shared_ptr<Engine::Material>& material, const Engine::Transform& transform,
                                   int sortingLayerIndex, int sortingOrder, Engine::Transform* space = nullptr);
  static GPURendererBasic* GetOrCreateGPUSpriteRenderer(const std::shared_ptr<Engine::Material>& material,
                                                        const std::shared_ptr<Engine::Texture>& texture,
                                                        int sortingLayerIndex, int sortingOrder,
                                                        Engine::Transform* space = nullptr) {
    return FindOrCreate(material, texture, sortingLayerIndex, sortingOrder, space);
  }

  void CopySlotTo(int from, GPURendererBasic& to, int toIndex) const { CopyPRSAndSizeAlpha(from, to, toIndex); }
  void RendererLateUpdate() override { UploadArrays(); }
};

class GPURendererBasicT final : public GPURendererBasicCommon<GPURendererBasicT> {
 public:
  static constexpr int DefaultCapacityForBasicSpritesT = 250;

  GPURendererBasicT(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer, int order)
      : GPURendererBasicCommon(hash, std::move(rmi), layer, order, DefaultCapacityForBasicSpritesT) {
    spriteTransforms.resize(static_cast<size_t>(Capacity));
  }

  // As for GPURendererBasic; the sprite then follows the transform.
  static GPUSprite CreateNewSprite(const std::shared_ptr<Engine::Sprite>& sprite,
                                   const std::shared_ptr<Engine::Material>& material, Engine::Transform& transform,
                                   int sortingLayerIndex, int sortingOrder);
  static GPURendererBasicT* GetOrCreateGPUSpriteRenderer(const std::shared_ptr<Engine::Material>& material,
                                                         const std::shared_ptr<Engine::Texture>& texture,
                                                         int sortingLayerIndex, int sortingOrder) {
    return FindOrCreate(material, texture, sortingLayerIndex, sortingOrder);
  }

  // The slot's PRS from its own transform, when that transform reports a change (the flag is
  // left as it is).
  void UpdatePRSFromTransform(int atIndex);
  void CopySlotTo(int from, GPURendererBasicT& to, int toIndex) const;
  void RendererLateUpdate() override;

 protected:
  void OnSlotReleased(int index) override { spriteTransforms[static_cast<size_t>(index)].Reset(); }

 private:
  std::vector<Engine::Ref<Engine::Transform>> spriteTransforms;
};

}  // namespace Velmo::Gems
