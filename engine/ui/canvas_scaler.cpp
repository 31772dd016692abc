/*
 * Stores the scale settings and pushes them to the root canvas on the same object, at once while
 * active or else when next enabled.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/ui/canvas.h"

namespace Engine::UI {

void CanvasScaler::SetScaleFactor(float scale) {
  scaleFactor_ = scale;
  if (IsActiveAndEnabled()) Apply();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
  referencePixelsPerUnit_ = value;
  if (IsActiveAndEnabled()) Apply();
}

void CanvasScaler::Apply() {
  if (Canvas* canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
    canvas->SetScaleFactor(scaleFactor_);
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
  }
}

// Puts back 1 and 100, the same values a new scaler starts with.
void CanvasScaler::OnDisable() {
  if (Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
    canvas->SetScaleFactor(1);
    canvas->SetReferencePixelsPerUnit(100);
  }
}

}  // namespace Engine::UI
