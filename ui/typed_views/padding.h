#pragma once
// Four-sided sizes (TBLR) and the padding of a rectangle inside another (Padding). Nothing is
// clamped: a padding wider than the outer size gives a negative inner size.
#include "engine/core/math.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI::UIUtils {

class TBLR {
 public:
  TBLR() = default;
  TBLR(float top, float bottom, float left, float right) : _top(top), _bottom(bottom), _left(left), _right(right) {}
  virtual ~TBLR() = default;

  float Top() const { return _top; }
  float Bottom() const { return _bottom; }
  float Left() const { return _left; }
  float Right() const { return _right; }
  float Horizontal() const { return Right() + Left(); }
  float Vertical() const { return Top() + Bottom(); }

  float _top = 0;
  float _bottom = 0;
  float _left = 0;
  float _right = 0;
};

class Padding : public TBLR {
 public:
  using TBLR::TBLR;

  virtual float GetPaddedWidth(float outerWidth) const;
  virtual float GetPaddedHeight(float outerHeight) const;
  virtual Engine::Vector2 GetPaddedSize(float outerWidth, float outerHeight) const;
  // The target gets the padded size of the reference's current size (with its own anchors).
  virtual void ApplyPaddingToSize(const RectFrame& rectReference, RectFrame& rectTarget) const;
  // Offsets the local position by the padding's imbalance, keeping z; for a frame anchored at
  // its parent's centre this is its anchored position.
  virtual void ApplyPaddingToAnchoredPosition(RectFrame& rectFrame) const;

  Engine::Vector2 GetPaddedSize(Engine::Vector2 outerSize) const { return GetPaddedSize(outerSize.x, outerSize.y); }
};

}  // namespace Velmo::UI::UIUtils
