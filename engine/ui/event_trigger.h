#pragma once
// EventTrigger: a component that receives every kind of event and calls the entries added for
// that kind, in the order they were added. Because it handles every kind (drags included),
// it also takes drags and clicks away from handlers above it.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
 public:
  struct Entry {
    EventKind eventID = EventKind::PointerClick;
    Event<BaseEventData&> callback;
  };

  // Entries may be added at run time; each is called for events of its kind.
  std::vector<Entry>& Triggers() { return triggers_; }
  Entry& AddEntry(EventKind kind, std::function<void(BaseEventData&)> action);

  void OnPointerEnter(PointerEventData& e) override { Run(EventKind::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventKind::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Run(EventKind::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventKind::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventKind::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventKind::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventKind::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Run(EventKind::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventKind::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Run(EventKind::Drop, e); }
  void OnScroll(PointerEventData& e) override { Run(EventKind::Scroll, e); }
  void OnSelect(BaseEventData& e) override { Run(EventKind::Select, e); }
  void OnDeselect(BaseEventData& e) override { Run(EventKind::Deselect, e); }
  void OnUpdateSelected(BaseEventData& e) override { Run(EventKind::UpdateSelected, e); }

 private:
  void Run(EventKind kind, BaseEventData& data);
  std::vector<Entry> triggers_;
};

}  // namespace Engine::UI
