#pragma once
// GPUPRSRenderer<T>: what the families that place each sprite by PRS share (all but the
// embosses). PRS is (x, y, rotation about z in radians, scale) in the renderer's space (the
// world, or the local space of a GPUSpriteSpace the renderer sits under), the scale being the
// x of the transform's scale in that space. Each sprite has a PRS vector and a size-and-alpha
// vector; the family says how the latter holds size, alpha and visibility (SetSizeAlphaOnCreate
// and its own alpha operations) and what more it copies when a sprite changes renderer.
#include <cmath>
#include <memory>
#include <span>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "gems/gpu/gpu_sprite_renderer_base.h"

namespace Velmo::Gems {

// The PRS of a transform: world x and y, the world rotation about z in radians in [0, 2 pi),
// the x of the lossy scale.
Engine::Vector4 PRSFromTransform(const Engine::Transform& t);
// The PRS of a transform in a space: the world's (null) or the local space of an ancestor.
Engine::Vector4 PRSInSpace(const Engine::Transform& t, const Engine::Transform* space);
// The matrix from a transform's own space into its sprites' space: its parent's when the
// sprites are in a space, else the world's.
inline const Engine::Matrix4x4& ToSpaceMatrix(const Engine::Transform& t, bool inSpace) {
  return inSpace ? t.LocalMatrix() : t.LocalToWorldMatrix();
}

template <class T>
class GPUPRSRenderer : public GPUSpriteRendererBase<T> {
  using Base = GPUSpriteRendererBase<T>;

 public:
  using typename Base::GPUSprite;
  using typename Base::RendererMaterialInstance;

  void SetPRS(GPUSprite s, Engine::Vector4 prs) { WritePRS(Slot(s)) = prs; }
  Engine::Vector4 GetPRS(GPUSprite s) const { return prs_[Slot(s)]; }
  void SetPosition(GPUSprite s, Engine::Vector2 position) {
    Engine::Vector4& prs = WritePRS(Slot(s));
    prs.x = position.x;
    prs.y = position.y;
  }
  void SetRotation(GPUSprite s, float radianAngle) { WritePRS(Slot(s)).z = radianAngle; }
  void SetScale(GPUSprite s, float scale) { WritePRS(Slot(s)).w = scale; }
  Engine::Vector4 GetSizeAlpha(GPUSprite s) const { return sizeAlpha_[Slot(s)]; }
  void SetSizeAlpha(GPUSprite s, Engine::Vector4 v) { WriteSizeAlpha(Slot(s)) = v; }
  void UpdatePRSFromTransform(int atIndex, const Engine::Transform& t) {
    WritePRS(static_cast<size_t>(atIndex)) = PRSFromTransform(t);
  }

  std::span<const Engine::Vector4> PRSArray() const { return prs_; }
  std::span<const Engine::Vector4> SizeAlphaArray() const { return sizeAlpha_; }

  // The renderer for these, in that space (null: the world), open, recycled or new.
  static T* FindOrCreate(const std::shared_ptr<Engine::Material>& material,
                         const std::shared_ptr<Engine::Texture>& texture, int sortingLayerIndex, int sortingOrder,
                         Engine::Transform* space = nullptr) {
    std::shared_ptr<RendererMaterialInstance> rmi;
    uint64_t hash = 0;
    if (T* found = Base::TryGetRenderer(material, texture, sortingLayerIndex, sortingOrder, rmi, hash, space))
      return found;
    auto created = std::make_unique<T>(hash, rmi, sortingLayerIndex, sortingOrder);
    T* r = created.get();
    r->PlaceInSpace(space);
    Base::AddRenderer(std::move(created));
    return r;
  }

  // Makes empty renderers ahead, in the space, until there are enough for `sprites` more
  // sprites of up to `hashes` renderer hashes (each hash may leave one renderer part full):
  // hidden, they wait with the emptied renderers for FindOrCreate to recycle them, so sprites
  // added later (a board filling up) make no renderer in their frames. They
  // draw with the material (no texture) until recycled; the clean-up destroys those left.
  static void ReserveRenderers(int sprites, int hashes, const std::shared_ptr<Engine::Material>& material,
                               int sortingLayerIndex, int sortingOrder, Engine::Transform* space = nullptr) {
    if (sprites <= 0) return;
    std::shared_ptr<RendererMaterialInstance> rmi;
    const uint64_t hash = Base::RendererKey(material, nullptr, sortingLayerIndex, sortingOrder, rmi);
    const int capacity = Base::NewRendererCapacity(T::DefaultCapacity);
    const size_t wanted = static_cast<size_t>((sprites + capacity - 1) / capacity + hashes);
    if (Base::InactiveRendererCount() >= wanted) return;
    Base::ReserveRoom(wanted - Base::InactiveRendererCount());
    while (Base::InactiveRendererCount() < wanted) {
      auto created = std::make_unique<T>(hash, rmi, sortingLayerIndex, sortingOrder);
      T* r = created.get();
      r->PlaceInSpace(space);
      Base::AddRenderer(std::move(created));
      r->SetInactive();
    }
  }

