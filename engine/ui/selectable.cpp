/*
 * Keeps the flags behind a control's look (interactable, pointer inside, pointer down, selected)
 * and turns them into one state and its tint. The event handlers change a flag and then call
 * EvaluateAndTransition, which derives the state afresh and does nothing while the component is
 * inactive. OnEnable and OnDisable apply a state directly instead. Derived controls can restyle
 * the states by overriding DoStateTransition.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Engine::UI {

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Find comes first so that a scene without an event system is left alone. A control that can no
  // longer be used also gives up the selection.
  if (!interactable_ && EventSystem::Find() && EventSystem::Current().CurrentSelectedGameObject() == &GetGameObject())
    EventSystem::Current().SetSelectedGameObject(nullptr);
  EvaluateAndTransition();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = Ref<Graphic>(graphic);
  EvaluateAndTransition();
}

void Selectable::SetTransition(Transition transition) {
  transition_ = transition;
  EvaluateAndTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::Resolve(GetGameObject()).interactable;
}

// The order of the tests is the priority: a selected control that is held down shows Pressed, and
// returns to Selected on release even with the pointer over it.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem& system = EventSystem::Current();
  // Does nothing while the event system is already changing its selection, so a selection callback
  // cannot start a nested change.
  if (system.AlreadySelecting()) return;
  system.SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (IsInteractable() && selectOnPress_) Select();
  // Recorded even when not interactable; the state stays Disabled until the control becomes
  // interactable, and then shows the press if it is still held.
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::OnEnable() { DoStateTransition(CurrentSelectionState(), true); }

void Selectable::OnDisable() {
  // Cleared so that a control enabled again does not start out pressed, highlighted or selected
  // from before.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnCanvasGroupChanged() { EvaluateAndTransition(); }

void Selectable::EvaluateAndTransition() {
  if (!IsActiveAndEnabled()) return;
  DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool /*instant*/) {
  if (transition_ != Transition::ColorTint) return;
  Graphic* graphic = targetGraphic_.Get();
  if (!graphic) return;
  // Also the fallback for a state the switch does not list.
  Color c = colors_.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  graphic->SetTintColor(c * colors_.colorMultiplier);
}

}  // namespace Engine::UI
