#include "ui/buttons/image_gradient.h"

#include <cmath>

#include "engine/render/texture.h"

namespace Velmo::UI {

namespace {

// Rows of the gradient drawn for an image without a sprite.
constexpr int kPlainHeight = 64;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(Engine::Mathf::Clamp01(v) * 255.0f)); }

// The sprite's pixels (white without a sprite) times the gradient, bottom row to top row.
std::shared_ptr<Engine::Sprite> ShadedCopy(const Engine::Sprite* sprite, Engine::Color bottom, Engine::Color top) {
  const auto* source = sprite ? dynamic_cast<const Engine::Texture2D*>(sprite->GetTexture().get()) : nullptr;
  if (sprite && !source) return nullptr;
  const Engine::Rect rect = sprite ? sprite->GetRect() : Engine::Rect{0, 0, 1, kPlainHeight};
  const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
  const int width = std::max(1, static_cast<int>(rect.width)), height = std::max(1, static_cast<int>(rect.height));
  auto texture = Engine::Texture2D::Create(width, height, Engine::TextureFormat::RGBA32);
  for (int y = 0; y < height; ++y) {
    const Engine::Color shade =
        Engine::Color::LerpUnclamped(bottom, top, (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
    for (int x = 0; x < width; ++x) {
      const Engine::Color c = source ? source->GetPixel(x0 + x, y0 + y) : Engine::Color::White();
      texture->SetPixel32(x, y, {Channel(c.r * shade.r), Channel(c.g * shade.g), Channel(c.b * shade.b),
                                 Channel(c.a * shade.a)});
    }
  }
  texture->Apply();
  if (!sprite) return Engine::Sprite::FromTexture(texture);
  texture->SetName(source->Name());
  auto copy = Engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                     sprite->NormalizedPivot(), sprite->PixelsPerUnit(), sprite->Border());
  copy->SetName(sprite->Name());
  return copy;
}

}  // namespace

void ImageGradient::Awake() {
  if (!image) image = GetGameObject().GetComponent<Engine::UI::Image>();
  GenerateNewGradientMaterial();
  SetBlackColor(blackColor);
  SetWhiteColor(whiteColor);
}

void ImageGradient::GenerateNewGradientMaterial() {
  tempMaterial = tempMaterial ? WidgetMaterial(*tempMaterial) : WidgetMaterial(ShaderName);
  dirty_ = true;
}

void ImageGradient::SetBlackColor(Engine::Color color) {
  blackColor = color;
  if (tempMaterial) tempMaterial->SetColor(kColor0, color);
  dirty_ = true;
}

void ImageGradient::SetWhiteColor(Engine::Color color) {
  whiteColor = color;
  if (tempMaterial) tempMaterial->SetColor(kColor1, color);
  dirty_ = true;
}

bool ImageGradient::Outdated() const {
  if (dirty_) return true;
  const auto& sprite = image->GetSprite();
  if (!sprite) return hadSource_;
  if (source_.lock() != sprite) return true;
  const auto& texture = sprite->GetTexture();
  return texture && texture->Version() != sourceVersion_;
}

void ImageGradient::Shade() {
  dirty_ = false;
  const std::shared_ptr<Engine::Sprite> sprite = image->GetSprite();
  source_ = sprite;
  hadSource_ = sprite != nullptr;
  sourceVersion_ = sprite && sprite->GetTexture() ? sprite->GetTexture()->Version() : -1;
  if (!tempMaterial) return;
  shaded_ = ShadedCopy(sprite.get(), tempMaterial->GetColor(kColor0), tempMaterial->GetColor(kColor1));
  image->SetOverrideSprite(shaded_);
}

const std::shared_ptr<Engine::Sprite>& ImageGradient::ShadedSprite() {
  if (image && Outdated()) Shade();
  return shaded_;
}

void ImageGradient::LateUpdate() {
  if (image && Outdated()) Shade();
}

void ImageGradient::OnDestroy() {
  if (image && shaded_ && image->OverrideSprite() == shaded_) image->SetOverrideSprite(nullptr);
  shaded_.reset();
  tempMaterial.reset();
}

}  // namespace Velmo::UI
