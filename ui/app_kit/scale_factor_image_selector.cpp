/*
 * Reads the device's scale factor once, in Start, and applies it to the image on the same object.
 */
#include "ui/app_kit/scale_factor_image_selector.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "foundation/device/device_utility.h"

namespace Velmo::UI {

float ScaleFactorImageSelector::GetScaleFactor() const { return Utility::DeviceUtility::ScaleFactor(); }

// Drops this component's hold on both sprites; a Start after this would hand the image a null
// sprite.
void ScaleFactorImageSelector::ClearTextures() {
  _3xSpriteOblong.reset();
  _2xSpriteOblong.reset();
}

void ScaleFactorImageSelector::Start() {
  auto* image = GetGameObject().GetComponent<Engine::UI::Image>();
  if (!image) return;
  // A factor of 3 picks the 3x sprite, 2.9 the 2x one.
  image->SetSprite(GetScaleFactor() >= 3 ? _3xSpriteOblong : _2xSpriteOblong);
}

void SlicedImageScaleFactorController::Start() {
  if (auto* image = GetGameObject().GetComponent<Engine::UI::Image>())
    image->SetPixelsPerUnitMultiplier(Utility::DeviceUtility::ScaleFactor());
}

}  // namespace Velmo::UI
