#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

Canvas* Graphic::GetCanvas() const { return Canvas::FindNearest(GetGameObject()); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
  return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, camera, raycastPadding_);
}

void Graphic::SetLayoutDirty() {
  // Without a UI system there is no layout to redo yet.
  if (UISystem::Find()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

}  // namespace Engine::UI
