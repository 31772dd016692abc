#pragma once
// GPUSpriteRendererBase<T>: many sprites drawn by one mesh renderer. A renderer owns a scene
// object with a mesh renderer whose mesh is Capacity quads stacked by slot index (the z of
// quad i's vertices is i), one renderer material, and per-sprite arrays of four-float vectors
// kept in a property block that the mesh renderer draws from where it lies; the family's shader
// places and colours quad i from entry i. Every write of a sprite's values marks the renderer
// changed (MarkChanged), and the late-update upload touches only a changed renderer's block
// (MaterialPropertyBlock::Touch), which is what has its mesh renderer draw again: a board
// standing still keeps every drawing, and a write is drawn after the next upload. A family T (GPURendererGem, ...) derives from GPUSpriteRendererBase<T>
// and keeps its own arrays; its state (the renderers, the search map, the shared quad meshes)
// belongs to the running application.
//
// Slots: a free list threaded through a 16-bit array. Slots below the high-water mark
// (used + free) are used (link SpriteSlotIsUsed) or listed; slots at or above it hold nothing.
// Taking a slot pops the list, else takes the mark; releasing the slot just below the mark
// lowers the mark instead of listing it. A renderer whose last sprite goes is hidden and kept
// for recycling; a clean-up pass destroys the empty ones.
//
// Renderers are found by hash (the renderer material's id, the sorting layer and the order)
// and space: the world, or a GPUSpriteSpace whose object the renderer's object sits under at
// its pose, so that its shader draws the sprites through that transform. Renderers of one hash
// and space take each other's sprites until all are full. Empty renderers (emptied ones, and
// those a family reserves ahead, GPUPRSRenderer::ReserveRenderers) are recycled for whatever a
// new renderer is needed for, so a family that reserved enough makes none while sprites come.
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "gems/gpu/gpu_sprite_manager.h"

namespace Velmo::Gems {

// The quad mesh of N slots: quad i has the vertices (-0.5, -0.5, i), (0.5, -0.5, i),
// (-0.5, 0.5, i), (0.5, 0.5, i) with texture coordinates (0, 0), (1, 0), (0, 1), (1, 1), the
// triangles (4i, 4i+2, 4i+1) and (4i+2, 4i+3, 4i+1), and bounds of size `boundsSize` about
// the origin.
std::shared_ptr<Engine::Mesh> CreateDefaultBaseMesh(int capacity, float boundsSize);

template <class T>
class GPUSpriteRendererBase {
 public:
  using RendererMaterialInstance = GPUSpriteManager::RendererMaterialInstance;
  static constexpr uint16_t SpriteSlotIsUsed = 65535;
  static constexpr float BigEnoughMeshBounds = 10000;

  // The handle users keep: a slot of a renderer. An empty handle (no renderer) is no sprite.
  struct GPUSprite {
    int index = 0;
    T* Renderer = nullptr;
    bool IsInitialized() const { return Renderer != nullptr; }
    bool operator==(const GPUSprite&) const = default;
  };
  struct CapacityInit {
    int Capacity = 0;  // 0: the family's default
  };

  virtual ~GPUSpriteRendererBase() = default;
  GPUSpriteRendererBase(const GPUSpriteRendererBase&) = delete;
  GPUSpriteRendererBase& operator=(const GPUSpriteRendererBase&) = delete;

  int Capacity = 0;
  bool IsActive = true;
  int SortingLayerIndex = 0;
  int SortingOrder = 0;
  uint64_t RendererHash = 0;
  std::shared_ptr<RendererMaterialInstance> RendererMaterialInstance_;

