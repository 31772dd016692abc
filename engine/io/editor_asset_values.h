#pragma once
// Small value types that editor-authored assets carry besides numbers, texts, vectors and
// colours: rectangle offsets (paddings and margins), integer ranges and the keys of authored
// curves.
#include <vector>

namespace Engine {

// Offsets from the four edges of a rectangle, in whole units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr int Horizontal() const { return left + right; }
  constexpr int Vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

// The integers start, start + 1, ... start + length - 1.
struct RangeInt {
  int start = 0, length = 0;
  constexpr int End() const { return start + length; }
  constexpr bool operator==(const RangeInt&) const = default;
};

// One key of an authored curve: the value at a time, with the slopes on either side.
struct CurveKey {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  constexpr bool operator==(const CurveKey&) const = default;
};
// The keys of an authored curve, in ascending time; evaluation belongs to the animation code.
using CurveKeys = std::vector<CurveKey>;

}  // namespace Engine
