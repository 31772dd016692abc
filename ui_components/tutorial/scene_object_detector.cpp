/*
 * Forwards pointer events from the full-screen detector to the highlighted target. Each handler
 * casts the event again, searches the hits for a receiver tied to the target and executes the
 * event there; a click then also runs the matching callback. Target and callbacks are state that
 * outside code may change at any time, even from within a callback.
 */
#include "ui_components/tutorial/scene_object_detector.h"

#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

namespace Velmo::Components::Tutorial {

using Engine::UI::EventKind;

void SceneObjectDetector::SetSelectable(Engine::GameObject* target, std::function<void()> onClick) {
  _target = target;
  _onClick = std::move(onClick);
}

void SceneObjectDetector::CleanTarget() {
  _target = nullptr;
  _onClick = nullptr;
}

void SceneObjectDetector::OnPointerClick(Engine::UI::PointerEventData& e) { Pass(e, EventKind::PointerClick); }
void SceneObjectDetector::OnPointerDown(Engine::UI::PointerEventData& e) { Pass(e, EventKind::PointerDown); }
void SceneObjectDetector::OnPointerUp(Engine::UI::PointerEventData& e) { Pass(e, EventKind::PointerUp); }
void SceneObjectDetector::OnPointerEnter(Engine::UI::PointerEventData& e) { Pass(e, EventKind::PointerEnter); }
void SceneObjectDetector::OnPointerExit(Engine::UI::PointerEventData& e) { Pass(e, EventKind::PointerExit); }

Engine::GameObject* SceneObjectDetector::TryGetTargetClickable(const Engine::UI::PointerEventData& eventData,
                                                               EventKind kind, bool& backgroundHit) {
  backgroundHit = false;
  _results.clear();
  Engine::UI::EventSystem::Current().RaycastAll(eventData, _results);
  for (const Engine::UI::RaycastResult& result : _results) {
    Engine::GameObject* hit = result.gameObject.Get();
    if (!hit) continue;
    // The detector handles clicks itself, so its own hit is only noted and the search goes on: a
    // later hit may still lead to the target.
    if (kind == EventKind::PointerClick && hit == &GetGameObject()) {
      backgroundHit = true;
      continue;
    }
    // Without a target the loop still runs on, so that the detector's hit is found and a
    // background click works.
    if (!_target) continue;
    if (Engine::GameObject* receiver = IsTargetInReachableInClickHierarchy(*hit, kind)) return receiver;
  }
  return nullptr;
}

Engine::GameObject* SceneObjectDetector::IsTargetInReachableInClickHierarchy(Engine::GameObject& hit,
                                                                             EventKind kind) const {
  bool targetMet = false;
  for (Engine::Transform* t = &hit.GetTransform(); t; t = t->Parent()) {
    Engine::GameObject& object = t->GetGameObject();
    // The target is checked before the handler, so a target that handles the event itself counts.
    // A hit on a label inside a target button returns the button. With a panel as target, a hit on
    // a button inside it returns null, because the button handles the event before the panel is
    // met.
    if (&object == _target.Get()) targetMet = true;
    if (Engine::UI::ExecuteEvents::CanHandleEvent(object, kind)) return targetMet ? &object : nullptr;
  }
  return nullptr;
}

void SceneObjectDetector::PropagateEventToTarget(Engine::GameObject& receiver, Engine::UI::PointerEventData& eventData,
                                                 EventKind kind) {
  Engine::UI::ExecuteEvents::Execute(&receiver, eventData, kind);
}

void SceneObjectDetector::Pass(Engine::UI::PointerEventData& eventData, EventKind kind) {
  bool backgroundHit = false;
  Engine::GameObject* receiver = TryGetTargetClickable(eventData, kind, backgroundHit);
  if (!receiver) {
    if (backgroundHit && _onClickBackground) {
      auto callback = _onClickBackground;  // the callback may replace itself
      callback();
    }
    return;
  }
  PropagateEventToTarget(*receiver, eventData, kind);
  // The callback is read after the receiver has run, so a receiver that clears the target also
  // cancels it.
  if (kind == EventKind::PointerClick && _onClick) {
    // The copy keeps the function alive if it calls CleanTarget or SetSelectable while running.
    auto callback = _onClick;
    callback();
  }
}

}  // namespace Velmo::Components::Tutorial
