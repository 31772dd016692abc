#pragma once
// The gem families: GPURendererGem (gems without motion blur) and GPURendererGemBlur (gems
// drawn with a streak while they move). Per sprite: PRS and the size-and-alpha vector
// (signed alpha, width, height, light angle); the light angle carries the gem's own rotation
// offset, a fraction of a turn, that the gem shaders add to the global "frameIndex".
//
// Signed alpha: 0 or more is a shown sprite with that alpha; below 0 a hidden one keeping the
// alpha -value; -2 a hidden one with alpha 0.
//
// GemBlur adds "_BlurData_GemBlur" = (streak x, streak y, 0, 0): the distance the sprite would
// travel during the blur duration at this frame's speed, and the nine weights
// "_BlurAlphaArray" its shader spreads the picture with.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/texture_array.h"
#include "gems/gpu/gpu_prs_renderer.h"

namespace Velmo::Gems {

namespace SignedAlpha {
// The stored value of a sprite shown or hidden with that alpha (clamped to [0, 1]).
float Encode(bool shown, float alpha);
// The alpha the stored value keeps.
float Decode(float stored);
inline bool IsShown(float stored) { return stored >= 0; }
}  // namespace SignedAlpha

template <class T>
class GPURendererGemCommon : public GPUPRSRenderer<T> {
  using Base = GPUPRSRenderer<T>;

 public:
  using typename Base::GPUSprite;

  // A sprite of the given size placed from the transform, in a renderer for the material, the
  // texture array, the layer and the order, in the space (null: the world).
  static GPUSprite CreateNewSprite(const std::shared_ptr<Engine::Texture2DArray>& texture,
                                   const std::shared_ptr<Engine::Material>& material, float width, float height,
                                   const Engine::Transform& transform, int sortingLayerIndex, int sortingOrder,
                                   Engine::Transform* space = nullptr) {
    T* r = GetOrCreateGPURendererGem(material, texture, sortingLayerIndex, sortingOrder, space);
    const GPUSprite s = r->AddNewGPUSprite({width, height});
    r->SetPRS(s, PRSInSpace(transform, space));
    r->OnPlaced(s.index);
    return s;
  }
  static T* GetOrCreateGPURendererGem(const std::shared_ptr<Engine::Material>& material,
                                      const std::shared_ptr<Engine::Texture>& texture, int sortingLayerIndex,
                                      int sortingOrder, Engine::Transform* space = nullptr) {
    return Base::FindOrCreate(material, texture, sortingLayerIndex, sortingOrder, space);
  }

  void SetSize(GPUSprite s, Engine::Vector2 size) {
    auto& v = this->WriteSizeAlpha(this->Slot(s));
    v.y = size.x;
    v.z = size.y;
  }
  Engine::Vector2 GetSize(GPUSprite s) const { return GetSpriteSize(s); }
  void SetAlpha(GPUSprite s, float alpha) {
    float& stored = this->WriteSizeAlpha(this->Slot(s)).x;
    stored = SignedAlpha::Encode(SignedAlpha::IsShown(stored), alpha);
  }
  float GetAlpha(GPUSprite s) const { return SignedAlpha::Decode(this->sizeAlpha_[this->Slot(s)].x); }
  void SetActive(GPUSprite s, bool active) {
    const float stored = this->sizeAlpha_[this->Slot(s)].x;
    if (SignedAlpha::IsShown(stored) != active)
      this->WriteSizeAlpha(this->Slot(s)).x = SignedAlpha::Encode(active, SignedAlpha::Decode(stored));
  }
  float GetLightAngle(GPUSprite s) const { return this->sizeAlpha_[this->Slot(s)].w; }
  void SetLightAngle(GPUSprite s, float angle) { this->WriteSizeAlpha(this->Slot(s)).w = angle; }

