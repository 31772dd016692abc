#pragma once
// GPUSpriteManager: the component that drives the batched GPU sprite renderers (see
// gpu_sprite_renderer_base.h). Once per frame, in the late update after every other
// component's (execution order 32000), it raises OnLateUpdate: each renderer family uploads
// the per-sprite arrays of its renderers. It also shares the materials the renderers draw
// with: a client material (the one a user hands in) is copied once into a reference copy, and
// each (client material, texture) pair gets one renderer material, a copy of that reference
// with "_MainTex" set. Copies are made on first sight, so later changes of a client material
// do not reach renderers already using it.
//
// The start-up object carries it for the whole run; the families expect it to exist before
// their first renderer. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Velmo::Gems {

class GPUSpriteManager : public Engine::Component {
 public:
  static constexpr int kExecutionOrder = 32000;
  static constexpr int InitNbRefMaterial = 8;
  static constexpr int InitNbRendererMaterial = 64;
  // Documented limits the families' capacities stay within.
  static constexpr int MaxSpritesPerRenderer = 1023;
  static constexpr int MaxSpritesFor2Arrays = 500;
  static constexpr int MaxMaterialHint = 128;

  struct MaterialInstanceBase {
    std::shared_ptr<Engine::Material> Material;
    int RefCount = 0;
    virtual ~MaterialInstanceBase() = default;
    void IncRef() { ++RefCount; }
    void DecRef() { --RefCount; }
    std::string Material_name() const { return {}; }
    std::string Material_getInstanceId() const { return {}; }
    virtual std::string ToString() const;
  };
  struct RefMaterialInstance : MaterialInstanceBase {
    std::shared_ptr<Engine::Material> ClientMaterial;
    std::string ToString() const override;
  };
  struct RendererMaterialInstance : MaterialInstanceBase {
    std::shared_ptr<GPUSpriteManager::RefMaterialInstance> RefMaterialInstance;
    uint64_t RendererHash = 0;
    std::shared_ptr<Engine::Texture> ClientTexture;
    int Hash = 0;  // the object id of Material
    std::string ToString() const override;
  };

  // The running application's manager; null when there is none.
  static GPUSpriteManager* Instance();

  Engine::Event<> OnLateUpdate;
  Engine::Event<> OnCleanup;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override { OnLateUpdate.Invoke(); }

  // Raises OnLateUpdate now: the last resort before a capture.
  void ForceUpdateGPUDatas() { OnLateUpdate.Invoke(); }
  // Raises OnCleanup: every family destroys its empty renderers.
  void CleanUpCaches() { OnCleanup.Invoke(); }

  // The renderer material of a client material and a texture (may be null). Throws
  // std::logic_error when no manager exists.
  static std::shared_ptr<RendererMaterialInstance> GetOrCreateGPUSpriteRendererMaterial(
      const std::shared_ptr<Engine::Material>& clientRefMaterial, const std::shared_ptr<Engine::Texture>& texture);
  // One renderer more, or one less, drawing with the material; the last one destroys it, and
  // the reference copy with its last renderer material.
  static void RefCountMaterial(const std::shared_ptr<RendererMaterialInstance>& rendererMaterialInstance);
  static void RemoveMaterial(const std::shared_ptr<RendererMaterialInstance>& rendererMaterialInstance);
  static uint64_t GenerateHashFromCRCAndTexture(uint64_t materialCRC, uint64_t otherKeyValue) {
    return (materialCRC << 32) + otherKeyValue;
  }

  size_t RefMaterialCount() const { return refMaterialInstances.size(); }
  size_t RendererMaterialCount() const { return rendererMaterialInstances.size(); }

 private:
  static GPUSpriteManager& Required();

  std::vector<std::shared_ptr<RefMaterialInstance>> refMaterialInstances;
  std::unordered_map<long long, std::shared_ptr<RefMaterialInstance>> refMaterialInstancesCache;
  std::vector<std::shared_ptr<RendererMaterialInstance>> rendererMaterialInstances;
  std::unordered_map<uint64_t, std::shared_ptr<RendererMaterialInstance>> rendererMaterialInstancesCache;
};

}  // namespace Velmo::Gems
