/*
 * Finds which components of an object take an event kind and calls them, using dynamic_cast to the
 * kind's handler interface as the test. GetEventHandler climbs the parents with CanHandleEvent,
 * ExecuteHierarchy passes the object it finds to Execute, and Execute collects the receivers
 * before Deliver makes each call. Handles and Deliver both switch over the kinds, so a new kind
 * needs a case in each.
 */
#include "engine/ui/execute_events.h"

#include <exception>
#include <vector>

#include "engine/core/log.h"

namespace Engine::UI::ExecuteEvents {

namespace {

template <class H>
bool Is(const Component& c) {
  return dynamic_cast<const H*>(&c) != nullptr;
}

// Returns false when the data is not of the kind's type.
bool Deliver(Component& c, BaseEventData& data, EventKind kind) {
  // Null when the data is a plain BaseEventData; pointer kinds then call nothing, while the three
  // selection kinds below never look at it.
  auto* pointer = dynamic_cast<PointerEventData*>(&data);
  // Takes the cast handler and a member function pointer, so one null check covers both a
  // component without the interface and data of the wrong type.
  auto call = [&](auto* handler, auto method) {
    if (handler && pointer) (handler->*method)(*pointer);
  };
  switch (kind) {
    case EventKind::PointerEnter: call(dynamic_cast<IPointerEnterHandler*>(&c), &IPointerEnterHandler::OnPointerEnter); break;
    case EventKind::PointerExit: call(dynamic_cast<IPointerExitHandler*>(&c), &IPointerExitHandler::OnPointerExit); break;
    case EventKind::PointerDown: call(dynamic_cast<IPointerDownHandler*>(&c), &IPointerDownHandler::OnPointerDown); break;
    case EventKind::PointerUp: call(dynamic_cast<IPointerUpHandler*>(&c), &IPointerUpHandler::OnPointerUp); break;
    case EventKind::PointerClick: call(dynamic_cast<IPointerClickHandler*>(&c), &IPointerClickHandler::OnPointerClick); break;
    case EventKind::InitializePotentialDrag:
      call(dynamic_cast<IInitializePotentialDragHandler*>(&c), &IInitializePotentialDragHandler::OnInitializePotentialDrag);
      break;
    case EventKind::BeginDrag: call(dynamic_cast<IBeginDragHandler*>(&c), &IBeginDragHandler::OnBeginDrag); break;
    case EventKind::Drag: call(dynamic_cast<IDragHandler*>(&c), &IDragHandler::OnDrag); break;
    case EventKind::EndDrag: call(dynamic_cast<IEndDragHandler*>(&c), &IEndDragHandler::OnEndDrag); break;
    case EventKind::Drop: call(dynamic_cast<IDropHandler*>(&c), &IDropHandler::OnDrop); break;
    case EventKind::Scroll: call(dynamic_cast<IScrollHandler*>(&c), &IScrollHandler::OnScroll); break;
    // Selection kinds take any BaseEventData, so they bypass `call` and return true without
    // needing pointer data.
    case EventKind::Select:
      if (auto* h = dynamic_cast<ISelectHandler*>(&c)) h->OnSelect(data);
      return true;
    case EventKind::Deselect:
      if (auto* h = dynamic_cast<IDeselectHandler*>(&c)) h->OnDeselect(data);
      return true;
    case EventKind::UpdateSelected:
      if (auto* h = dynamic_cast<IUpdateSelectedHandler*>(&c)) h->OnUpdateSelected(data);
      return true;
  }
  return pointer != nullptr;
}

// Disabled or inactive components don't count as receivers, so the climb in GetEventHandler passes
// over them to a parent.
bool Receives(const Component& c, EventKind kind) { return c.IsActiveAndEnabled() && Handles(c, kind); }

}  // namespace

bool Handles(const Component& c, EventKind kind) {
  switch (kind) {
    case EventKind::PointerEnter: return Is<IPointerEnterHandler>(c);
    case EventKind::PointerExit: return Is<IPointerExitHandler>(c);
    case EventKind::PointerDown: return Is<IPointerDownHandler>(c);
    case EventKind::PointerUp: return Is<IPointerUpHandler>(c);
    case EventKind::PointerClick: return Is<IPointerClickHandler>(c);
    case EventKind::InitializePotentialDrag: return Is<IInitializePotentialDragHandler>(c);
    case EventKind::BeginDrag: return Is<IBeginDragHandler>(c);
    case EventKind::Drag: return Is<IDragHandler>(c);
    case EventKind::EndDrag: return Is<IEndDragHandler>(c);
    case EventKind::Drop: return Is<IDropHandler>(c);
    case EventKind::Scroll: return Is<IScrollHandler>(c);
    case EventKind::Select: return Is<ISelectHandler>(c);
    case EventKind::Deselect: return Is<IDeselectHandler>(c);
    case EventKind::UpdateSelected: return Is<IUpdateSelectedHandler>(c);
  }
  return false;
}

bool CanHandleEvent(const GameObject& object, EventKind kind) {
  for (const auto& c : object.Components())
    if (Receives(*c, kind)) return true;
  return false;
}

// The result reflects the receivers found at the start: it stays true even if a handler threw, or
// was destroyed or disabled before its turn.
bool Execute(GameObject* target, BaseEventData& eventData, EventKind kind) {
  if (!target) return false;
  // Handlers may add or destroy components: call the ones found at the start that still live.
  std::vector<Ref<Component>> handlers;
  // Components added by a handler during this event are not in the list and do not receive it.
  for (const auto& c : target->Components())
    if (Receives(*c, kind)) handlers.emplace_back(c.get());
  for (const auto& ref : handlers) {
    Component* c = ref.Get();
    // Checked again just before the call, since an earlier handler may have destroyed or disabled
    // this component.
    if (!c || !c->IsActiveAndEnabled()) continue;
    try {
      Deliver(*c, eventData, kind);
    } catch (const std::exception& e) {
      Debug::LogException(e, c);
    }
  }
  return !handlers.empty();
}

// The root itself is tested first, so a child that handles the kind hides its parents' handlers.
GameObject* GetEventHandler(GameObject* root, EventKind kind) {
  if (!root) return nullptr;
  for (Transform* t = &root->GetTransform(); t; t = t->Parent())
    if (CanHandleEvent(t->GetGameObject(), kind)) return &t->GetGameObject();
  return nullptr;
}

// The handler is returned even if its callbacks disabled it; only that one object receives the
// event, with no further bubbling.
GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventKind kind) {
  GameObject* handler = GetEventHandler(root, kind);
  if (handler) Execute(handler, eventData, kind);
  return handler;
}

}  // namespace Engine::UI::ExecuteEvents
