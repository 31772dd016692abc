/*
 * Queues the rect for a layout rebuild, and does nothing when no UISystem is found.
 */
#include "engine/ui/layout_element.h"

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

void LayoutElement::SetDirty() {
  if (UISystem::Find()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

}  // namespace Engine::UI
