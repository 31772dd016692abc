#pragma once
// The artwork grids' template: a clear touch area that clips its content (the mask), the
// scroll rect, and a thin scroll bar along the right edge whose rounded handle the grid sizes
// and moves. Each grid registers its own template with Build<Grid>.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scrollbar.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::Sparvo::SparvoGridTemplate {

struct Parts {
  Engine::Ref<Engine::UI::RectMask2D> mask;
  Engine::Ref<Engine::UI::Scrollbar> scrollBar;
  Engine::Ref<UI::RectFrame> scrollBarRect;
};

// Everything but the grid component.
Parts BuildParts(Engine::GameObject& root);

template <class Grid>
Grid& Build(Engine::GameObject& root) {
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  const Parts parts = BuildParts(root);
  auto& grid = root.AddComponent<Grid>();
  grid.rectMask = parts.mask;
  grid.scrollBar = parts.scrollBar;
  grid.scrollBarRt = parts.scrollBarRect;
  root.SetActive(active);
  return grid;
}

}  // namespace Velmo::Sparvo::SparvoGridTemplate
