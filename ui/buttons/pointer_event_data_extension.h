#pragma once
// The one-finger rule of the framework's controls, scroll rects and collection views: only the
// mouse and the first finger (pointer ids 0 and below) count.
#include "engine/ui/event_data.h"

namespace Velmo::UI {

class PointerEventDataExtension {
 public:
  // True for a pointer id of 0 or below. A higher id is refused with the information line
  // "MultiTouch block this interaction for pointer id <id>".
  static bool IsPointerTouchValid(const Engine::UI::PointerEventData& eventData);
};

}  // namespace Velmo::UI
