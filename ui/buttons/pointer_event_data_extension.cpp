/*
 * Lets an event through when its pointer id is 0 or below, and otherwise logs the id and returns
 * false.
 */
#include "ui/buttons/pointer_event_data_extension.h"

#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"

namespace Velmo::UI {

bool PointerEventDataExtension::IsPointerTouchValid(const Engine::UI::PointerEventData& eventData) {
  if (eventData.pointerId <= 0) return true;
  Engine::Debug::Log(Engine::DotNet::Format("MultiTouch block this interaction for pointer id {0}", eventData.pointerId));
  return false;
}

}  // namespace Velmo::UI
