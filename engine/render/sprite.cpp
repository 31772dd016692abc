/*
 * Builds sprites and maps their pixel rectangles to texture coordinates. Both factories end in the
 * constructor, which does the validation, so the later methods divide by sizes and scale without
 * checking them again.
 */
#include "engine/render/sprite.h"

#include <stdexcept>

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 normalizedPivot, float pixelsPerUnit,
               Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(normalizedPivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(rect.width > 0) || !(rect.height > 0)) throw std::invalid_argument("Sprite rect must not be empty");
  if (!(pixelsPerUnit > 0)) throw std::invalid_argument("Sprite pixels per unit must be positive");
  if (texture_ && (rect.x < 0 || rect.y < 0 || rect.XMax() > static_cast<float>(texture_->Width()) ||
                   rect.YMax() > static_cast<float>(texture_->Height())))
    throw std::invalid_argument("Sprite rect lies outside its texture");
  // Opposite borders may meet but not overlap: on a rect 100 wide, left 60 and right 40 pass,
  // while 60 and 41 throw.
  if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.width ||
      border.y + border.w > rect.height)
    throw std::invalid_argument("Sprite border does not fit its rect");
  // Copied once, so renaming the texture later does not rename the sprite.
  if (texture_) name_ = texture_->Name();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 normalizedPivot,
                                       float pixelsPerUnit, Vector4 border) {
  return std::make_shared<Sprite>(std::move(texture), rect, normalizedPivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture) throw std::invalid_argument("Sprite::FromTexture needs a texture");
  // Measured before the move below empties the pointer.
  const Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

Vector2 Sprite::TextureSize() const {
  // The rect's own size stands in for a missing texture, which keeps UVRect's divisors above zero.
  if (!texture_) return rect_.Size();
  return {static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())};
}

Rect Sprite::UVRect() const {
  const Vector2 size = TextureSize();
  // On a texture 256 wide, a rect at x 64 and 128 wide gives u 0.25 and width 0.5.
  return {rect_.x / size.x, rect_.y / size.y, rect_.width / size.x, rect_.height / size.y};
}

std::array<Vector2, 4> Sprite::UV() const {
  const Rect uv = UVRect();
  return {Vector2{uv.XMin(), uv.YMin()}, Vector2{uv.XMin(), uv.YMax()}, Vector2{uv.XMax(), uv.YMax()},
          Vector2{uv.XMax(), uv.YMin()}};
}

}  // namespace Engine
