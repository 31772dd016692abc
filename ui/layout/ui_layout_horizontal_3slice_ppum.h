#pragma once
// UILayoutHorizontal3SlicePPUM: keeps a horizontally three-sliced image's end caps in the
// texture's proportions at any height, by setting the image's pixels-per-unit multiplier from
// the height and scaling the image's rect offsets with it. Its owner calls Init once the image
// has its sprite, multiplier and offsets, and ComputeLayout after every layout change.
#include "engine/core/object.h"
#include "ui/layout/ui_layout_base.h"

namespace Engine::UI {
class Image;
}

namespace Velmo::Components {

class UILayoutHorizontal3SlicePPUM : public UILayoutBase {
 public:
  void Init();
  void ComputeLayout() override;

  // Takes the image on its object (adding one when missing).
  void Awake() override;

  float BasePixelPerUnitMultiplier() const { return _basePixelPerUnitMultiplier; }
  float TextureHeightWithoutOffset() const { return _textureHeightWithoutOffset; }

 private:
  float _basePixelPerUnitMultiplier = 1;
  float _unscaledLeftOffset = 0;
  float _unscaledRightOffset = 0;
  float _unscaledTopOffset = 0;
  float _unscaledBottomOffset = 0;
  Engine::Ref<Engine::UI::Image> _image;
  float _textureHeightWithoutOffset = 0;
};

}  // namespace Velmo::Components
