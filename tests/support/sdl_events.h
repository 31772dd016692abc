#pragma once
// SDL events as the window would send them, for tests that drive a real window.
#include <SDL2/SDL.h>

namespace Testing {

// A left-button mouse event at window point (x, y): a motion with the button held, or a press
// or release of it.
inline SDL_Event LeftMouseEvent(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

}  // namespace Testing
