#pragma once
// The on-screen keyboard of the phone or tablet the game runs on, simulated: focusing a text
// field opens it and ending the edit closes it. While it is visible it covers the lower part
// of the screen (40% of the height in portrait, 55% in landscape), the window's visible
// display frame ends at its top (android.view.View getWindowVisibleDisplayFrame), and the
// renderer draws it over everything. Typing still comes from the desktop keyboard, through the
// window's text input, which the windowed runner starts and stops with it.
//
// Supported by default (every device profile is a phone or a tablet); tests turn it off to
// stand for a device without one. Opening an unsupported keyboard does nothing.
#include "engine/core/application.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Engine {

class SoftKeyboard final : public Service {
 public:
  static SoftKeyboard& Current();

  static bool IsSupported() { return Current().supported_; }
  static void SetSupported(bool supported);
  static bool Visible() { return Current().visible_; }
  static void Open();
  static void Close();

  // The pixels of the screen's height it covers now (0 while hidden).
  static int HeightPixels();
  // The part of the screen the keyboard leaves visible, in pixels with a top-left origin, as
  // Android reports it: left, top, right and bottom edges.
  struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  static Frame VisibleDisplayFrame();

  // Raised with the new visibility.
  Event<bool> VisibilityChanged;

 private:
  bool supported_ = true;
  bool visible_ = false;
};

}  // namespace Engine
