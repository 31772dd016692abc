#pragma once
// Sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale and a border for
// nine-slicing. Rect, pivot and border are in texture pixels from the bottom-left corner.
#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace Engine {

class Sprite final : public Object {
 public:
  // Throws std::invalid_argument when the rect is empty or leaves the texture, or when the
  // pixels per unit are not positive. A null texture is allowed (a sprite that draws nothing).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 normalizedPivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        Vector4 border = {});
  // The whole texture, pivot in the middle.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 normalizedPivot, float pixelsPerUnit, Vector4 border);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  Rect GetRect() const { return rect_; }
  Vector2 NormalizedPivot() const { return pivot_; }
  Vector2 PivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Left, bottom, right, top, in pixels (x, y, z, w).
  Vector4 Border() const { return border_; }
  bool HasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
  // Size in world units (rect size / pixels per unit).
  Vector2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // The rect in texture coordinates.
  Rect UVRect() const;
  // Texture coordinates of the corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> UV() const;
  // The pixel size of the texture the sprite lies on (its atlas).
  Vector2 TextureSize() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Vector4 border_;
  std::string name_;
};

}  // namespace Engine
