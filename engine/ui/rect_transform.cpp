/*
 * Keeps a UI rectangle's size and local position in step with its anchors, pivot, size delta and
 * parent. Most setters read the anchored position and old rectangle, change a field and call
 * Apply, which recomputes the size, places the pivot and passes the change on to child rects and
 * then to listeners. The size is cached, while the anchored position is derived from the local
 * position. The last seen pair of positions lets re-parenting and outside moves be told apart from
 * the class's own writes.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

namespace {

// Goes by index and reads the size afresh each time, so a callback may add components during the
// loop.
template <class F>
void ForEachBehaviour(GameObject& object, F&& f) {
  const auto& components = object.Components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* b = dynamic_cast<UIBehaviour*>(components[i].get())) f(*b);
}

template <class F>
void ForEachBehaviourBelow(Transform& t, F& f) {
  ForEachBehaviour(t.GetGameObject(), f);
  for (size_t i = 0; i < t.Children().size(); ++i) ForEachBehaviourBelow(*t.Children()[i], f);
}

// Not clamped, so anchors or pivots outside 0 to 1 extrapolate.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(Parent()); }

Rect RectTransform::ParentRectValue() const {
  if (const RectTransform* parent = ParentRect()) return parent->GetRect();
  return {};
}

// The point between the anchors at the pivot's fraction. A parent from x -100, 200 wide, with
// anchors 0.25 and 0.75 and pivot 0.5, gives -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return {parentRect.x + parentRect.width * LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
          parentRect.y + parentRect.height * LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

// With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 180.
Vector2 RectTransform::ComputeSize(const Rect& parentRect) const {
  return {parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// The first request fills the cache and may climb through the parents to fill theirs. Afterwards
// Apply keeps it current.
void RectTransform::EnsureSize() const {
  if (sizeKnown_) return;
  size_ = ComputeSize(ParentRectValue());
  sizeKnown_ = true;
}

Rect RectTransform::GetRect() const {
  EnsureSize();
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

Vector2 RectTransform::AnchoredPosition() const {
  return LocalPosition().XY() - AnchorReference(ParentRectValue());
}

Vector3 RectTransform::AnchoredPosition3D() const {
  const Vector2 a = AnchoredPosition();
  return {a.x, a.y, LocalPosition().z};
}

void RectTransform::Remember() {
  lastLocal_ = LocalPosition();
  lastAnchored_ = AnchoredPosition();
  lastKnown_ = true;
}

// Callers pass the parent's current rectangle, since Remember derives the anchored position from
// that one.
void RectTransform::PlaceAt(Vector2 anchored, const Rect& parentRect) {
  const Vector2 target = AnchorReference(parentRect) + anchored;
  const Vector3 local = LocalPosition();
  if (local.x != target.x || local.y != target.y) {
    // Remembered first, so the change notice below finds nothing new to derive.
    lastLocal_ = {target.x, target.y, local.z};
    lastAnchored_ = anchored;
    lastKnown_ = true;
    SetLocalPosition({target.x, target.y, local.z});
  } else {
    Remember();
  }
}

// `oldRect` has to be read before the field changes. The new size is stored before the notice
// because children read it as their parent's rectangle.
void RectTransform::Apply(Vector2 anchored, Rect oldRect) {
  const Rect parentRect = ParentRectValue();
  size_ = ComputeSize(parentRect);
  sizeKnown_ = true;
  PlaceAt(anchored, parentRect);
  SetHasChanged(true);
  NotifyRectChanged(oldRect);
}

// A pivot change from 0 to 0.5 on a width of 100 moves x from 0 to -50: the children are placed
// again, but size listeners hear nothing. Children go first, so listeners find them already
// fitted.
void RectTransform::NotifyRectChanged(const Rect& oldRect) {
  const Rect now = GetRect();
  if (now == oldRect) return;
  const auto& children = Children();
  for (size_t i = 0; i < children.size(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(children[i])) child->OnParentRectChanged(oldRect);
  if (now.width == oldRect.width && now.height == oldRect.height) return;
  ForEachBehaviour(GetGameObject(), [](UIBehaviour& b) { b.OnRectTransformDimensionsChange(); });
  DimensionsChanged.Invoke();
}

// The parent already has its new size here, so an unknown size and the anchored position must come
// from the old rectangle. Anchored to the right edge, with that edge moving from 100 to 150, a
// child at 90 keeps its anchored -10 and lands at 140.
void RectTransform::OnParentRectChanged(const Rect& oldParentRect) {
  if (!sizeKnown_) {
    size_ = ComputeSize(oldParentRect);
    sizeKnown_ = true;
  }
  const Rect oldRect = GetRect();
  const Vector2 anchored = LocalPosition().XY() - AnchorReference(oldParentRect);
  Apply(anchored, oldRect);
}

void RectTransform::OnTransformChanged() {
  // The local position was set from outside (a tween, a world position): the anchored
  // position follows it.
  if (!lastKnown_ || LocalPosition() != lastLocal_) Remember();
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  // Tells OnParentChanged which placement to keep; -1 afterwards means no such hint.
  parentMode_ = worldPositionStays ? 1 : 0;
  Transform::SetParent(parent, worldPositionStays);
  parentMode_ = -1;
}

void RectTransform::OnParentChanged() {
  auto childrenChanged = [](UIBehaviour& b) { b.OnTransformChildrenChanged(); };
  Transform* parent = Parent();
  Transform* old = lastParent_.Get();
  if (parent && parent == old) {  // only the sibling order changed
    ForEachBehaviour(parent->GetGameObject(), childrenChanged);
    return;
  }
  if (old) ForEachBehaviour(old->GetGameObject(), childrenChanged);
  lastParent_ = parent;
  if (parent) ForEachBehaviour(parent->GetGameObject(), childrenChanged);

  // A size cached under the former parent is still in place here, so Apply can see whether the new
  // parent changes it.
  const Rect oldRect = GetRect();
  // Without a hint, an unchanged local position means the local placement was kept, so the
  // remembered anchored position applies. Otherwise it is derived again against the new parent.
  const bool keepAnchored = parentMode_ == 0 || (parentMode_ == -1 && lastKnown_ && LocalPosition() == lastLocal_);
  const Vector2 anchored = keepAnchored ? lastAnchored_ : AnchoredPosition();
  Apply(anchored, oldRect);

  auto parentChanged = [](UIBehaviour& b) { b.OnTransformParentChanged(); };
  ForEachBehaviourBelow(*this, parentChanged);
}

// Until now the children had no rect transform as parent and used an empty parent rectangle, so
// that is passed as their old one.
void RectTransform::AdoptChildren() {
  lastParent_ = Parent();
  sizeKnown_ = false;
  Remember();
  const auto& children = Children();
  for (size_t i = 0; i < children.size(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(children[i])) child->OnParentRectChanged(Rect{});
}

// The anchored position depends on the anchors and pivot, so this and the setters like it read it
// before the change and put it back through Apply.
void RectTransform::SetAnchorMin(Vector2 anchor) {
  const Vector2 anchored = AnchoredPosition();
  const Rect old = GetRect();
  anchorMin_ = anchor;
  Apply(anchored, old);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  const Vector2 anchored = AnchoredPosition();
  const Rect old = GetRect();
  anchorMax_ = anchor;
  Apply(anchored, old);
}

void RectTransform::SetPivot(Vector2 pivot) {
  const Vector2 anchored = AnchoredPosition();
  const Rect old = GetRect();
  pivot_ = pivot;
  Apply(anchored, old);
}

void RectTransform::SetPivotKeepingPosition(Vector2 pivot) {
  const Rect old = GetRect();
  // Moving the pivot from 0 to 1 on a width of 100 shifts it by 100, while the rectangle's local x
  // goes from 0 to -100, so the left edge stays put. Scale and rotation carry the shift into the
  // parent's space.
  const Vector2 shift{(pivot.x - pivot_.x) * old.width, (pivot.y - pivot_.y) * old.height};
  const Vector3 moved = LocalPosition() + LocalRotation() * Vector3::Scale(LocalScale(), Vector3(shift));
  pivot_ = pivot;
  SetLocalPosition(moved);
  // Needed even if the position did not move: with separate anchors the reference point depends on
  // the pivot.
  Remember();
  SetHasChanged(true);
  NotifyRectChanged(old);
}

// The size does not depend on position, so neither it nor the children need updating.
void RectTransform::SetAnchoredPosition(Vector2 position) {
  PlaceAt(position, ParentRectValue());
  SetHasChanged(true);
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
  const Vector3 local = LocalPosition();
  if (local.z != position.z) SetLocalPosition({local.x, local.y, position.z});
  SetAnchoredPosition(position.XY());
}

void RectTransform::SetSizeDelta(Vector2 size) {
  const Vector2 anchored = AnchoredPosition();
  const Rect old = GetRect();
  sizeDelta_ = size;
  Apply(anchored, old);
}

// With anchored position 10, size delta 100 and pivot 0.5 the offsets are -40 and 60.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

// Keeps the upper-right corner fixed. From offsets -40 and 60, setting -20 gives change 20, size
// delta 80 and anchored position 20, so the other offset is still 60.
void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 anchored = AnchoredPosition();
  const Rect old = GetRect();
  const Vector2 change = offset - (anchored - Vector2::Scale(sizeDelta_, pivot_));
  sizeDelta_ -= change;
  Apply(anchored + Vector2::Scale(change, Vector2::One() - pivot_), old);
}

// The mirror case keeps the lower-left corner: raising 60 to 100 gives size delta 140 and anchored
// position 30, with the lower offset still -40.
void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 anchored = AnchoredPosition();
  const Rect old = GetRect();
  const Vector2 change = offset - (anchored + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_));
  sizeDelta_ += change;
  Apply(anchored + Vector2::Scale(change, pivot_), old);
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
  const Rect r = GetRect();
  corners[0] = {r.XMin(), r.YMin(), 0};
  corners[1] = {r.XMin(), r.YMax(), 0};
  corners[2] = {r.XMax(), r.YMax(), 0};
  corners[3] = {r.XMax(), r.YMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  GetLocalCorners(corners);
  const Matrix4x4& m = LocalToWorldMatrix();
  for (Vector3& c : corners) c = m.MultiplyPoint(c);
}

Rect RectTransform::WorldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
  for (const Vector3& p : c) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  return Rect::MinMax(xmin, ymin, xmax, ymax);
}

// In a parent 200 wide with anchors 0 and 1, a size of 150 needs a delta of -50. The other axis
// keeps its delta.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect parent = ParentRectValue();
  Vector2 delta = sizeDelta_;
  if (i == 0)
    delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else
    delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Vector2 anchored = AnchoredPosition();
  const Rect old = GetRect();
  float& a = vertical ? anchored.y : anchored.x;
  const float p = vertical ? pivot_.y : pivot_.x;
  (vertical ? anchorMin_.y : anchorMin_.x) = anchor;
  (vertical ? anchorMax_.y : anchorMax_.x) = anchor;
  (vertical ? sizeDelta_.y : sizeDelta_.x) = size;
  // From the right edge with inset 10, size 100 and pivot 0.5 the pivot lies at -60, which puts
  // the right side at -10. The other axis is untouched.
  a = end ? -inset - size * (1 - p) : inset + size * p;
  Apply(anchored, old);
}

}  // namespace Engine::UI
