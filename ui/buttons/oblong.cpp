/*
 * Turns changes of shape, colour or size into at most one render per late update. The setters only
 * store a value and raise isDirty; LateUpdate then calls Render, which makes the material on first
 * use and hands everything to UpdateOblong. That function works out the pixel size, writes the
 * material and shows the sprite it gets from the cache. The oblong holds that sprite strongly in
 * sprite_, since the cache's own reference is weak.
 */
#include "ui/buttons/oblong.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "foundation/device/device_utility.h"
#include "ui/buttons/oblong_shader.h"
#include "ui/buttons/oblong_sprite_cache.h"
#include "ui/buttons/widget_shaders.h"

namespace Velmo::UI {

namespace {

// Larger renders are refused: no screen needs them and the texture would not fit in memory.
constexpr int kMaxPixels = 16384;

// Truncated towards zero; what no integer can hold counts as the smallest one.
int PixelCount(float pixels) {
  // Tested before the cast because converting NaN or an out-of-range float to int is undefined.
  // INT_MIN then fails the caller's width and height check.
  if (!std::isfinite(pixels) || pixels >= static_cast<float>(INT_MAX) || pixels <= static_cast<float>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(pixels);
}

}  // namespace

Engine::UI::Image* Oblong::Image() {
  if (!image_) image_ = GetGameObject().GetComponent<Engine::UI::Image>();
  return image_.Get();
}

void Oblong::SetAlphaWidth(float value) {
  alphaWidth = std::max(value, 0.0f);
  isDirty = true;
}

void Oblong::SetRoundness(float value) {
  roundness = Engine::Mathf::Clamp01(value);
  isDirty = true;
}

void Oblong::SetBottomColor(Engine::Color color) {
  bottomColor = color;
  isDirty = true;
}

void Oblong::SetTopColor(Engine::Color color) {
  topColor = color;
  isDirty = true;
}

void Oblong::LateUpdate() {
  if (!isDirty) return;
  Render();
  isDirty = false;
}

void Oblong::Render() {
  Engine::UI::Image* image = Image();
  if (!image) return;
  // Kept until the new render is shown, so that unchanged inputs find it in the cache.
  std::shared_ptr<Engine::Sprite> previous = sprite_;
  if (!savedMaterial) {
    RegisterWidgetShaders();
    savedMaterial = Engine::Material::Create(OblongShader::kName);
  } else if (image->GetSprite()) {
    // Emptied first, so a size that is refused below leaves no outdated shape on the image. The
    // first render skips this and leaves a sprite already on the image until a new one replaces
    // it.
    previous = image->GetSprite();
    image->SetSprite(nullptr);
  }
  sprite_ = OblongExtension::UpdateOblong(*image, *savedMaterial, bottomColor, topColor, roundness, alphaWidth);
}

void Oblong::OnDestroy() {
  if (!savedMaterial) return;
  // A sprite that someone else has since put on the image stays there.
  if (image_ && image_->GetSprite() == sprite_) image_->SetSprite(nullptr);
  sprite_.reset();
  savedMaterial.reset();
}

std::shared_ptr<Engine::Sprite> OblongExtension::UpdateOblong(Engine::UI::Image& image, Engine::Material& material,
                                                              Engine::Color bottomColor, Engine::Color topColor,
                                                              float roundness, float alphaWidth) {
  const Engine::Vector2 size = image.GetRectTransform().Size();
  const float scale = Velmo::Utility::DeviceUtility::ScaleFactor();
  const int width = PixelCount(size.x * scale), height = PixelCount(size.y * scale);
  // Returns before the material or the image is touched.
  if (width <= 0 || height <= 0 || width > kMaxPixels || height > kMaxPixels) return nullptr;

  // Takes the unrounded size, which is part of the cache key: widths of 100.2 and 100.6 both give
  // a 100-pixel texture but are rendered separately.
  material.SetVector(OblongShader::kHalfDim, {size.x * scale, size.y * scale, roundness, alphaWidth});
  material.SetColor(OblongShader::kBottomColor, bottomColor);
  material.SetColor(OblongShader::kTopColor, topColor);
  auto sprite = OblongSpriteCache::Current().Get(width, height, material);
  image.SetSprite(sprite);
  return sprite;
}

}  // namespace Velmo::UI
