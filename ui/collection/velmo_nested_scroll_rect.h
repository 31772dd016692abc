#pragma once
// Scroll rects for a list inside a cell of another list.
//
// VelmoNestedScrollRect offers every drag to its parent first: when the parent starts dragging
// (its direction filter accepted the drag), the whole drag goes to the parent; otherwise it
// scrolls itself. SlaveVelmoNestedScrollRect hands every drag to its parent and never scrolls
// itself. Scroll-wheel steps are their own in both. Without a parent both behave as a plain
// scroll rect, except that the slave then ignores drags altogether.
#include "engine/core/object.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::UI {

class VelmoNestedScrollRect : public VelmoScrollRect {
 public:
  VelmoScrollRect* ParentScroll() const { return parentScroll.Get(); }
  void SetParentScroll(VelmoScrollRect* parent) { parentScroll = parent; }

  void OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
  void OnDrag(Engine::UI::PointerEventData& eventData) override;
  void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

 private:
  Engine::Ref<VelmoScrollRect> parentScroll;
};

class SlaveVelmoNestedScrollRect : public VelmoNestedScrollRect {
 public:
  void OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
  void OnDrag(Engine::UI::PointerEventData& eventData) override;
  void OnEndDrag(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace Velmo::UI
