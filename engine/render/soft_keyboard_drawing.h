#pragma once
// The picture of the simulated soft keyboard (Engine::SoftKeyboard): a light panel with four
// rows of keys along the bottom of the screen, drawn over everything while it is visible.
#include "engine/render/draw_list.h"

namespace Engine::Render {

// Fills `list` with the keyboard `heightPx` high on a screen `widthPx` wide.
void DrawSoftKeyboard(DrawList& list, int widthPx, int heightPx);

}  // namespace Engine::Render
