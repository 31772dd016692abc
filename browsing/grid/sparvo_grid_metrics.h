#pragma once
// The arithmetic of the artwork grid: how many square cells fit on a line, their side, and the
// scroll bar's handle and value.
#include "engine/core/math.h"

namespace Velmo::Sparvo::SparvoGridMetrics {

constexpr float PreferredCellSize = 250;
constexpr float SpaceBetweenCells = 8;
constexpr int MinNumberOfCellsPerLine = 2;
constexpr int MaxNumberOfCellsPerLine = 10;

// n starts at the minimum and grows while one more preferred cell (and its spacing) still fits
// strictly inside the width, up to the maximum; the side is what n cells leave after the
// spacings and the paddings, floored. A view 400 wide gives 180, 800 gives 250, 150 gives 55.
int CellsPerLine(float width);
Engine::Vector2 CellSize(float width, float leftPadding, float rightPadding);

struct ScrollBarState {
  float size;   // handle length, 0..1
  float value;  // 0 at the top, 1 at the bottom
};
// Content height, viewport height, content's anchored y, scroll bar's height; the handle never
// gets shorter than minimalHandle units. Content that is empty or no taller than the viewport
// reads value 0 and handle 1 (never a division by zero).
ScrollBarState ScrollBar(float contentHeight, float viewportHeight, float contentY, float barHeight, float minimalHandle);

}  // namespace Velmo::Sparvo::SparvoGridMetrics