  Engine::Vector2 GetSpriteSize(GPUSprite s) const {
    const auto& v = this->sizeAlpha_[this->Slot(s)];
    return {v.y, v.z};
  }
  void InitSlot(int slot, Engine::Vector2 size) { this->WriteSizeAlpha(static_cast<size_t>(slot)) = {1, size.x, size.y, 0}; }

 protected:
  using Base::Base;
  void OnPlaced(int /*slot*/) {}
};

class GPURendererGem final : public GPURendererGemCommon<GPURendererGem> {
 public:
  static constexpr int DefaultCapacityWithoutBlur = 250;
  static constexpr int DefaultCapacity = DefaultCapacityWithoutBlur;
  static constexpr std::string_view PRSProperty = "_PRS_Gem";
  static constexpr std::string_view SizeAlphaProperty = "_SizeAlpha_Gem";

  GPURendererGem(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer, int order)
      : GPURendererGemCommon(hash, std::move(rmi), layer, order, DefaultCapacityWithoutBlur) {}

  void CopySlotTo(int from, GPURendererGem& to, int toIndex) const { CopyPRSAndSizeAlpha(from, to, toIndex); }
  void RendererLateUpdate() override { UploadArrays(); }
};

class GPURendererGemBlur final : public GPURendererGemCommon<GPURendererGemBlur> {
 public:
  static constexpr int DefaultCapacityWithBlur = 250;
  static constexpr int BlurWeightCount = 9;
  static constexpr std::string_view PRSProperty = "_PRS_GemBlur";
  static constexpr std::string_view SizeAlphaProperty = "_SizeAlpha_GemBlur";
  static constexpr std::string_view BlurDataProperty = "_BlurData_GemBlur";
  static constexpr std::string_view BlurAlphaArrayProperty = "_BlurAlphaArray";

  GPURendererGemBlur(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer, int order);

  // The blur of the whole family: the weight (the kernel's width) and the duration of the
  // streak in seconds (1/650 s and 5 until set).
  static void SetGlobalBlurWeight(float weight);
  static float GetGlobalBlurWeight() { return globalBlurWeight; }
  static void SetGlobalBlurDuration(float duration) { globalBlurDuration = duration; }
  static float GetGlobalBlurDuration() { return globalBlurDuration; }
  // The nine weights, made on first need; empty before.
  static const std::vector<float>& BlurWeights() { return BlurAlphaArray01; }
  static void ComputeRawGaussianKernel(std::vector<float>& kernel, float weight);
  static void NormalizeFloatArray(std::vector<float>& array);

  void InitBlur();
  void SetBlurAlphaArray();
  void ResetPreviousBlurPosition(GPUSprite s);
  void SetBlurPreviousPosition(GPUSprite s, Engine::Vector2 position) { previousPos[Slot(s)] = position; }
  Engine::Vector4 GetBlurData(GPUSprite s) const { return blurData[Slot(s)]; }
  void SetActive(GPUSprite s, bool active);

  void CopySlotTo(int from, GPURendererGemBlur& to, int toIndex) const;
  void InitSlot(int slot, Engine::Vector2 size);
  void OnPlaced(int slot) { previousPos[static_cast<size_t>(slot)] = {prs_[static_cast<size_t>(slot)].x, prs_[static_cast<size_t>(slot)].y}; }
  // The streaks from this frame's moves, then the three arrays.
  void RendererLateUpdate() override;
  std::span<const Engine::Vector4> BlurDataArray() const { return blurData; }

  static inline float globalBlurDuration = 1.0f / 650.0f;
  static inline float globalBlurWeight = 5.0f;

 private:
  // A streak that stays as it was leaves the renderer unchanged.
  void WriteBlurData(size_t slot, Engine::Vector4 value) {
    if (blurData[slot] == value) return;
    blurData[slot] = value;
    MarkChanged();
  }

  static inline std::vector<float> BlurAlphaArray01;
  std::span<Engine::Vector4> blurData;
  std::vector<Engine::Vector2> previousPos;
};

}  // namespace Velmo::Gems
