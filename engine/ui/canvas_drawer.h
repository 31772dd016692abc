#pragma once
// CanvasDrawer: draws the enabled canvases into a draw list each frame and submits it to the
// renderer, each canvas through its world-to-screen matrix (see Canvas), so that world-space
// canvases land on screen through their camera and among the sprites by layer and order.
// Canvases without a view are skipped. Engine side of UISystem; allocation-free once the
// list has grown to its largest frame.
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
