#pragma once
// CanvasGroup: fades and gates a UI subtree as a whole. The groups on an object and its
// ancestors combine: alphas multiply, and the subtree is interactable (or blocks raycasts)
// only when every group says so. A group that ignores parent groups ends the walk upwards.
// Only enabled groups on active objects count. Groups carry through nested canvases.
#include "engine/core/component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks);
  // When set, the groups above this one have no effect on its subtree.
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  // The combined state of the groups on an object and above it.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Resolve(const GameObject& object);
  // The state below `object`, given the state above it (used when walking a tree down).
  static State Descend(State above, const GameObject& object);

  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

 private:
  void Changed();
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace Engine::UI
