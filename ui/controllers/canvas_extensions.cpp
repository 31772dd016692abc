/*
 * Places a canvas relative to another canvas or to a named layer by setting its layer and then its
 * order plus an offset; despite the method's name, a negative offset such as -50 puts it
 * underneath.
 */
#include "ui/controllers/canvas_extensions.h"

#include "engine/render/sorting_layers.h"

namespace Velmo::UI {

void CanvasExtensions::DisplayOver(Engine::UI::Canvas& canvas, const Engine::UI::Canvas& parentCanvas, int offset) {
  canvas.SetSortingLayerID(parentCanvas.SortingLayerID());
  canvas.SetSortingOrder(parentCanvas.SortingOrder() + offset);
}

void CanvasExtensions::DisplayOver(Engine::UI::Canvas& canvas, std::string_view layerName, int sortingOrder,
                                   int offset) {
  canvas.SetSortingLayerName(layerName);
  canvas.SetSortingOrder(sortingOrder + offset);
}

int SortingLayerExtensions::GetTopLayer() { return Engine::SortingLayers::TopLayer(); }

}  // namespace Velmo::UI
