/*
 * Hands out sparkle sprites, starts their blinks and fades them once per frame. A new sprite has
 * alpha 0 and shows nothing until StartBlinking writes its placement and alpha 1.
 * RendererLateUpdate then lowers the alpha of used slots above zero, four at a time through
 * FadeFour and the rest singly, before it uploads the arrays.
 */
#include "gems/gpu/gpu_renderer_sparkle.h"

#include <emmintrin.h>

#include "engine/core/time.h"

namespace Velmo::Gems {

GPURendererSparkle::GPUSprite GPURendererSparkle::CreateNewSprite(const std::shared_ptr<Engine::Sprite>& sprite,
                                                                 const std::shared_ptr<Engine::Material>& material,
                                                                 const Engine::Transform& /*transform*/,
                                                                 int sortingLayerIndex, int sortingOrder,
                                                                 Engine::Transform* space) {
  GPURendererSparkle* r =
      GetOrCreateGPUSpriteRenderer(material, sprite->GetTexture(), sortingLayerIndex, sortingOrder, space);
  // Texture pixels over pixels per unit give the size: 200 pixels at 100 per unit are 2 units.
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

namespace {

// Four slots' fade at once, exactly as one at a time (a slot that does not fade takes 0 off).
// `v` is the four slots' (alpha, width, height, 0), `links` their free-list links.
int FadeFour(float* v, const uint16_t* links, __m128 fade) {
  __m128 a0 = _mm_loadu_ps(v), a1 = _mm_loadu_ps(v + 4), a2 = _mm_loadu_ps(v + 8), a3 = _mm_loadu_ps(v + 12);
  __m128 alpha = _mm_movelh_ps(_mm_unpacklo_ps(a0, a1), _mm_unpacklo_ps(a2, a3));
  const __m128i link = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(links));
  // Doubling each 16-bit link to 32 bits makes a used slot's 0xFFFF equal to -1; a free slot's
  // link of 3 becomes 0x00030003 and does not match.
  const __m128i used = _mm_cmpeq_epi32(_mm_unpacklo_epi16(link, link), _mm_set1_epi32(-1));
  const __m128 fading = _mm_and_ps(_mm_cmpgt_ps(alpha, _mm_setzero_ps()), _mm_castsi128_ps(used));
  alpha = _mm_sub_ps(alpha, _mm_and_ps(fading, fade));
  // Only the lowest lane is replaced, so width and height go back unchanged.
  _mm_storeu_ps(v, _mm_move_ss(a0, alpha));
  _mm_storeu_ps(v + 4, _mm_move_ss(a1, _mm_shuffle_ps(alpha, alpha, 1)));
  _mm_storeu_ps(v + 8, _mm_move_ss(a2, _mm_shuffle_ps(alpha, alpha, 2)));
  _mm_storeu_ps(v + 12, _mm_move_ss(a3, _mm_shuffle_ps(alpha, alpha, 3)));
  return __builtin_popcount(static_cast<unsigned>(_mm_movemask_ps(fading)));
}

}  // namespace

void GPURendererSparkle::RendererLateUpdate() {
  static_assert(SpriteSlotIsUsed == 0xFFFF, "a used slot's link is all ones");
  const float fade = FadeSpeed * Engine::Time::DeltaTime();
  const size_t mark = static_cast<size_t>(HighWaterMark());
  const std::span<Engine::Vector4> sizeAlpha = UnmarkedSizeAlphaStorage();
  // Without a branch per slot: which sparkles are blinking is as good as random.
  int fadingCount = 0;
  size_t i = 0;
  for (const __m128 fadeFour = _mm_set1_ps(fade); i + 4 <= mark; i += 4)
    fadingCount += FadeFour(&sizeAlpha[i].x, &deletedSlots[i], fadeFour);
  // With a mark of 10, slots 8 and 9 are left for this loop.
  for (; i < mark; ++i) {
    float& alpha = sizeAlpha[i].x;
    const bool fading = (alpha > 0) & (deletedSlots[i] == SpriteSlotIsUsed);
    // The last step may pass zero, and the slot then rests there: with a fade of 0.6, alpha goes
    // 1, 0.4, -0.2.
    alpha -= fade * static_cast<float>(fading);
    fadingCount += fading;
  }
  // At a zero time step no alpha moved, so a paused blink causes no redraw.
  if (fadingCount > 0 && fade != 0) MarkChanged();
  UploadArrays();
}

}  // namespace Velmo::Gems
