#pragma once
// The arithmetic of the library screen: the carousel's banner size, the banner cells of a grid
// per line, the grid's vertical padding under the sticky views, and the gauge fills of the
// counter and the tag chips (a started gauge always shows a little filled and a little empty).
#include "engine/core/math.h"

namespace Velmo::Sparvo::LibraryMetrics {

constexpr float BannerDefaultWidth = 360;
constexpr float BannerMaxWidthRatio = 0.54f;
constexpr float BannerMinHorizontalMargin = 16;
constexpr float BannerWidthHeightRatio = 1.8f;

// The carousel's item: min(max(0.54 w, 360), w - 32) wide, 1.8 times wider than high.
Engine::Vector2 CarouselItemSize(float carouselWidth);

constexpr float CollectionHorizontalPadding = 12;
constexpr float CollectionPreferredCellSize = 400;
constexpr float CollectionSpaceBetweenCells = 16;
constexpr int CollectionMaxNumberOfCellsPerLine = 3;

// Banner cells of a grid: one per line on a phone (two on a tablet) at least, one more while
// another preferred banner still fits strictly, at most three.
int CollectionCellsPerLine(float viewWidth, int minPerLine);
Engine::Vector2 CollectionCellSize(float viewWidth, int minPerLine);

struct StickyHeights {
  float safeAreaTop = 0;
  float titleContainerMinMargin = 0;
  float header = 0;
  float banner = 0;
  float tagSelector = 48;
  float counter = 0;
  bool tabBarEnabled = true;
  float sectionMenuHeight = 0;
  float safeAreaBottom = 0;
};
constexpr float TagSelectorTopMargin = 10;
constexpr float LibraryCollectionTopPadding = 16;
constexpr float LibraryCollectionBottomPadding = 25;

struct VerticalPadding {
  int top;
  int bottom;
};
// The grid starts under everything stacked above it and ends over the tab bar (or the safe
// area when the tab bar is off).
VerticalPadding LibraryGridPadding(const StickyHeights& h);

constexpr float CounterMinWidth = 4;
// The count the counter's gauge shows: a partly done total fills at least CounterMinWidth and
// leaves as much empty on a gauge w wide. Other counts stand as they are.
float CounterFakeCount(int count, int total, float width);
// The filled fraction of the counter's gauge; an empty total shows an empty gauge.
float CounterFill(int count, int total, float width);

constexpr float GaugeMinWidth = 4;
// A chip's gauge fill for the completed fraction p on a gauge w wide: started and unfinished
// gauges keep GaugeMinWidth filled and empty; other fractions (0, 1, NaN) stand as they are.
float ChipGaugeFill(float fraction, float width);

}  // namespace Velmo::Sparvo::LibraryMetrics
