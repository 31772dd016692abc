#pragma once
// CanvasScaler: sets the scale factor of the root canvas on its object. Only the constant
// pixel size mode exists: one canvas unit is `ScaleFactor` pixels whatever the screen size
// (the game uses the device scale factor, so that canvas units are scaled layout units). A
// world-space canvas is sized and scaled by its own transform: there only the reference pixels
// per unit count (the sprite pixels of one canvas unit).
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0 };

  ScaleMode UIScaleMode() const { return ScaleMode::ConstantPixelSize; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float scale);
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value);

  void OnEnable() override { Apply(); }
  void OnDisable() override;

 private:
  void Apply();
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace Engine::UI
