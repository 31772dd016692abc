/*
 * Passes drag events between a nested scroll rect and its parent. The begin event settles who owns
 * the drag, and the later ones read the parent's IsDragging to follow that choice, so no separate
 * flag is kept here. The slave variant forwards without asking.
 */
#include "ui/collection/velmo_nested_scroll_rect.h"

namespace Velmo::UI {

using Engine::UI::PointerEventData;

void VelmoNestedScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  // Both rects stop their inertia on a press, since the owner of the drag is not known yet.
  VelmoScrollRect::OnInitializePotentialDrag(eventData);
  if (VelmoScrollRect* parent = ParentScroll()) parent->OnInitializePotentialDrag(eventData);
}

void VelmoNestedScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (VelmoScrollRect* parent = ParentScroll()) {
    parent->OnBeginDrag(eventData);
    // The parent may have refused the drag, so its state after the call is the answer.
    if (parent->IsDragging()) return;
  }
  VelmoScrollRect::OnBeginDrag(eventData);
}

void VelmoNestedScrollRect::OnDrag(PointerEventData& eventData) {
  if (VelmoScrollRect* parent = ParentScroll(); parent && parent->IsDragging())
    parent->OnDrag(eventData);
  else
    VelmoScrollRect::OnDrag(eventData);
}

void VelmoNestedScrollRect::OnEndDrag(PointerEventData& eventData) {
  // IsDragging is read before the parent's OnEndDrag, which clears it.
  if (VelmoScrollRect* parent = ParentScroll(); parent && parent->IsDragging())
    parent->OnEndDrag(eventData);
  else
    VelmoScrollRect::OnEndDrag(eventData);
}

void SlaveVelmoNestedScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (VelmoScrollRect* parent = ParentScroll()) parent->OnInitializePotentialDrag(eventData);
}

void SlaveVelmoNestedScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (VelmoScrollRect* parent = ParentScroll()) parent->OnBeginDrag(eventData);
}

void SlaveVelmoNestedScrollRect::OnDrag(PointerEventData& eventData) {
  if (VelmoScrollRect* parent = ParentScroll()) parent->OnDrag(eventData);
}

void SlaveVelmoNestedScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (VelmoScrollRect* parent = ParentScroll()) parent->OnEndDrag(eventData);
}

}  // namespace Velmo::UI
