#pragma once
// CanvasGroup: fades and gates a UI subtree as a whole.
#include "engine/core/component.h"

namespace Engine::UI {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  // When set, the groups above this one have no effect on its subtree.
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace Engine::UI
