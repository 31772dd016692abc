/*
 * Plain arithmetic for the artwork grid, worked out from the arguments and the shared constants
 * alone.
 */
#include "browsing/grid/sparvo_grid_metrics.h"

#include <algorithm>
#include <cmath>

namespace Velmo::Sparvo::SparvoGridMetrics {

int CellsPerLine(float width) {
  int n = MinNumberOfCellsPerLine;
  // n + 1 cells need n gaps, and an exact fit does not count. Padding is left to CellSize.
  while (n + 1 <= MaxNumberOfCellsPerLine && PreferredCellSize * static_cast<float>(n + 1) + SpaceBetweenCells * static_cast<float>(n) < width)
    ++n;
  return n;
}

Engine::Vector2 CellSize(float width, float leftPadding, float rightPadding) {
  const int n = CellsPerLine(width);
  const float side = std::floor((width - SpaceBetweenCells * static_cast<float>(n - 1) - leftPadding - rightPadding) /
                                static_cast<float>(n));
  return {side, side};
}

ScrollBarState ScrollBar(float contentHeight, float viewportHeight, float contentY, float barHeight, float minimalHandle) {
  // Size 1 makes the grid hide its bar.
  if (contentHeight <= viewportHeight || contentHeight <= 0) return {1, 0};
  const float size = std::max(viewportHeight / contentHeight, barHeight > 0 ? minimalHandle / barHeight : 0.0f);
  // Viewport 500, content 2000, offset 750: size 0.25, value 750 / 1500 = 0.5.
  return {std::min(size, 1.0f), contentY / (contentHeight - viewportHeight)};
}

}  // namespace Velmo::Sparvo::SparvoGridMetrics
