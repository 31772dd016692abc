/*
 * Turns a percentage of a base size into a size within optional limits.
 */
#include "ui/typed_views/size_percentage_constrained.h"

namespace Velmo::UI::UIUtils {

float SizePercentageConstrained::GetSize(float baseSize) const {
  if (_maxSizeEnabled && _minSizeEnabled && _maxSize == _minSize) return _maxSize;
  float v = _sizePercentage * baseSize * 0.01f;
  // Written as a negation so that NaN also becomes the limit.
  if (_maxSizeEnabled && !(v < _maxSize)) v = _maxSize;
  if (_minSizeEnabled && !(v > _minSize)) v = _minSize;
  return v;
}

}  // namespace Velmo::UI::UIUtils
