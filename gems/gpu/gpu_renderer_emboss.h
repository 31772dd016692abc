#pragma once
// GPURendererEmboss: the board's embosses, one per slot, baked once into static meshes of
// DefaultEmbossCapacity quads in world coordinates (quad k at z = k). Per sprite only
// "_Alphas_Emboss" = (visible 1 or 0, alpha, 0, 0) is uploaded. Emboss renderers are never
// shared or found by a search: each gets a hash of its own.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "gems/gpu/gpu_sprite_renderer_base.h"

namespace Velmo::Gems {

class GPURendererEmboss final : public GPUSpriteRendererBase<GPURendererEmboss> {
 public:
  static constexpr int DefaultEmbossCapacity = 1000;
  static constexpr std::string_view AlphasProperty = "_Alphas_Emboss";
  static inline uint64_t currentFakeRendererHash = 0;

  GPURendererEmboss(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer, int order);

  // A new emboss material, shown only inside the board's mask (stencil 1, less or equal, keep).
  static std::shared_ptr<Engine::Material> GetNewMaterialWithVisibleInsideMask();
  // One visible emboss per slot, in slot order, baked into renderers of DefaultEmbossCapacity
  // put under the parent (keeping their world pose). A renderer draws one texture: when the
  // sprites lie on several (a board of several cuts), the slots of each texture, in slot order,
  // get renderers of their own; handles stay in slot order. Throws std::invalid_argument when
  // the lists differ in length or a sprite lacks.
  static std::vector<GPUSprite> CreateEmbossFromSparvoSlotViewData(
      Engine::Transform& parent, std::span<const Engine::Transform* const> transforms,
      std::span<const std::shared_ptr<Engine::Sprite>> sprites, const std::shared_ptr<Engine::Material>& material,
      int sortingLayerIndex, int sortingOrder);
  // Always a new renderer.
  static GPURendererEmboss* GetOrCreateGPUEmbossRenderer(const std::shared_ptr<Engine::Material>& material,
                                                         const std::shared_ptr<Engine::Texture>& texture,
                                                         int sortingLayerIndex, int sortingOrder);
  // Every emboss renderer is emptied and destroyed.
  static void DestroyAllGPUEmbossRenderers();

  GPUSprite AddNewGPUSprite();
  void InitBakedMesh(std::span<const std::shared_ptr<Engine::Sprite>> sprites,
                     std::span<const Engine::Transform* const> transforms, int startMeshIndex);
  // Quads of the used slots from the sprites and transforms starting at startMeshIndex, the
  // rest collapsed at (0, 0, k).
  std::shared_ptr<Engine::Mesh> CreateBakedMesh(std::span<const std::shared_ptr<Engine::Sprite>> sprites,
                                                std::span<const Engine::Transform* const> transforms,
                                                int startMeshIndex) const;
  void SetAlpha(GPUSprite s, float alpha) {
    alphas[static_cast<size_t>(s.index)].y = alpha;
    MarkChanged();
  }
  void SetActive(GPUSprite s, bool active) {
    alphas[static_cast<size_t>(s.index)].x = active ? 1.0f : 0.0f;
    MarkChanged();
  }
  Engine::Vector4 GetAlphas(GPUSprite s) const { return alphas[static_cast<size_t>(s.index)]; }
  void RendererLateUpdate() override;

 private:
  std::span<Engine::Vector4> alphas;
};

}  // namespace Velmo::Gems
