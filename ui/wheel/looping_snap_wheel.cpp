/*
 * Keeps a row of items endless by shifting items whole loops as the content scrolls, and brings
 * the content to rest with an item in the centre. Positions are row steps that run on without
 * bound, negative ones included, and are wrapped where an item index is needed. Ending a drag
 * stores a snap target, FixedUpdate steers the velocity towards it, and LateUpdate places the
 * items again after the base has run. A new drag or GoToIndex drops the pending snap.
 */
#include "ui/wheel/looping_snap_wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace Velmo::UI {

using Engine::Vector2;
using Engine::Vector3;

LoopingSnapWheel::LoopingSnapWheel() {
  SetHorizontal(true);
  SetVertical(false);
  // The content's x has no end as the row loops, so its movement must not be bounded.
  SetMovementType(MovementType::Unrestricted);
}

void LoopingSnapWheel::AddItem(Velmo::UI::RectFrame& item) {
  // The first item creates the content, a zero-sized rect at the wheel's centre. The new item gets
  // its place in the row at the next ArrangeItems.
  if (!content()) {
    Engine::GameObject& go = Engine::UI::CreateUIObject("Content", &GetTransform());
    Velmo::UI::RectFrame& rect = Engine::UI::RequireRectTransform(go);
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({});
    rect.SetAnchoredPosition({});
    SetContent(&rect);
  }
  item.SetParent(&content()->GetTransform(), false);
  item.SetAnchorMin({0.5f, 0.5f});
  item.SetAnchorMax({0.5f, 0.5f});
  item.SetPivot({0.5f, 0.5f});
  items.emplace_back(&item);
}

float LoopingSnapWheel::ItemPitch() const {
  if (items.empty() || !items.front()) return 0;
  return items.front()->Size().x + itemMargin;
}

Velmo::UI::RectFrame* LoopingSnapWheel::ItemAt(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  return items[static_cast<size_t>(index)].Get();
}

float LoopingSnapWheel::ContentX() const { return content() ? content()->AnchoredPosition().x : 0; }

int LoopingSnapWheel::NearestStep(float contentX) const {
  const float pitch = ItemPitch();
  return pitch > 0 ? static_cast<int>(std::lround(-contentX / pitch)) : 0;
}

int LoopingSnapWheel::Wrap(int step) const {
  const int n = ItemCount();
  // A C++ remainder keeps the sign of step, hence the added n: with 5 items, step -1 gives 4.
  return n > 0 ? ((step % n) + n) % n : -1;
}

int LoopingSnapWheel::ClosestIndex() const { return Wrap(NearestStep(ContentX())); }

bool LoopingSnapWheel::ArrangeItems() {
  const float pitch = ItemPitch();
  if (pitch <= 0 || !content()) return false;
  const float loop = pitch * static_cast<float>(ItemCount());
  const float centre = -ContentX();  // the content-local x under the wheel's centre
  bool moved = false;
  for (int i = 0; i < ItemCount(); ++i) {
    Velmo::UI::RectFrame* item = ItemAt(i);
    if (!item) continue;
    const float home = static_cast<float>(i) * pitch;
    // Picks the copy of the item nearest the centre. With 5 items at pitch 100 and centre 260,
    // item 0 moves to 500 while item 4 stays at 400.
    const float x = home + loop * std::round((centre - home) / loop);
    if (item->AnchoredPosition() != Vector2(x, 0)) {
      item->SetAnchoredPosition({x, 0});
      moved = true;
    }
  }
  return moved;
}

void LoopingSnapWheel::LoopItems() {
  ArrangeItems();
  OnItemsArranged();
}

void LoopingSnapWheel::GoToIndex(int index) {
  if (ItemCount() == 0 || !content()) return;
  const int n = ItemCount();
  const int current = NearestStep(ContentX());
  int steps = Wrap(Wrap(index) - Wrap(current));
  // With 5 items, going from 0 to 4 is 4 steps forward, more than 2, so it becomes 1 step back.
  if (steps > n / 2) steps -= n;
  snap.reset();
  StopMovement();
  Vector2 p = content()->AnchoredPosition();
  p.x = -static_cast<float>(current + steps) * ItemPitch();
  SetContentAnchoredPosition(p);
  if (ArrangeItems()) OnItemsArranged();
}

float LoopingSnapWheel::DistanceFromCenter(const Velmo::UI::RectFrame& item) const {
  const Velmo::UI::RectFrame& self = static_cast<const Velmo::UI::RectFrame&>(GetTransform());
  const Vector3 local = self.InverseTransformPoint(item.Position());
  return std::fabs(local.x - self.GetRect().Center().x);
}

void LoopingSnapWheel::ItemsNearestFirst(std::vector<Velmo::UI::RectFrame*>& out) const {
  out.clear();
  for (const auto& item : items)
    if (item) out.push_back(item.Get());
  std::sort(out.begin(), out.end(), [this](const Velmo::UI::RectFrame* a, const Velmo::UI::RectFrame* b) {
    return DistanceFromCenter(*a) < DistanceFromCenter(*b);
  });
}

float LoopingSnapWheel::DistanceAlpha(float distance, float halfWidth, float edgeAlpha) {
  if (halfWidth <= 0) return 1;
  // With edgeAlpha 0.4 and halfWidth 200, a distance of 100 gives 0.7 and 300 gives 0.1; from
  // there the clamp stops it at 0.
  const float alpha = edgeAlpha + (1 - edgeAlpha) * (1 - std::fabs(distance) / halfWidth);
  return std::clamp(alpha, 0.0f, 1.0f);
}

void LoopingSnapWheel::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
  snap.reset();
  VelmoScrollRect::OnBeginDrag(eventData);
}

void LoopingSnapWheel::OnEndDrag(Engine::UI::PointerEventData& eventData) {
  VelmoScrollRect::OnEndDrag(eventData);
  if (IsDragging() || ItemCount() == 0 || !content()) return;
  const float projected = ContentX() + UICollectionView::FlingTravel(velocity().x);
  const int step = NearestStep(projected);
  const float target = -static_cast<float>(step) * ItemPitch();
  // The target keeps the unwrapped step so that the content doesn't run back through the row: at
  // pitch 100 with 5 items, a projected x of 130 is step -1, target x 100, item 4.
  snap.emplace(IndexPath(0, Wrap(step)), Vector3(target, content()->AnchoredPosition().y, 0), *this, 0);
}

void LoopingSnapWheel::FixedUpdate() {
  if (!snap || !content()) return;
  const float remaining = snap->targetAnchoredPosition.x - ContentX();
  const std::optional<float> speed = UICollectionView::SteerSnap(*snap, velocity().x, remaining);
  if (speed) {
    SetVelocity({*speed, velocity().y});
    return;
  }
  // Copied first, because the reset below destroys the snap. The event comes last, so its handlers
  // find the wheel at rest and the items arranged.
  const int index = snap->targetIndex.Item;
  SetContentAnchoredPosition({snap->targetAnchoredPosition.x, content()->AnchoredPosition().y});
  StopMovement();
  snap.reset();
  if (ArrangeItems()) OnItemsArranged();
  onSnapped.Invoke(index);
}

void LoopingSnapWheel::LateUpdate() {
  VelmoScrollRect::LateUpdate();
  if (ArrangeItems()) OnItemsArranged();
}

}  // namespace Velmo::UI
