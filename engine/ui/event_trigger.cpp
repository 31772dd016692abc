/*
 * Stores callbacks tagged with an event kind and runs the matching ones in insertion order.
 */
#include "engine/ui/event_trigger.h"

namespace Engine::UI {

EventTrigger::Entry& EventTrigger::AddEntry(EventKind kind, std::function<void(BaseEventData&)> action) {
  Entry& entry = triggers_.emplace_back();
  entry.eventID = kind;
  if (action) entry.callback.Subscribe(std::move(action));
  return entry;
}

void EventTrigger::Run(EventKind kind, BaseEventData& data) {
  // By index: a callback may add entries.
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i].eventID == kind) {
      // Invoke a copy: an entry added by the callback may reallocate triggers_ and destroy the
      // stored event mid-call.
      const Event<BaseEventData&> callback = triggers_[i].callback;
      callback.Invoke(data);
    }
}

}  // namespace Engine::UI
