/*
 * Stores the image's offsets and texture height independently of the multiplier, then derives a
 * new multiplier from the current height and divides the stored offsets by it. Awake must have
 * taken the image, and Init the measurements, before ComputeLayout has an effect.
 */
#include "ui/layout/ui_layout_horizontal_3slice_ppum.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velmo::Components {

void UILayoutHorizontal3SlicePPUM::Awake() {
  UILayoutBase::Awake();
  auto* image = GetGameObject().GetComponent<Engine::UI::Image>();
  if (!image) image = &GetGameObject().AddComponent<Engine::UI::Image>();
  _image = Engine::Ref<Engine::UI::Image>(image);
}

void UILayoutHorizontal3SlicePPUM::Init() {
  Engine::UI::Image* image = _image.Get();
  if (!image) return;
  const Engine::UI::RectTransform& rect = image->GetRectTransform();
  // Multiplying by the current multiplier undoes the division in ComputeLayout, so a repeated Init
  // recovers the same stored offsets: -4 laid out at 2 becomes -2 in the rect, and -2 * 2 is -4
  // again.
  _basePixelPerUnitMultiplier = image->PixelsPerUnitMultiplier();
  _unscaledLeftOffset = rect.OffsetMin().x * _basePixelPerUnitMultiplier;
  _unscaledBottomOffset = rect.OffsetMin().y * _basePixelPerUnitMultiplier;
  _unscaledRightOffset = rect.OffsetMax().x * _basePixelPerUnitMultiplier;
  _unscaledTopOffset = rect.OffsetMax().y * _basePixelPerUnitMultiplier;
  const auto& sprite = image->GetSprite();
  const float textureHeight = sprite && sprite->GetTexture() ? static_cast<float>(sprite->GetTexture()->Height()) : 0;
  _textureHeightWithoutOffset = textureHeight - _unscaledBottomOffset + _unscaledTopOffset;
}

void UILayoutHorizontal3SlicePPUM::ComputeLayout() {
  Engine::UI::Image* image = _image.Get();
  if (!image) return;
  Engine::UI::RectTransform& rect = image->GetRectTransform();
  const float height = rect.Size().y - rect.OffsetMin().y + rect.OffsetMax().y;
  // A stored height of 100 over a current height of 50 gives 2. A height of 0 gives infinity or
  // NaN, which the test below rejects before anything is written.
  const float multiplier = _textureHeightWithoutOffset / height;
  // A collapsed image (or one without a texture) has no multiplier to give.
  if (!(height > 0) || !(multiplier > 0) || !std::isfinite(multiplier)) return;
  image->SetPixelsPerUnitMultiplier(multiplier);
  rect.SetOffsetMin({_unscaledLeftOffset / multiplier, _unscaledBottomOffset / multiplier});
  rect.SetOffsetMax({_unscaledRightOffset / multiplier, _unscaledTopOffset / multiplier});
}

}  // namespace Velmo::Components
