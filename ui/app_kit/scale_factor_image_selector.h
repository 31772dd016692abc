#pragma once
// Sprite and slicing choices by the device's scale factor, made when the component starts.
//   ScaleFactorImageSelector          the image takes the 3x sprite at a scale factor of 3 or
//                                     more, the 2x sprite below.
//   SlicedImageScaleFactorController  the image's pixels-per-unit multiplier becomes the scale
//                                     factor, so sliced borders keep their pixel size.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace Velmo::UI {

class ScaleFactorImageSelector : public Engine::Component {
 public:
  // Editor-set.
  std::shared_ptr<Engine::Sprite> _3xSpriteOblong;
  std::shared_ptr<Engine::Sprite> _2xSpriteOblong;

  float GetScaleFactor() const;
  void ClearTextures();
  void Start() override;
};

class SlicedImageScaleFactorController : public Engine::Component {
 public:
  void Start() override;
};

}  // namespace Velmo::UI
