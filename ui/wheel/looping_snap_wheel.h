#pragma once
// LoopingSnapWheel: a horizontal scroll rect whose items loop around. The items stand in a row
// at one pitch (the first item's width plus the item margin); as the content moves, each item is
// placed within half a loop of the wheel's centre, so the row never ends either way. When a drag
// ends, the wheel steers the content at the fixed steps (the collection view's snap steering)
// until the item the fling carries nearest the centre rests on it.
//
// The content is anchored at the wheel's centre; content x = -m * pitch puts item m mod count at
// the centre. Subclasses hook into drags (OnDrag and the other handlers are virtual) and into
// each re-arrangement of the items (OnItemsArranged: the first layout, and every time an item
// moves from one end of the row to the other).
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::UI {

class LoopingSnapWheel : public VelmoScrollRect {
 public:
  LoopingSnapWheel();

  // Adds an item at the end of the row (moved under the content).
  void AddItem(Velmo::UI::RectFrame& item);
  float ItemMargin() const { return itemMargin; }
  void SetItemMargin(float margin) { itemMargin = margin; }
  float ItemPitch() const;
  int ItemCount() const { return static_cast<int>(items.size()); }
  Velmo::UI::RectFrame* ItemAt(int index) const;

  // Places the items around the centre now, and reports the arrangement.
  void LoopItems();

  // The item nearest the centre (-1 without items) and that item.
  int ClosestIndex() const;
  Velmo::UI::RectFrame* ClosestItem() const { return ItemAt(ClosestIndex()); }
  // Brings the item at index to the centre at once, by the shorter way round; stops any
  // movement or snap. An index outside the items wraps.
  void GoToIndex(int index);

  // The item's horizontal distance from the wheel's centre, in the wheel's local space.
  float DistanceFromCenter(const Velmo::UI::RectFrame& item) const;
  // The items nearest the centre first.
  void ItemsNearestFirst(std::vector<Velmo::UI::RectFrame*>& out) const;
  // An alpha that falls from 1 at the centre to edgeAlpha at half the wheel's width (and on
  // beyond it), kept within 0..1.
  static float DistanceAlpha(float distance, float halfWidth, float edgeAlpha);

  bool IsSnapping() const { return snap.has_value(); }
  // Raised with the item's index when a snap comes to rest.
  Engine::Event<int>& OnSnapped() { return onSnapped; }

  void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
  void OnEndDrag(Engine::UI::PointerEventData& eventData) override;
  void LateUpdate() override;
  void FixedUpdate() override;

 protected:
  // After every re-arrangement of the items.
  virtual void OnItemsArranged() {}

 private:
  // Places every item within half a loop of the centre; true when any item moved.
  bool ArrangeItems();
  float ContentX() const;
  // The row position m (any integer) nearest to x = -m * pitch.
  int NearestStep(float contentX) const;
  int Wrap(int step) const;

  std::vector<Engine::Ref<Velmo::UI::RectFrame>> items;
  float itemMargin = 0;
  std::optional<UICollectionView::SnapInfo> snap;
  Engine::Event<int> onSnapped;
};

}  // namespace Velmo::UI
