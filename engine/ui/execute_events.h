#pragma once
// Delivering events to objects. Execute sends an event of a kind to the handlers of that kind
// on one object (its components in order); ExecuteHierarchy sends it to the first object from
// `root` upwards that has one.
#include "engine/core/game_object.h"
#include "engine/ui/event_handlers.h"

namespace Engine::UI::ExecuteEvents {

// Calls every enabled handler of the kind on the object; true when there was at least one.
// Pointer kinds need PointerEventData. An exception in a handler is logged; the others still
// run.
bool Execute(GameObject* target, BaseEventData& eventData, EventKind kind);
// The first object from `root` up through its parents with a handler of the kind, or null.
GameObject* GetEventHandler(GameObject* root, EventKind kind);
// Executes on GetEventHandler(root, kind) and returns it (null when nobody handles it).
GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventKind kind);
// Whether the object has an enabled handler of the kind.
bool CanHandleEvent(const GameObject& object, EventKind kind);
// Whether the component handles the kind (enabled or not).
bool Handles(const Component& component, EventKind kind);

}  // namespace Engine::UI::ExecuteEvents
