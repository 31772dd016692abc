/*
 * Connects gesture hit testing to the event system's raycasts, reporting no object when no event
 * system exists.
 */
#include "engine/ui/gesture_blocking.h"

#include <vector>

#include "engine/input/gestures.h"
#include "engine/ui/event_system.h"

namespace Engine::UI {

void InstallGestureHitTest() {
  // The lambda owns the hit list and is mutable, so its capacity is reused between tests.
  Gestures::Current().SetHitTest([hits = std::vector<RaycastResult>()](Vector2 pixels) mutable -> GameObject* {
    EventSystem* events = EventSystem::Find();
    if (!events) return nullptr;
    PointerEventData data;
    data.position = pixels;
    events->RaycastAll(data, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
  });
}

}  // namespace Engine::UI
