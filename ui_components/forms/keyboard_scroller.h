#pragma once
// KeyboardScroller: on the container of a form's content, it keeps the registered text box
// being edited above the on-screen keyboard. When a box is selected it measures the keyboard
// (the screen's height less the root view's visible display frame) every frame until it is
// visible, then moves its own object up in `speed` seconds (ease-in-out sine, game time) just
// far enough that the target's bottom stands `topMargin` above the keyboard; a keyboard that
// changes height restarts the move from where the container stands. When the edit of the box
// that started the move ends, the container moves back to 0. Only the local y changes.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Velmo::Components {

class VelmoTextBox;

class KeyboardScroller : public Engine::Component {
 public:
  bool isKeyboardOpenedOnce = false;
  Engine::Ref<VelmoTextBox> lastOpener;
  float speed = 0.2f;

  // `target`: what must stay visible (the box's own object when null). Each call adds listeners.
  void AddInputField(VelmoTextBox& input, Engine::GameObject* target = nullptr, float topMargin = 0);
  void CheckComponentPlacement(bool modifyOpenedOnce) {
    if (!isKeyboardOpenedOnce && modifyOpenedOnce) isKeyboardOpenedOnce = true;
  }

  // The keyboard's height in scaled units, through the Android view's visible display frame.
  static int GetKeyboardHeight();

 private:
  Engine::Routine ScrollKeyboardOn(Engine::Ref<VelmoTextBox> input, Engine::Ref<Engine::GameObject> target, float topMargin);
  Engine::Routine ScrollKeyboardOff(Engine::Ref<VelmoTextBox> input);
  float LocalY() const;
  void SetLocalY(float y);
  // The target's bottom edge in scaled units from the screen's bottom.
  static float ScreenBottom(Engine::GameObject& target);
};

// The older variant on the tween library: it moves the container by the box's distance below a
// fixed limit (the screen's middle, taken as 0) rather than by the keyboard's height.
class KeyboardScrolling : public Engine::Component {
 public:
  Engine::Ref<VelmoTextBox> lastOpener;
  float speed = 0.2f;

  void AddInputField(VelmoTextBox& input);
  void ScrollKeyboardOn(VelmoTextBox& input);
  void ScrollKeyboardOff(VelmoTextBox& input);

 private:
  void MoveTo(VelmoTextBox& input, float y, const char* id);
};

}  // namespace Velmo::Components
