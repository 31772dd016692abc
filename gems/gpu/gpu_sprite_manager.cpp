/*
 * Keeps track of the running application's manager and shares materials between renderers through
 * two levels of copies. A client material's id leads to its reference copy, and that id combined
 * with the texture's leads to the renderer material. Looking one up does not count as a use: a
 * renderer calls RefCountMaterial when it takes the material and RemoveMaterial when it lets go.
 * The reference copy in turn counts the renderer materials made from it, so releases run from the
 * renderer material down to the reference.
 */
#include "gems/gpu/gpu_sprite_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/application.h"

namespace Velmo::Gems {

namespace {

struct CurrentManager final : Engine::Service {
  Engine::Ref<GPUSpriteManager> instance;
};

template <class List, class Item>
void EraseFrom(List& list, const Item& item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// The material is null once RemoveMaterial has emptied the instance, and the name is then left
// blank.
std::string GPUSpriteManager::MaterialInstanceBase::ToString() const {
  return "MaterialInstanceBase." + (Material ? Material->Name() : std::string()) + " c:" + std::to_string(RefCount);
}

std::string GPUSpriteManager::RefMaterialInstance::ToString() const {
  return "Ref. c:" + std::to_string(RefCount);
}

std::string GPUSpriteManager::RendererMaterialInstance::ToString() const {
  const std::string texture = ClientTexture ? ClientTexture->Name() : std::string("NoTex");
  return "RMI.." + texture + " c:" + std::to_string(RefCount) + " h:" + std::to_string(Hash);
}

GPUSpriteManager* GPUSpriteManager::Instance() {
  if (!Engine::Application::HasCurrent()) return nullptr;
  auto* current = Engine::Application::Current().FindService<CurrentManager>();
  return current ? current->instance.Get() : nullptr;
}

GPUSpriteManager& GPUSpriteManager::Required() {
  GPUSpriteManager* manager = Instance();
  if (!manager) throw std::logic_error("[GPUSpriteManager] No manager: add it to the start-up object first.");
  return *manager;
}

void GPUSpriteManager::Awake() {
  // A manager that awakes later takes the place of the earlier one.
  Engine::Application::Current().GetService<CurrentManager>().instance = Engine::Ref<GPUSpriteManager>(this);
  refMaterialInstances.reserve(InitNbRefMaterial);
  refMaterialInstancesCache.reserve(InitNbRefMaterial);
  rendererMaterialInstances.reserve(InitNbRendererMaterial);
  rendererMaterialInstancesCache.reserve(InitNbRendererMaterial);
}

void GPUSpriteManager::OnDestroy() {
  auto& current = Engine::Application::Current().GetService<CurrentManager>().instance;
  // A manager that has already been replaced must not clear its successor.
  if (current.Get() == this) current.Reset();
}

std::shared_ptr<GPUSpriteManager::RendererMaterialInstance> GPUSpriteManager::GetOrCreateGPUSpriteRendererMaterial(
    const std::shared_ptr<Engine::Material>& clientRefMaterial, const std::shared_ptr<Engine::Texture>& texture) {
  GPUSpriteManager& m = Required();
  const long long a = clientRefMaterial->InstanceId();
  // The lookup inserts an empty entry for a new id, which the block below fills through this
  // reference.
  std::shared_ptr<RefMaterialInstance>& reference = m.refMaterialInstancesCache[a];
  if (!reference) {
    reference = std::make_shared<RefMaterialInstance>();
    reference->Material = Engine::Material::Copy(*clientRefMaterial);
    // Holding the client material keeps it alive while its id serves as a key, and RemoveMaterial
    // reads that id again.
    reference->ClientMaterial = clientRefMaterial;
    m.refMaterialInstances.push_back(reference);
  }
  const uint64_t b = texture ? static_cast<uint64_t>(texture->InstanceId()) : 0;
  // Material id 5 with texture id 7 gives (5 << 32) + 7 = 21474836487; no texture counts as 0.
  const uint64_t key = GenerateHashFromCRCAndTexture(static_cast<uint64_t>(a), b);
  if (auto it = m.rendererMaterialInstancesCache.find(key); it != m.rendererMaterialInstancesCache.end())
    return it->second;
  auto rmi = std::make_shared<RendererMaterialInstance>();
  // Copied from the reference, so a texture first seen later still gets the look the client
  // material had at first sight.
  rmi->Material = Engine::Material::Copy(*reference->Material);
  rmi->RefMaterialInstance = reference;
  rmi->RendererHash = key;
  rmi->ClientTexture = texture;
  rmi->Hash = static_cast<int>(rmi->Material->InstanceId());
  // Counts renderer materials, not renderers; the new material's own count stays 0 until
  // RefCountMaterial.
  reference->RefCount++;
  if (texture) rmi->Material->SetMainTexture(texture);
  m.rendererMaterialInstances.push_back(rmi);
  m.rendererMaterialInstancesCache.emplace(key, rmi);
  return rmi;
}

void GPUSpriteManager::RefCountMaterial(const std::shared_ptr<RendererMaterialInstance>& rmi) {
  if (rmi) rmi->RefCount++;
}

void GPUSpriteManager::RemoveMaterial(const std::shared_ptr<RendererMaterialInstance>& rmi) {
  if (!rmi) return;
  if (--rmi->RefCount >= 1) return;
  GPUSpriteManager* m = Instance();
  // Kept in a local because the renderer material's own pointer is reset before the reference's
  // count is lowered.
  std::shared_ptr<RefMaterialInstance> reference = rmi->RefMaterialInstance;
  // Without a manager there are no lists to leave, but the instances are still emptied.
  if (m) {
    m->rendererMaterialInstancesCache.erase(rmi->RendererHash);
    EraseFrom(m->rendererMaterialInstances, rmi);
  }
  rmi->Material.reset();
  rmi->RefCount = -12345;
  rmi->Hash = 12345;
  rmi->ClientTexture.reset();
  rmi->RefMaterialInstance.reset();
  if (!reference || --reference->RefCount != 0) return;
  if (m && reference->ClientMaterial) {
    // Must come before ClientMaterial is reset, since the key is read from it.
    m->refMaterialInstancesCache.erase(reference->ClientMaterial->InstanceId());
    EraseFrom(m->refMaterialInstances, reference);
  }
  reference->ClientMaterial.reset();
  reference->Material.reset();
  reference->RefCount = -12345;
}

}  // namespace Velmo::Gems
