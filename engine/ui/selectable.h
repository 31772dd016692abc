#pragma once
// Selectable: base of the interactive controls (sliders, input fields, the game's buttons). It
// keeps the interactable flag, follows pointer enter, exit, down and up to a selection state,
// selects its object on a press, and tints its target graphic by that state (through the
// graphic's tint colour, never its own colour). A control is interactable when its flag is
// set and every canvas group above it is interactable.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

class Graphic;

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition transition);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  // Whether a press selects the object in the event system (on by default).
  bool SelectOnPress() const { return selectOnPress_; }
  void SetSelectOnPress(bool select) { selectOnPress_ = select; }

  // The flag and the canvas groups above.
  virtual bool IsInteractable() const;
  SelectionState CurrentSelectionState() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override;

 protected:
  Selectable() = default;
  // Applies the look of a state.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition();

 private:
  Ref<Graphic> targetGraphic_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  bool interactable_ = true;
  bool selectOnPress_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace Engine::UI
