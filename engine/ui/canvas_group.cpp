/*
 * Combines the groups on a path of the object tree in two directions: Resolve climbs from an
 * object to the root, and Descend adds one object's groups to a state brought from above. Setters
 * that change gating notify the UI behaviours below.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

namespace {
// Reaches the group's own object too, and goes on through nested groups without asking whether
// they ignore their parents.
void NotifyBelow(Transform& t) {
  for (const auto& c : t.GetGameObject().Components())
    if (auto* b = dynamic_cast<UIBehaviour*>(c.get())) b->OnCanvasGroupChanged();
  for (size_t i = 0; i < t.Children().size(); ++i) NotifyBelow(*t.Children()[i]);
}
}  // namespace

// Sends no notification, unlike the other setters; the canvas drawer reads the alpha anew on each
// walk.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocksRaycasts_ == blocks) return;
  blocksRaycasts_ = blocks;
  Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignoreParentGroups_ == ignore) return;
  ignoreParentGroups_ = ignore;
  Changed();
}

void CanvasGroup::Changed() {
  if (GetGameObject().ActiveInHierarchy()) NotifyBelow(GetTransform());
}

CanvasGroup::State CanvasGroup::Descend(State above, const GameObject& object) {
  for (const auto& c : object.Components()) {
    auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (!group || !group->Enabled()) continue;
    // The reset comes before this group's own values are applied, so these still count: under an
    // alpha of 0.5, a group of 0.8 gives 0.8, not 0.4.
    if (group->ignoreParentGroups_) above = State{};
    above.alpha *= group->alpha_;
    above.interactable = above.interactable && group->interactable_;
    above.blocksRaycasts = above.blocksRaycasts && group->blocksRaycasts_;
  }
  return above;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
  State state;
  bool closed = false;
  for (const Transform* t = &object.GetTransform(); t && !closed; t = t->Parent()) {
    for (const auto& c : t->GetGameObject().Components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->Enabled() || !t->GetGameObject().ActiveInHierarchy()) continue;
      state.alpha *= group->alpha_;
      state.interactable = state.interactable && group->interactable_;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
      // Only the outer loop tests the flag, so the remaining groups on this object are still
      // counted before the climb ends.
      if (group->ignoreParentGroups_) closed = true;
    }
  }
  return state;
}

}  // namespace Engine::UI
