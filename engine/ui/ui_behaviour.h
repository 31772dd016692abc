#pragma once
// UIBehaviour: base of the UI toolkit's components. It gives them their rect transform and the
// notices the toolkit sends along the hierarchy (a rect changed size, the object was
// re-parented, its children changed, a canvas group above it changed).
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Engine::UI {

class RectTransform;

class UIBehaviour : public Component {
 public:
  // The object's rect transform; the object gets one on first use if it had a plain transform.
  RectTransform& GetRectTransform() const;

  // Active in the hierarchy and enabled (layout groups and scroll rects refine it).
  virtual bool IsActive() const { return IsActiveAndEnabled(); }

  // Notices, called by the toolkit on the object's UI components.
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnCanvasGroupChanged() {}

  // Base Awake gives the object its rect transform; derived classes that override Awake call it.
  void Awake() override;

 protected:
  UIBehaviour() = default;
};

// Makes the object's transform a rect transform (keeping pose and children) and returns it.
// Do this before keeping references to the object's transform.
RectTransform& RequireRectTransform(GameObject& object);

// A new scene object with a rect transform, under the parent when given.
GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);

}  // namespace Engine::UI
