#pragma once
// The one-finger rule of the lists: only pointer ids of 0 and below count; another pointer is
// ignored with an information line.
#include <string>

#include "engine/core/log.h"
#include "engine/ui/event_data.h"

namespace Velmo::UI::PointerTouch {

inline bool IsPointerTouchValid(const Engine::UI::PointerEventData& eventData) {
  if (eventData.pointerId <= 0) return true;
  Engine::Debug::Log("MultiTouch block this interaction for pointer id " + std::to_string(eventData.pointerId));
  return false;
}

}  // namespace Velmo::UI::PointerTouch