  bool IsFull() const { return usedSlotsCount == Capacity && deletedSlotsCount == 0; }
  bool IsEmpty() const { return usedSlotsCount == 0; }
  int UsedSlotsCount() const { return usedSlotsCount; }
  int HighWaterMark() const { return usedSlotsCount + deletedSlotsCount; }
  bool IsSlotUsed(int index) const {
    return index >= 0 && index < HighWaterMark() && deletedSlots[static_cast<size_t>(index)] == SpriteSlotIsUsed;
  }
  // The free list from its head (tests and diagnostics).
  std::vector<int> FreeList() const {
    std::vector<int> out;
    int slot = lastDeletedSlot;
    for (int i = 0; i < deletedSlotsCount; ++i) {
      out.push_back(slot);
      slot = deletedSlots[static_cast<size_t>(slot)];
    }
    return out;
  }
  Engine::GameObject* SceneObject() const { return sceneObject.Get(); }
  // The space the sprites are kept in; null for the world (and once the space is gone).
  Engine::Transform* Space() const { return space_.Get(); }
  // Puts the renderer's object under the space at its pose (null: at the root, in the world).
  void PlaceInSpace(Engine::Transform* space) {
    inSpace_ = space != nullptr;
    space_ = space ? Engine::Ref<Engine::Transform>(*space) : Engine::Ref<Engine::Transform>();
    if (!sceneObject) return;
    Engine::Transform& t = sceneObject->GetTransform();
    t.SetParent(space, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(Engine::Quaternion::Identity());
    t.SetLocalScale({1, 1, 1});
  }
  // Whether sprites of that space belong here: a renderer whose space went takes none.
  bool IsInSpace(const Engine::Transform* space) const {
    return inSpace_ ? space && space_.Get() == space : space == nullptr;
  }
  Engine::MeshRenderer* GetMeshRenderer() const { return meshRenderer.Get(); }
  const Engine::MaterialPropertyBlock& PropertyBlock() const { return *mpb; }
  // Whether a sprite's values changed since the last upload.
  bool HasChangesToUpload() const { return changedSinceUpload; }

  int GetNewSpriteSlotIndex() {
    if (IsFull()) throw std::logic_error("[" + Engine::SimpleTypeName<T>() + "] The renderer is full.");
    int slot;
    if (deletedSlotsCount > 0) {
      slot = PopNextDeletedSpriteIndex();
      if (usedSlotsCount == 0) SetActive();
    } else {
      slot = usedSlotsCount;
      if (slot == 0) SetActive();
    }
    ++usedSlotsCount;
    return slot;
  }

  // Releasing a slot that holds no sprite is refused with an error line: the free list
  // stays whole.
  bool MarkSpriteSlotDeleted(int index) {
    if (!IsSlotUsed(index)) {
      Engine::Debug::LogError("[" + Engine::SimpleTypeName<T>() + "] Slot " + std::to_string(index) +
                              " holds no sprite; it is not released again.");
      return false;
    }
    if (index == HighWaterMark() - 1) {
      deletedSlots[static_cast<size_t>(index)] = SpriteSlotIsUsed;
    } else {
      deletedSlots[static_cast<size_t>(index)] = static_cast<uint16_t>(lastDeletedSlot);
      ++deletedSlotsCount;
      lastDeletedSlot = index;
    }
    --usedSlotsCount;
    if (usedSlotsCount == 0) SetInactive();
    return true;
  }

  // The family's per-frame upload (its arrays onto the property block, the block's change told
  // to the mesh renderer).
  virtual void RendererLateUpdate() {}

  virtual void DestroySceneObject() {
    if (meshFilter) meshFilter->SetSharedMesh(nullptr);
    mpb->Clear();
    if (meshRenderer) {
      meshRenderer->SetPropertyBlock(*mpb);
      meshRenderer->SetSharedMaterial(nullptr);
    }
    if (sceneObject) Engine::Destroy(*sceneObject);
    sceneObject.Reset();
  }

  virtual void Cleanup() {
    if (usedSlotsCount != 0) return;
    SetInactive();
    deletedSlotsCount = 0;
    lastDeletedSlot = 0;
    std::fill(deletedSlots.begin(), deletedSlots.end(), SpriteSlotIsUsed);
  }

  virtual void SetInactive() {
    if (!IsActive) return;
    IsActive = false;
    State().inactiveRenderers.push_back(static_cast<T*>(this));
    if (sceneObject) sceneObject->SetActive(false);
  }

  virtual void SetActive() {
    if (IsActive) return;
    IsActive = true;
    std::erase(State().inactiveRenderers, static_cast<T*>(this));
    if (sceneObject) sceneObject->SetActive(true);
  }

  // ---- the family's renderers ----

  // An open renderer for this material, texture, layer and order, else an empty one recycled
  // for them; null otherwise, with the renderer material and hash a new renderer takes.
  static T* TryGetRenderer(const std::shared_ptr<Engine::Material>& material,
                           const std::shared_ptr<Engine::Texture>& texture, int sortingLayerIndex, int sortingOrder,
                           std::shared_ptr<RendererMaterialInstance>& rendererMaterialInstance,
                           uint64_t& rendererHash, Engine::Transform* space = nullptr) {
    rendererHash = RendererKey(material, texture, sortingLayerIndex, sortingOrder, rendererMaterialInstance);
    if (T* open = FindOpenRenderer(rendererHash, space)) return open;
    auto& inactive = State().inactiveRenderers;
    for (auto it = inactive.rbegin(); it != inactive.rend(); ++it) {
      T* r = *it;
      // One whose object went with its space is left for the clean-up.
      if (r->usedSlotsCount != 0 || !r->sceneObject) continue;
      GPUSpriteManager::RefCountMaterial(rendererMaterialInstance);
      GPUSpriteManager::RemoveMaterial(r->RendererMaterialInstance_);
      r->RecycleRenderer(rendererMaterialInstance, sortingLayerIndex, sortingOrder, rendererHash);
      if (!r->IsInSpace(space)) r->PlaceInSpace(space);
      return r;
    }
    return nullptr;
  }

  // The renderer material of these and the hash of the renderers drawing with it at that layer
  // and order.
  static uint64_t RendererKey(const std::shared_ptr<Engine::Material>& material,
                              const std::shared_ptr<Engine::Texture>& texture, int sortingLayerIndex, int sortingOrder,
                              std::shared_ptr<RendererMaterialInstance>& rendererMaterialInstance) {
    rendererMaterialInstance = GPUSpriteManager::GetOrCreateGPUSpriteRendererMaterial(material, texture);
    return ComputeRendererHash(static_cast<uint32_t>(rendererMaterialInstance->Hash), sortingLayerIndex, sortingOrder);
  }
  // The capacity a renderer made now takes: the initial capacity when set, else the family's.
  static int NewRendererCapacity(int defaultCapacity) {
    const int init = State().capacityInit.Capacity;
    return init > 0 ? init : defaultCapacity;
  }
  // Room in the family's lists for that many more renderers, made and hidden without growing them.
  static void ReserveRoom(size_t more) {
    auto& state = State();
    state.renderers.reserve(state.renderers.size() + more);
    state.inactiveRenderers.reserve(state.inactiveRenderers.size() + more);
  }

  static void AddRenderer(std::unique_ptr<T> renderer) {
    auto& state = State();
    if (state.renderers.empty()) Subscribe(state);
    T* r = renderer.get();
    state.renderers.push_back(std::move(renderer));
    SearchAdd(r->RendererHash, r);
  }

  static T* FindOpenRenderer(uint64_t hash, const Engine::Transform* space = nullptr) {
    for (T* r = FirstWithHash(hash); r; r = r->nextWithHash)
      if (!r->IsFull() && r->IsInSpace(space)) return r;
    return nullptr;
  }

  static uint64_t CastIntToUlong(int number, int bitLength, int bitLeftShift) {
    const uint64_t mask = bitLength >= 64 ? ~uint64_t{0} : ((uint64_t{1} << bitLength) - 1);
    return (static_cast<uint64_t>(static_cast<uint32_t>(number)) & mask) << bitLeftShift;
  }
  static uint64_t ComputeRendererHash(uint32_t materialCRC, int sortingLayerIndex, int sortingOrder) {
    return (static_cast<uint64_t>(materialCRC) << 32) | CastIntToUlong(sortingLayerIndex, 16, 16) |
           CastIntToUlong(sortingOrder, 16, 0);
  }

  // Every renderer holding sprites uploads, in list order.
  static void DoRendererLateUpdate() {
    for (const auto& r : State().renderers)
      if (r->usedSlotsCount > 0) r->RendererLateUpdate();
  }
  // Destroys every empty renderer, from the last to the first.
  static void DoCleanup() {
    auto& renderers = State().renderers;
    for (size_t i = renderers.size(); i-- > 0;)
      if (i < renderers.size()) DoCleanup(renderers[i].get());
  }
  static void DoCleanup(T* r) {
    r->Cleanup();
    if (r->usedSlotsCount != 0) return;
    r->DestroySceneObject();
    RemoveRenderer(r);
  }

  static void SetInitialCapacity(int capacity) { State().capacityInit.Capacity = capacity; }

  static const std::vector<std::unique_ptr<T>>& Renderers() { return State().renderers; }
  static size_t InactiveRendererCount() { return State().inactiveRenderers.size(); }
  // The renderers filed under a hash, in filing order.
  static std::vector<T*> RenderersWithHash(uint64_t hash) {
    std::vector<T*> out;
    for (T* r = FirstWithHash(hash); r; r = r->nextWithHash) out.push_back(r);
    return out;
  }

 protected:
  GPUSpriteRendererBase(uint64_t rendererHash, std::shared_ptr<RendererMaterialInstance> rendererMaterialInstance,
                        int sortingLayerIndex, int sortingOrder, int defaultCapacity) {
    Capacity = NewRendererCapacity(defaultCapacity);
    RendererMaterialInstance_ = std::move(rendererMaterialInstance);
    RendererHash = rendererHash;
    SortingLayerIndex = sortingLayerIndex;
    SortingOrder = sortingOrder;
    InitDeletedSlots();
    InstantiateUnderlyingSceneObject(RendererMaterialInstance_->Material, sortingLayerIndex, sortingOrder);
    InitMesh();
    meshRenderer->SetSharedPropertyBlock(mpb);
    GPUSpriteManager::RefCountMaterial(RendererMaterialInstance_);
  }

  virtual void InstantiateUnderlyingSceneObject(const std::shared_ptr<Engine::Material>& material,
                                                int sortingLayerIndex, int sortingOrder) {
    Engine::GameObject& object =
        Engine::Application::Current().GetScene().CreateObject("GPUSpriteRenderer<" + Engine::SimpleTypeName<T>() + ">");
    sceneObject = Engine::Ref<Engine::GameObject>(object);
    meshFilter = Engine::Ref<Engine::MeshFilter>(object.AddComponent<Engine::MeshFilter>());
    Engine::MeshRenderer& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.SetSortingLayerID(sortingLayerIndex);
    renderer.SetSortingOrder(sortingOrder);
    meshRenderer = Engine::Ref<Engine::MeshRenderer>(renderer);
  }

  virtual void InitMesh() {
    auto& mesh = State().defaultBaseMeshCache[Capacity];
    if (!mesh) mesh = CreateDefaultBaseMesh(Capacity, BigEnoughMeshBounds);
    meshFilter->SetSharedMesh(mesh);
  }

  virtual void RecycleRenderer(std::shared_ptr<RendererMaterialInstance> rmi, int sortingLayerIndex, int sortingOrder,
                               uint64_t rendererHash) {
    SearchRemove(RendererHash, static_cast<T*>(this));
    RendererMaterialInstance_ = std::move(rmi);
    RendererHash = rendererHash;
    SortingLayerIndex = sortingLayerIndex;
    SortingOrder = sortingOrder;
    SearchAdd(RendererHash, static_cast<T*>(this));
    if (meshRenderer) {
      meshRenderer->SetSharedMaterial(RendererMaterialInstance_->Material);
      meshRenderer->SetSortingLayerID(sortingLayerIndex);
      meshRenderer->SetSortingOrder(sortingOrder);
    }
  }

  // Every write into the block's arrays calls it.
  void MarkChanged() { changedSinceUpload = true; }
  // Tells the mesh renderer, which draws from the block, that its arrays changed since the last
  // time: until then it keeps its drawing.
  void UploadPropertyBlock() {
    if (!changedSinceUpload) return;
    mpb->Touch();
    changedSinceUpload = false;
  }

  int usedSlotsCount = 0;
  std::vector<uint16_t> deletedSlots;
  int deletedSlotsCount = 0;
  int lastDeletedSlot = 0;
  Engine::Ref<Engine::GameObject> sceneObject;
  Engine::Ref<Engine::MeshRenderer> meshRenderer;
  Engine::Ref<Engine::MeshFilter> meshFilter;
  // The sprites' arrays, shared with the mesh renderer (it draws them where they lie), kept
  // while either of them lives.
  std::shared_ptr<Engine::MaterialPropertyBlock> mpb = std::make_shared<Engine::MaterialPropertyBlock>();
  bool changedSinceUpload = true;

 private:
  Engine::Ref<Engine::Transform> space_;
  bool inSpace_ = false;
  T* nextWithHash = nullptr;  // the next renderer filed under the same hash

  // The family's state in the running application.
  struct FamilyState final : Engine::Service {
    FamilyState() {
      renderers.reserve(32);
      defaultBaseMeshCache.reserve(8);
      hashToRenderers.reserve(32);
      inactiveRenderers.reserve(16);
    }
    std::vector<std::unique_ptr<T>> renderers;
    std::unordered_map<int, std::shared_ptr<Engine::Mesh>> defaultBaseMeshCache;
    // The first renderer filed under each hash (null once none is); the others follow through
    // nextWithHash, so filing a renderer under a hash seen before allocates nothing.
    std::unordered_map<uint64_t, T*> hashToRenderers;
    std::vector<T*> inactiveRenderers;
    CapacityInit capacityInit;
    Engine::Ref<GPUSpriteManager> subscribedTo;
    Engine::Event<>::Token lateUpdateToken{}, cleanupToken{};
  };
  static FamilyState& State() { return Engine::Application::Current().GetService<FamilyState>(); }

  static void Subscribe(FamilyState& state) {
    GPUSpriteManager* manager = GPUSpriteManager::Instance();
    if (!manager) throw std::logic_error("[GPUSpriteManager] No manager: add it to the start-up object first.");
    state.subscribedTo = Engine::Ref<GPUSpriteManager>(manager);
    state.lateUpdateToken = manager->OnLateUpdate.Subscribe([] { DoRendererLateUpdate(); });
    state.cleanupToken = manager->OnCleanup.Subscribe([] { DoCleanup(); });
  }
  static void Unsubscribe(FamilyState& state) {
    if (GPUSpriteManager* manager = state.subscribedTo.Get()) {
      manager->OnLateUpdate.Unsubscribe(state.lateUpdateToken);
      manager->OnCleanup.Unsubscribe(state.cleanupToken);
    }
    state.subscribedTo.Reset();
  }

  static void RemoveRenderer(T* r) {
    auto& state = State();
    SearchRemove(r->RendererHash, r);
    if (!r->IsActive) std::erase(state.inactiveRenderers, r);
    GPUSpriteManager::RemoveMaterial(r->RendererMaterialInstance_);
    auto it = std::find_if(state.renderers.begin(), state.renderers.end(), [r](const auto& p) { return p.get() == r; });
    if (it == state.renderers.end()) return;
    std::unique_ptr<T> gone = std::move(*it);
    state.renderers.erase(it);
    if (state.renderers.empty()) Unsubscribe(state);
  }

  static T* FirstWithHash(uint64_t hash) {
    const auto& map = State().hashToRenderers;
    const auto it = map.find(hash);
    return it == map.end() ? nullptr : it->second;
  }
  // Files the renderer last under the hash.
  static void SearchAdd(uint64_t hash, T* r) {
    r->nextWithHash = nullptr;
    T** link = &State().hashToRenderers[hash];
    while (*link) link = &(*link)->nextWithHash;
    *link = r;
  }
  static void SearchRemove(uint64_t hash, T* r) {
    auto& map = State().hashToRenderers;
    const auto it = map.find(hash);
    if (it == map.end()) return;
    for (T** link = &it->second; *link; link = &(*link)->nextWithHash)
      if (*link == r) {
        *link = r->nextWithHash;
        break;
      }
    r->nextWithHash = nullptr;
  }

  void InitDeletedSlots() {
    deletedSlots.assign(static_cast<size_t>(Capacity), SpriteSlotIsUsed);
    deletedSlotsCount = 0;
    lastDeletedSlot = 0;
    usedSlotsCount = 0;
  }

  int PopNextDeletedSpriteIndex() {
    const int slot = lastDeletedSlot;
    lastDeletedSlot = deletedSlotsCount > 1 ? deletedSlots[static_cast<size_t>(slot)] : 0;
    deletedSlots[static_cast<size_t>(slot)] = SpriteSlotIsUsed;
    --deletedSlotsCount;
    return slot;
  }
};

}  // namespace Velmo::Gems
