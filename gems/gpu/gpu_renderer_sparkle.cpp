#include "gems/gpu/gpu_renderer_sparkle.h"

#include "engine/core/time.h"

namespace Velmo::Gems {

GPURendererSparkle::GPUSprite GPURendererSparkle::CreateNewSprite(const std::shared_ptr<Engine::Sprite>& sprite,
                                                                 const std::shared_ptr<Engine::Material>& material,
                                                                 const Engine::Transform& /*transform*/,
                                                                 int sortingLayerIndex, int sortingOrder,
                                                                 Engine::Transform* space) {
  GPURendererSparkle* r =
      GetOrCreateGPUSpriteRenderer(material, sprite->GetTexture(), sortingLayerIndex, sortingOrder, space);
  const Engine::Vector2 size = sprite->GetTexture()
                                   ? Engine::Vector2{sprite->GetTexture()->Width() / sprite->PixelsPerUnit(),
                                                     sprite->GetTexture()->Height() / sprite->PixelsPerUnit()}
                                   : sprite->Size();
  return r->AddNewGPUSprite(size);
}

void GPURendererSparkle::StartBlinking(GPUSprite s, float angleDeg, Engine::Vector2 position) {
  Engine::Vector4& prs = WritePRS(Slot(s));
  prs.x = position.x;
  prs.y = position.y;
  prs.z = angleDeg * Engine::Mathf::Deg2Rad;
  WriteSizeAlpha(Slot(s)).x = 1;
}

void GPURendererSparkle::RendererLateUpdate() {
  const float fade = FadeSpeed * Engine::Time::DeltaTime();
  const int mark = HighWaterMark();
  const std::span<Engine::Vector4> sizeAlpha = UnmarkedSizeAlphaStorage();
  // Without a branch per slot: which sparkles are blinking is as good as random.
  int fadingCount = 0;
  for (size_t i = 0; i < static_cast<size_t>(mark); ++i) {
    float& alpha = sizeAlpha[i].x;
    const bool fading = (alpha > 0) & (deletedSlots[i] == SpriteSlotIsUsed);
    alpha -= fade * static_cast<float>(fading);
    fadingCount += fading;
  }
  if (fadingCount > 0 && fade != 0) MarkChanged();
  UploadArrays();
}

}  // namespace Velmo::Gems
