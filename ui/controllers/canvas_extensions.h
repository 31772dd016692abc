#pragma once
// Putting canvases above others: on a parent canvas's sorting layer at its order plus an
// offset, or on a named layer at an order plus an offset. Neither changes override sorting.
#include <string_view>

#include "engine/ui/canvas.h"

namespace Velmo::UI {

class CanvasExtensions {
 public:
  static void DisplayOver(Engine::UI::Canvas& canvas, const Engine::UI::Canvas& parentCanvas, int offset);
  static void DisplayOver(Engine::UI::Canvas& canvas, std::string_view layerName, int sortingOrder, int offset);
};

class SortingLayerExtensions {
 public:
  // The id of the topmost sorting layer (the last of the project's list).
  static int GetTopLayer();
};

}  // namespace Velmo::UI
