/*
 * Places plain sprites in renderers chosen by material, texture, sorting layer and order, and
 * keeps one of the two families in step with scene transforms. The first family takes its pose
 * from the transform at creation, while the second also keeps a reference to the transform per
 * slot. Its late update reads those references, rewrites the poses that changed and then uploads,
 * so a reference has to move along when its slot is copied.
 */
#include "gems/gpu/gpu_renderer_basic.h"

namespace Velmo::Gems {

namespace {

Engine::Vector2 SpriteUnits(const Engine::Sprite& sprite) { return sprite.Size(); }

}  // namespace

GPURendererBasic::GPUSprite GPURendererBasic::CreateNewSprite(const std::shared_ptr<Engine::Sprite>& sprite,
                                                             const std::shared_ptr<Engine::Material>& material,
                                                             const Engine::Transform& transform, int sortingLayerIndex,
                                                             int sortingOrder, Engine::Transform* space) {
  GPURendererBasic* r =
      GetOrCreateGPUSpriteRenderer(material, sprite->GetTexture(), sortingLayerIndex, sortingOrder, space);
  const GPUSprite s = r->AddNewGPUSprite(SpriteUnits(*sprite));
  // The pose is expressed in the same space the renderer was looked up with; the two must match or
  // the sprite lands elsewhere.
  r->SetPRS(s, PRSInSpace(transform, space));
  return s;
}

GPURendererBasicT::GPUSprite GPURendererBasicT::CreateNewSprite(const std::shared_ptr<Engine::Sprite>& sprite,
                                                               const std::shared_ptr<Engine::Material>& material,
                                                               Engine::Transform& transform, int sortingLayerIndex,
                                                               int sortingOrder) {
  GPURendererBasicT* r = GetOrCreateGPUSpriteRenderer(material, sprite->GetTexture(), sortingLayerIndex, sortingOrder);
  const GPUSprite s = r->AddNewGPUSprite(SpriteUnits(*sprite));
  r->spriteTransforms[static_cast<size_t>(s.index)] = Engine::Ref<Engine::Transform>(transform);
  // The qualified call skips the HasChanged test of this class's own overload, so a transform that
  // reports no change still gives the new slot its first pose.
  r->GPUPRSRenderer::UpdatePRSFromTransform(s.index, transform);
  return s;
}

void GPURendererBasicT::UpdatePRSFromTransform(int atIndex) {
  const Engine::Transform* t = spriteTransforms[static_cast<size_t>(atIndex)].Get();
  if (t && t->HasChanged()) GPUPRSRenderer::UpdatePRSFromTransform(atIndex, *t);
}

void GPURendererBasicT::CopySlotTo(int from, GPURendererBasicT& to, int toIndex) const {
  to.WriteSizeAlpha(static_cast<size_t>(toIndex)) = sizeAlpha_[static_cast<size_t>(from)];
  // The target slot follows the same transform from here on, and its pose is computed from that
  // transform at once, whether or not it reports a change.
  to.spriteTransforms[static_cast<size_t>(toIndex)] = spriteTransforms[static_cast<size_t>(from)];
  if (const Engine::Transform* t = spriteTransforms[static_cast<size_t>(from)].Get())
    to.GPUPRSRenderer::UpdatePRSFromTransform(toIndex, *t);
}

void GPURendererBasicT::RendererLateUpdate() {
  for (int i = 0; i < HighWaterMark(); ++i)
    if (IsSlotUsed(i)) UpdatePRSFromTransform(i);
  UploadArrays();
}

}  // namespace Velmo::Gems
