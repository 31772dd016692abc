/*
 * Turns each frame's input into UI events. Process first feeds keys to the selected input field,
 * then handles wheel steps and touches. For each touch the raycasters are asked for the frontmost
 * hit, and that target goes through press, or release, or move and drag, with the pointer's state
 * kept in `pointers_` from frame to frame. Handlers run in the middle of these steps and may
 * destroy objects or change the selection, so objects are held in Refs and read again after
 * events.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/hierarchy_order.h"
#include "engine/ui/input_field.h"

namespace Engine::UI {

namespace {

// Finds the nearest shared ancestor, where an object counts as its own: for a parent and its child
// it is the parent. Gives null if either is null or they are in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* x = &a->GetTransform(); x; x = x->Parent())
    for (Transform* y = &b->GetTransform(); y; y = y->Parent())
      if (x == y) return &x->GetGameObject();
  return nullptr;
}

// Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
// starts the drag.
bool ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold, bool useThreshold) {
  return !useThreshold || (pressPosition - position).SqrMagnitude() >= threshold * threshold;
}

const Camera* CameraOf(const RaycastResult& hit) {
  GraphicRaycaster* module = hit.module.Get();
  return module ? module->EventCamera() : nullptr;
}

}  // namespace

EventSystem::EventSystem() {
  Input::Current();  // input steps first in the frame
  system_ = Application::Current().AddSystem(Application::Stage::FrameStart, kFrameStartOrder, [this] { Process(); });
}

// The frame step captured `this`, so it must be removed before the object goes away.
EventSystem::~EventSystem() { Application::Current().RemoveSystem(system_); }

EventSystem& EventSystem::Current() { return Application::Current().GetService<EventSystem>(); }

EventSystem* EventSystem::Find() {
  return Application::HasCurrent() ? Application::Current().FindService<EventSystem>() : nullptr;
}

void EventSystem::RegisterRaycaster(GraphicRaycaster& raycaster) {
  for (const auto& r : raycasters_)
    if (r.Get() == &raycaster) return;
  raycasters_.emplace_back(&raycaster);
}

void EventSystem::UnregisterRaycaster(GraphicRaycaster& raycaster) {
  // Also drops references to raycasters that have been destroyed.
  std::erase_if(raycasters_, [&](const Ref<GraphicRaycaster>& r) { return !r || r.Get() == &raycaster; });
}

// Reverses the order in which canvases are drawn: higher layer, then higher order, then later in
// the hierarchy is in front. Hits that tie on everything give false both ways, which a sort needs,
// and the stable sort keeps them as they were found.
bool EventSystem::DrawsInFront(const RaycastResult& a, const RaycastResult& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  const Canvas* ca = a.sortingCanvas.Get();
  const Canvas* cb = b.sortingCanvas.Get();
  if (ca && cb && ca != cb) return CompareHierarchyOrder(ca->GetTransform(), cb->GetTransform()) > 0;
  const GameObject* ga = a.gameObject.Get();
  const GameObject* gb = b.gameObject.Get();
  if (ga && gb && ga != gb) return CompareHierarchyOrder(ga->GetTransform(), gb->GetTransform()) > 0;
  return false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  // Loops over a copy, so a raycaster that registers or unregisters meanwhile can't disturb the
  // loop; as a member, the copy reuses its memory.
  raycastersScratch_ = raycasters_;
  for (const auto& ref : raycastersScratch_)
    if (GraphicRaycaster* r = ref.Get(); r && r->IsActiveAndEnabled()) r->Raycast(eventData, results);
  std::stable_sort(results.begin(), results.end(), DrawsInFront);
}

RaycastResult EventSystem::FirstHit(PointerEventData& data) {
  RaycastAll(data, hits_);
  RaycastResult first = hits_.empty() ? RaycastResult{} : hits_.front();
  hits_.clear();
  return first;
}

// An id of -1 asks about any pointer. A release clears pointerEnter, so lifted fingers don't
// count.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const auto& p : pointers_)
    if (p->pointerId >= 0 && (pointerId == -1 || p->pointerId == pointerId) && p->pointerEnter) return true;
  return false;
}

// Pointer data outlives the touch, so the id must also be in `seen_`, the fingers found down in
// the latest processing.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  for (const auto& p : pointers_)
    if (p->pointerId == pointerId && std::find(seen_.begin(), seen_.end(), pointerId) != seen_.end()) return p.get();
  return nullptr;
}

// Data is kept after release because the next press needs lastPress and clickTime to count clicks.
// Each item is allocated separately, so the returned reference survives growth of the vector.
PointerEventData& EventSystem::PointerFor(int id, bool& created) {
  for (auto& p : pointers_)
    if (p->pointerId == id) {
      created = false;
      return *p;
    }
  pointers_.push_back(std::make_unique<PointerEventData>());
  pointers_.back()->pointerId = id;
  created = true;
  return *pointers_.back();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // Refuses a selection made from within a Select or Deselect handler, which would otherwise
  // interleave two changes.
  if (selecting_) {
    Debug::LogError("Attempting to select " + (object ? object->Name() : std::string("nothing")) +
                    " while already selecting an object.");
    return;
  }
  if (object == selected_.Get()) return;
  selecting_ = true;
  BaseEventData data;
  data.selectedObject = selected_;
  // The old object is still `selected_` while it hears Deselect; the new one is already selected
  // when it hears Select.
  ExecuteEvents::Execute(selected_.Get(), data, EventKind::Deselect);
  selected_ = Ref<GameObject>(object);
  data.selectedObject = selected_;
  ExecuteEvents::Execute(object, data, EventKind::Select);
  selecting_ = false;
}

// Only ever clears the selection; selecting is left to others. If the target's Select handler is
// the selected object, the selection stays.
void EventSystem::DeselectIfSelectionChanged(GameObject* target, BaseEventData& /*data*/) {
  GameObject* handler = ExecuteEvents::GetEventHandler(target, EventKind::Select);
  if (handler != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::HandleExitAndEnter(PointerEventData& data, GameObject* newTarget) {
  if (!newTarget || !data.pointerEnter) {
    // Copied because the handlers get `data` by reference and could change the list during the
    // loop.
    const auto hovered = data.hovered;
    for (const auto& h : hovered) ExecuteEvents::Execute(h.Get(), data, EventKind::PointerExit);
    data.hovered.clear();
    if (!newTarget) {
      data.pointerEnter.Reset();
      return;
    }
  }
  if (data.pointerEnter == newTarget) return;

  // Ancestors shared by both targets get neither event: moving from Panel/A to Panel/B sends exit
  // to A and enter to B, and nothing to Panel.
  GameObject* common = CommonRoot(data.pointerEnter.Get(), newTarget);
  if (GameObject* old = data.pointerEnter.Get()) {
    for (Transform* t = &old->GetTransform(); t; t = t->Parent()) {
      GameObject* go = &t->GetGameObject();
      if (go == common) break;
      ExecuteEvents::Execute(go, data, EventKind::PointerExit);
      std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.Get() == go || !h; });
    }
  }
  // Set before the enter events, so their handlers already see the new target.
  data.pointerEnter = Ref<GameObject>(newTarget);
  for (Transform* t = &newTarget->GetTransform(); t; t = t->Parent()) {
    GameObject* go = &t->GetGameObject();
    if (go == common) break;
    ExecuteEvents::Execute(go, data, EventKind::PointerEnter);
    data.hovered.emplace_back(go);
  }
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* target) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.pressEventCamera = CameraOf(data.pointerCurrentRaycast);

  DeselectIfSelectionChanged(target, data);
  // Makes sure the target has had its enter events before PointerDown.
  if (data.pointerEnter != target) HandleExitAndEnter(data, target);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(target, data, EventKind::PointerDown);
  // With no PointerDown handler, the object that would take the click counts as pressed, so
  // click-only objects work too.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler(target, EventKind::PointerClick);

  const float now = static_cast<float>(Time::UnscaledTime());
  if (pressed && pressed == data.lastPress.Get()) {
    // The time runs from the previous press, not the first. With an interval of 0.3, presses at
    // 1.0, 1.2 and 1.6 count 1, 2 and 1 again.
    data.clickCount = now - data.clickTime < clickInterval_ ? data.clickCount + 1 : 1;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = Ref<GameObject>(pressed);
  data.rawPointerPress = Ref<GameObject>(target);

  data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler(target, EventKind::Drag));
  if (GameObject* drag = data.pointerDrag.Get())
    ExecuteEvents::Execute(drag, data, EventKind::InitializePotentialDrag);
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* target) {
  ExecuteEvents::Execute(data.pointerPress.Get(), data, EventKind::PointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler(target, EventKind::PointerClick);
  // Read again after PointerUp, whose handler may have destroyed the object.
  GameObject* pressed = data.pointerPress.Get();
  // Click and drop exclude each other. An object that is both pressed and dragged stays eligible,
  // so a release over it is a click even after a drag.
  if (pressed && pressed == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute(pressed, data, EventKind::PointerClick);
  else if (data.pointerDrag && data.dragging)
    ExecuteEvents::ExecuteHierarchy(target, data, EventKind::Drop);

  data.eligibleForClick = false;
  // An empty press doesn't overwrite lastPress, which the next press compares against to count
  // clicks.
  if (data.pointerPress) data.lastPress = data.pointerPress;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
    ExecuteEvents::Execute(drag, data, EventKind::EndDrag);
  data.dragging = false;
  data.pointerDrag.Reset();
  // A null target sends exit to all that is still hovered and clears pointerEnter.
  HandleExitAndEnter(data, nullptr);
}

void EventSystem::ProcessMove(PointerEventData& data, GameObject* target) { HandleExitAndEnter(data, target); }

void EventSystem::ProcessDrag(PointerEventData& data) {
  if (!data.IsPointerMoving()) return;
  if (!data.dragging &&
      ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(dragThreshold_), data.useDragThreshold)) {
    if (GameObject* drag = data.pointerDrag.Get()) ExecuteEvents::Execute(drag, data, EventKind::BeginDrag);
    // Set even without a drag object, so the threshold isn't tested again during this press; the
    // check below then stops the step.
    data.dragging = true;
  }
  GameObject* drag = data.pointerDrag.Get();
  if (!data.dragging || !drag) return;
  // When the drag belongs to another object, such as a scroll area around a pressed button, the
  // button gets its PointerUp now and loses the click.
  if (data.pointerPress.Get() != drag) {
    ExecuteEvents::Execute(data.pointerPress.Get(), data, EventKind::PointerUp);
    data.eligibleForClick = false;
    if (data.pointerPress) data.lastPress = data.pointerPress;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  // Read again because the PointerUp handler above may have destroyed the drag object.
  ExecuteEvents::Execute(data.pointerDrag.Get(), data, EventKind::Drag);
}

void EventSystem::ProcessTouch(const Touch& touch) {
  const bool pressed = touch.phase == TouchPhase::Began;
  const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  bool created = false;
  PointerEventData& data = PointerFor(touch.fingerId, created);
  data.used = false;
  data.button = PointerButton::Left;
  // A new press or new pointer has no earlier position to measure from, so its delta is zero;
  // otherwise a move from x 10 to 14 gives 4.
  data.delta = pressed || created ? Vector2{} : touch.position - data.position;
  data.position = touch.position;
  data.scrollDelta = {};
  data.pointerCurrentRaycast = FirstHit(data);
  data.enterEventCamera = CameraOf(data.pointerCurrentRaycast);
  GameObject* target = data.pointerCurrentRaycast.gameObject.Get();

  if (pressed) ProcessPress(data, target);
  // Returns at once, because a move step after the release would enter the target again.
  if (released) {
    ProcessRelease(data, target);
    return;
  }
  ProcessMove(data, target);
  ProcessDrag(data);
}

void EventSystem::ReleasePointersWithoutTouch() {
  // A pointer whose touch vanished without ending (the input was reset) ends with no target.
  for (size_t i = 0; i < pointers_.size(); ++i) {
    PointerEventData& data = *pointers_[i];
    // A pointer already released has all of these empty, so it isn't released a second time, even
    // though an ended touch is absent from `seen_`.
    const bool down = data.pointerPress || data.pointerDrag || !data.hovered.empty() || data.pointerEnter;
    if (down && std::find(seen_.begin(), seen_.end(), data.pointerId) == seen_.end()) ProcessRelease(data, nullptr);
  }
}

void EventSystem::Process() {
  if (!enabled_) return;
  if (GameObject* selected = selected_.Get()) {
    if (auto* field = selected->GetComponent<InputField>()) {
      for (const Input::KeyboardEvent& key : Input::KeyboardEvents()) {
        switch (key.kind) {
          case Input::KeyboardEvent::Kind::Text: field->ProcessTyped(key.text); break;
          case Input::KeyboardEvent::Kind::Backspace: field->ProcessBackspace(); break;
          case Input::KeyboardEvent::Kind::Submit: field->ProcessSubmit(); break;
        }
      }
    }
    // Typing or submitting may have changed the selection, so it is read again before
    // UpdateSelected.
    if (GameObject* stillSelected = selected_.Get()) {
      BaseEventData data;
      data.selectedObject = selected_;
      ExecuteEvents::Execute(stillSelected, data, EventKind::UpdateSelected);
    }
  }
  for (const Input::WheelStep& step : Input::WheelSteps()) Scroll(step.position, step.delta);
  seen_.clear();
  const auto touches = Input::Touches();
  for (const Touch& touch : touches) {
    // Recorded before the touch is processed, so handlers can already get its data through
    // GetPointerData.
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) seen_.push_back(touch.fingerId);
    ProcessTouch(touch);
  }
  ReleasePointersWithoutTouch();
}

// Uses a temporary event with id -1 that never enters `pointers_`, so scrolling leaves the hover,
// press and drag state of the touches alone.
void EventSystem::Scroll(Vector2 screenPosition, Vector2 scrollDelta) {
  PointerEventData data;
  data.pointerId = -1;
  data.position = screenPosition;
  data.scrollDelta = scrollDelta;
  data.pointerCurrentRaycast = FirstHit(data);
  GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
  ExecuteEvents::ExecuteHierarchy(ExecuteEvents::GetEventHandler(target, EventKind::Scroll), data, EventKind::Scroll);
}

}  // namespace Engine::UI
