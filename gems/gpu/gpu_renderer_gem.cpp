/*
 * Packs visibility and alpha into one float, and turns the movement of blurred gems into streaks.
 * One set of blur weights is shared by the family and copied into each renderer's property block.
 * Every late update compares a used slot's position with the one remembered from before, so code
 * that places or shows a gem has to reset that memory to avoid a false streak.
 */
#include "gems/gpu/gpu_renderer_gem.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"

namespace Velmo::Gems {

namespace SignedAlpha {

float Encode(bool shown, float alpha) {
  const float a = alpha <= 0 ? 0.0f : (alpha > 1 ? 1.0f : alpha);
  if (shown) return a;
  // A plain -0 would compare as 0 or more and read as shown, so hidden with alpha 0 needs its own
  // value. Other hidden values lie in [-1, 0), for example -0.4 for alpha 0.4, and cannot collide
  // with -2.
  return a == 0 ? -2.0f : -a;
}

float Decode(float stored) {
  if (stored >= 0) return stored;
  if (stored == -2.0f) return 0;
  return -stored;
}

}  // namespace SignedAlpha

GPURendererGemBlur::GPURendererGemBlur(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer,
                                       int order)
    : GPURendererGemCommon(hash, std::move(rmi), layer, order, DefaultCapacityWithBlur) {
  blurData = mpb->VectorArrayStorage(BlurDataProperty, static_cast<size_t>(Capacity));
  previousPos.assign(static_cast<size_t>(Capacity), Engine::Vector2{});
  InitBlur();
}

void GPURendererGemBlur::ComputeRawGaussianKernel(std::vector<float>& kernel, float weight) {
  const double w = weight;
  const double factor = 1.0 / (2.0 * std::numbers::pi * w * w);
  for (size_t i = 0; i < kernel.size(); ++i) {
    // The centre is index 4, which makes nine entries symmetric. The weight must not be 0, as it
    // divides.
    const double d = static_cast<double>(i) - 4.0;
    kernel[i] = static_cast<float>(factor * std::exp(-(d * d) / (2.0 * w * w)));
  }
}

void GPURendererGemBlur::NormalizeFloatArray(std::vector<float>& array) {
  float sum = 0;
  for (float v : array) sum += v;
  if (sum == 0) return;
  for (float& v : array) v /= sum;
}

void GPURendererGemBlur::SetGlobalBlurWeight(float weight) {
  // An unchanged weight returns early unless the kernel has yet to be made.
  if (weight == globalBlurWeight && !BlurAlphaArray01.empty()) return;
  if (BlurAlphaArray01.empty()) BlurAlphaArray01.assign(BlurWeightCount, 0.0f);
  globalBlurWeight = weight;
  ComputeRawGaussianKernel(BlurAlphaArray01, weight);
  NormalizeFloatArray(BlurAlphaArray01);
  if (!Engine::Application::HasCurrent()) return;
  for (const auto& r : Renderers()) r->SetBlurAlphaArray();
}

void GPURendererGemBlur::InitBlur() {
  SetGlobalBlurWeight(globalBlurWeight);
  // Needed even after the call above, which returns early for an unchanged weight and would leave
  // this renderer without weights.
  SetBlurAlphaArray();
}

void GPURendererGemBlur::SetBlurAlphaArray() {
  mpb->SetFloatArray(BlurAlphaArrayProperty, BlurAlphaArray01);
  MarkChanged();
  UploadPropertyBlock();
}

void GPURendererGemBlur::ResetPreviousBlurPosition(GPUSprite s) {
  const Engine::Vector4& prs = prs_[Slot(s)];
  previousPos[Slot(s)] = {prs.x, prs.y};
}

void GPURendererGemBlur::SetActive(GPUSprite s, bool active) {
  GPURendererGemCommon::SetActive(s, active);
  // Set the position before showing the gem, or the jump to it will be drawn as a streak.
  if (active) ResetPreviousBlurPosition(s);
}

void GPURendererGemBlur::InitSlot(int slot, Engine::Vector2 size) {
  GPURendererGemCommon::InitSlot(slot, size);
  // Clears the streak left by the slot's previous user.
  WriteBlurData(static_cast<size_t>(slot), {});
}

void GPURendererGemBlur::CopySlotTo(int from, GPURendererGemBlur& to, int toIndex) const {
  CopyPRSAndSizeAlpha(from, to, toIndex);
  to.WriteBlurData(static_cast<size_t>(toIndex), blurData[static_cast<size_t>(from)]);
  to.previousPos[static_cast<size_t>(toIndex)] = previousPos[static_cast<size_t>(from)];
}

void GPURendererGemBlur::RendererLateUpdate() {
  const float frameTime = Engine::Time::DeltaTime();
  // Scales a frame's move to the blur duration: at 1/650 s and a frame of 1/65 s, k is 0.1 and a
  // move of 2 gives a streak of 0.2. A frame time of 0 gives no streak.
  const float k = frameTime > 0 ? globalBlurDuration / frameTime : 0.0f;
  const int mark = HighWaterMark();
  for (int i = 0; i < mark; ++i) {
    if (!IsSlotUsed(i)) continue;
    const size_t s = static_cast<size_t>(i);
    const Engine::Vector2 prev = previousPos[s];
    const Engine::Vector2 cur{prs_[s].x, prs_[s].y};
    previousPos[s] = cur;
    WriteBlurData(s, {(cur.x - prev.x) * k, (cur.y - prev.y) * k, 0, 0});
  }
  UploadArrays();
}

}  // namespace Velmo::Gems
