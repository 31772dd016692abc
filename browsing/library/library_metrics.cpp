/*
 * Pure functions that turn widths, counts and heights into sizes, paddings and gauge fills; they
 * keep no state, and CollectionCellSize and CounterFill build on the cell count and the adjusted
 * count.
 */
#include "browsing/library/library_metrics.h"

#include <algorithm>
#include <cmath>

namespace Velmo::Sparvo::LibraryMetrics {

Engine::Vector2 CarouselItemSize(float carouselWidth) {
  const float width =
      std::min(std::max(BannerMaxWidthRatio * carouselWidth, BannerDefaultWidth), carouselWidth - 2 * BannerMinHorizontalMargin);
  return {width, width / BannerWidthHeightRatio};
}

int CollectionCellsPerLine(float viewWidth, int minPerLine) {
  int n = minPerLine;
  // Starting from one cell, a width of 816 stays at one, anything above gets two, and above 1232
  // three.
  while (n < CollectionMaxNumberOfCellsPerLine &&
         viewWidth > n * CollectionSpaceBetweenCells + (n + 1) * CollectionPreferredCellSize)
    ++n;
  return n;
}

Engine::Vector2 CollectionCellSize(float viewWidth, int minPerLine) {
  const int n = CollectionCellsPerLine(viewWidth, minPerLine);
  // Rounded down so that a full line never exceeds the view: 1000 with two cells gives 480.
  const float width = std::floor(
      (viewWidth - (n - 1) * CollectionSpaceBetweenCells - 2 * CollectionHorizontalPadding) / static_cast<float>(n));
  return {width, width / BannerWidthHeightRatio};
}

VerticalPadding LibraryGridPadding(const StickyHeights& h) {
  const float top = std::max(h.titleContainerMinMargin, h.safeAreaTop) + h.header + h.banner +
                    (h.tagSelector + TagSelectorTopMargin) + h.counter + LibraryCollectionTopPadding;
  const float bottom = (h.tabBarEnabled ? h.sectionMenuHeight : h.safeAreaBottom) + LibraryCollectionBottomPadding;
  return {static_cast<int>(std::floor(top)), static_cast<int>(std::floor(bottom))};
}

float CounterFakeCount(int count, int total, float width) {
  if (count <= 0 || count >= total || width <= 0) return static_cast<float>(count);
  const float t = static_cast<float>(total);
  // Maps the share onto the width between the two end strips: 1 of 100 on a gauge 108 wide fills 5
  // units, a count of about 4.63.
  return ((static_cast<float>(count) / t) * (width - 2 * CounterMinWidth) + CounterMinWidth) / width * t;
}

float CounterFill(int count, int total, float width) {
  if (total <= 0) return 0;
  return CounterFakeCount(count, total, width) / static_cast<float>(total);
}

float ChipGaugeFill(float fraction, float width) {
  // On a gauge 40 wide, 0.1 becomes 0.18 and 0.5 stays 0.5.
  if (fraction > 0 && fraction < 1 && width > 0)
    return GaugeMinWidth / width + fraction * (1 - 2 * GaugeMinWidth / width);
  return fraction;
}

}  // namespace Velmo::Sparvo::LibraryMetrics
