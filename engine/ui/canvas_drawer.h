#pragma once
// CanvasDrawer: draws the enabled canvases into a draw list each frame and submits it to the
// renderer. Engine side of UISystem.
#include <vector>

#include "engine/render/draw_list.h"

namespace Engine::UI {

class Canvas;

class CanvasDrawer {
 public:
  void Draw(const std::vector<Canvas*>& canvases);

 private:
  Render::DrawList list_;
  std::vector<Canvas*> order_;
};

}  // namespace Engine::UI
