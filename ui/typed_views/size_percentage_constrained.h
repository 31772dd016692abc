#pragma once
// A size given as a percentage of a base size, optionally clamped to a maximum and a minimum.
namespace Velmo::UI::UIUtils {

struct SizePercentageConstrained {
  float _sizePercentage = 0;  // 80 means 80 %
  bool _maxSizeEnabled = false;
  float _maxSize = 0;
  bool _minSizeEnabled = false;
  float _minSize = 0;

  SizePercentageConstrained() = default;
  SizePercentageConstrained(float sizePercentage, bool maxSizeEnabled, float maxSize, bool minSizeEnabled,
                            float minSize)
      : _sizePercentage(sizePercentage),
        _maxSizeEnabled(maxSizeEnabled),
        _maxSize(maxSize),
        _minSizeEnabled(minSizeEnabled),
        _minSize(minSize) {}

  // The percentage of the base, then the maximum, then the minimum (a minimum above the
  // maximum wins). Both limits enabled and equal give that value for any base.
  float GetSize(float baseSize) const;
};

}  // namespace Velmo::UI::UIUtils
