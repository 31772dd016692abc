#pragma once
// DrivenRectTransformTracker: records which properties of which rects a layout component
// drives (sets every layout pass), so they can be told apart from hand-set ones. The toolkit
// keeps the record only; it does not lock the properties.
#include <vector>

#include "engine/core/object.h"

namespace Engine::UI {

class RectTransform;

enum class DrivenTransformProperties : unsigned {
  None = 0,
  AnchoredPositionX = 1 << 1,
  AnchoredPositionY = 1 << 2,
  AnchorMinX = 1 << 3,
  AnchorMinY = 1 << 4,
  AnchorMaxX = 1 << 5,
  AnchorMaxY = 1 << 6,
  SizeDeltaX = 1 << 7,
  SizeDeltaY = 1 << 8,
  PivotX = 1 << 9,
  PivotY = 1 << 10,
};

constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
  return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class DrivenRectTransformTracker {
 public:
  struct Entry {
    Ref<Object> driver;
    Ref<RectTransform> rect;
    DrivenTransformProperties properties;
  };
  void Add(const Object& driver, RectTransform& rect, DrivenTransformProperties properties);
  void Clear() { entries_.clear(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The properties recorded for a rect (all drivers).
  DrivenTransformProperties DrivenOf(const RectTransform& rect) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace Engine::UI