  // Alpha 0 (a freed quad is transparent), then the slot is released.
  void RemoveSprite(GPUSprite s) {
    if (!this->IsSlotUsed(s.index)) {
      this->MarkSpriteSlotDeleted(s.index);  // refused, with its error line
      return;
    }
    static_cast<T*>(this)->SetAlpha(s, 0);
    OnSlotReleased(s.index);
    this->MarkSpriteSlotDeleted(s.index);
  }
  // RemoveSprite, then the renderer goes when it holds no sprite any more.
  static void DestroySprite(GPUSprite s) {
    if (!s.Renderer) return;
    s.Renderer->RemoveSprite(s);
    if (s.Renderer->IsEmpty()) Base::DoCleanup(s.Renderer);
  }

  // The same sprite in the renderer of another sorting layer and order (the same handle when
  // both are unchanged); the old slot is released.
  GPUSprite ChangeSpriteSortingLayer(GPUSprite s, int newSortingLayerIndex, int newSortingOrder,
                                     const std::shared_ptr<Engine::Material>& overrideMaterial = nullptr) {
    if (newSortingLayerIndex == this->SortingLayerIndex && newSortingOrder == this->SortingOrder) return s;
    return MoveSprite(s, newSortingLayerIndex, newSortingOrder, this->Space(), overrideMaterial);
  }
  // The same sprite in the renderer of that layer, order and space (its values copied as they
  // are: the caller places it in the new space); the old slot is released.
  GPUSprite MoveSprite(GPUSprite s, int newSortingLayerIndex, int newSortingOrder, Engine::Transform* space,
                       const std::shared_ptr<Engine::Material>& overrideMaterial = nullptr) {
    const auto& rmi = this->RendererMaterialInstance_;
    const std::shared_ptr<Engine::Material> material =
        overrideMaterial ? overrideMaterial : rmi->RefMaterialInstance->ClientMaterial;
    const std::shared_ptr<Engine::Texture> texture = rmi->ClientTexture;
    T* target = FindOrCreate(material, texture, newSortingLayerIndex, newSortingOrder, space);
    const GPUSprite moved = target->AddNewGPUSprite(static_cast<T*>(this)->GetSpriteSize(s));
    static_cast<T*>(this)->CopySlotTo(s.index, *target, moved.index);
    RemoveSprite(s);
    return moved;
  }

  // A new sprite of that size in this renderer, with the family's first values.
  GPUSprite AddNewGPUSprite(Engine::Vector2 size) {
    const int slot = this->GetNewSpriteSlotIndex();
    GPUSprite s{slot, static_cast<T*>(this)};
    static_cast<T*>(this)->InitSlot(slot, size);
    return s;
  }

 protected:
  // The two arrays live in the renderer's property block under the family's names, which the
  // mesh renderer draws from.
  GPUPRSRenderer(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer, int order, int capacity)
      : Base(hash, std::move(rmi), layer, order, capacity) {
    prs_ = prsStorage_ = this->mpb->VectorArrayStorage(T::PRSProperty, static_cast<size_t>(this->Capacity));
    sizeAlpha_ = sizeAlphaStorage_ =
        this->mpb->VectorArrayStorage(T::SizeAlphaProperty, static_cast<size_t>(this->Capacity));
  }

  // The size a moved sprite keeps (the family's size values).
  // Families override: Engine::Vector2 GetSpriteSize(GPUSprite) const; void InitSlot(int, Vector2);
  // void CopySlotTo(int from, T& to, int toIndex) const;
  void CopyPRSAndSizeAlpha(int from, T& to, int toIndex) const {
    to.WritePRS(static_cast<size_t>(toIndex)) = prs_[static_cast<size_t>(from)];
    to.WriteSizeAlpha(static_cast<size_t>(toIndex)) = sizeAlpha_[static_cast<size_t>(from)];
  }
  virtual void OnSlotReleased(int /*index*/) {}

  void UploadArrays() { this->UploadPropertyBlock(); }

  static size_t Slot(GPUSprite s) { return static_cast<size_t>(s.index); }

  // The slot's values to write (the renderer then uploads at its next late update); reads go
  // through prs_ and sizeAlpha_.
  Engine::Vector4& WritePRS(size_t slot) {
    this->MarkChanged();
    return prsStorage_[slot];
  }
  Engine::Vector4& WriteSizeAlpha(size_t slot) {
    this->MarkChanged();
    return sizeAlphaStorage_[slot];
  }

  // The whole array, for a pass over every slot that calls MarkChanged itself when it wrote.
  std::span<Engine::Vector4> UnmarkedSizeAlphaStorage() { return sizeAlphaStorage_; }

  std::span<const Engine::Vector4> prs_;
  std::span<const Engine::Vector4> sizeAlpha_;

 private:
  std::span<Engine::Vector4> prsStorage_;
  std::span<Engine::Vector4> sizeAlphaStorage_;
};

}  // namespace Velmo::Gems
