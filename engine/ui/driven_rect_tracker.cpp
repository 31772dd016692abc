/*
 * Keeps a flat list of driver, rect and property records and answers queries by scanning it.
 */
#include "engine/ui/driven_rect_tracker.h"

#include "engine/ui/rect_transform.h"

namespace Engine::UI {

void DrivenRectTransformTracker::Add(const Object& driver, RectTransform& rect, DrivenTransformProperties properties) {
  entries_.push_back({Ref<Object>(const_cast<Object*>(&driver)), Ref<RectTransform>(&rect), properties});
}

// Merges records by bit: AnchoredPositionX (2) and SizeDeltaX (128) give 130. An unrecorded rect
// gives None.
DrivenTransformProperties DrivenRectTransformTracker::DrivenOf(const RectTransform& rect) const {
  unsigned bits = 0;
  for (const Entry& e : entries_)
    if (e.rect.Get() == &rect) bits |= static_cast<unsigned>(e.properties);
  return static_cast<DrivenTransformProperties>(bits);
}

}  // namespace Engine::UI
