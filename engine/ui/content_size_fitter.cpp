/*
 * Sets its rect's size from the layout sizes when a layout pass calls it, one axis at a time.
 * Changed modes, enabling and size changes ask for such a pass through SetDirty.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (fit_[0] == mode) return;
  fit_[0] = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (fit_[1] == mode) return;
  fit_[1] = mode;
  SetDirty();
}

// The axis is 0 for width and 1 for height, and also indexes `fit_`. An unconstrained axis keeps
// its size.
void ContentSizeFitter::HandleAxis(int axis) {
  const FitMode mode = fit_[axis];
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rect = GetRectTransform();
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
  // Its own size change re-marks it during the rebuild it causes: nothing to do then.
  if (!IsActive() || CanvasUpdateRegistry::IsRebuildingLayout()) return;
  LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// Bypasses SetDirty and its active test, so the rect is marked whenever a UI system exists.
void ContentSizeFitter::OnDisable() {
  if (UISystem::Find()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

}  // namespace Engine::UI
