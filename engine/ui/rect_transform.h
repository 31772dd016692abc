#pragma once
// RectTransform: the transform of a UI element, a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (a fraction of its own size),
// the anchored position (of the pivot from the anchors' reference point) and the size delta
// (its size minus the distance between the anchors).
// A scene object gets one with Engine::UI::RequireRectTransform(go) (or
// go.ReplaceTransform<Engine::UI::RectTransform>()); Engine::UI::CreateUIObject makes one.
//
// The local position stays the truth of the transform: the anchored position is read from it,
// so moving the element through its world or local position (tweens do) moves its anchored
// position too. Changing the parent's rectangle keeps every child's anchored position and size
// delta, as changing the element's own anchors or pivot does.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 Pivot() const { return pivot_; }
  // The rectangle moves with its pivot: the anchored position is kept.
  void SetPivot(Vector2 pivot);
  // The rectangle stays where it is: the anchored position follows the pivot.
  void SetPivotKeepingPosition(Vector2 pivot);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 position);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  // The lower-left corner relative to the lower-left anchor, and the upper-right corner
  // relative to the upper-right anchor.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 offset);

  // The rectangle in its own local space (the pivot is the origin).
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 (&corners)[4]) const;
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  // The axis-aligned world rectangle around the world corners (x and y).
  Rect WorldRect() const;

  // Sets the size along an axis with the current anchors (the size delta absorbs it).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one edge of its parent, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Re-parents like Transform::SetParent. Keeping the local placement keeps the anchored
  // position (the element keeps its place relative to the new parent's rectangle); keeping the
  // world position re-derives it. Called through a plain Transform, the toolkit tells the two
  // apart by whether the local position changed.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // The parent as a rect transform; null without one.
  RectTransform* ParentRect() const;
  // The parent's rectangle (empty at the origin when the parent is no rect transform).
  Rect ParentRectValue() const;

  // Raised when the rectangle's size changes (after the change); the object's UI components
  // hear OnRectTransformDimensionsChange first.
  Event<> DimensionsChanged;

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;

 private:
  Vector2 AnchorReference(const Rect& parentRect) const;
  Vector2 ComputeSize(const Rect& parentRect) const;
  void EnsureSize() const;
  // Re-derives the size from the parent and places the pivot at `anchored`; then tells the
  // children and listeners what changed against `oldRect`.
  void Apply(Vector2 anchored, Rect oldRect);
  void OnParentRectChanged(const Rect& oldParentRect);
  void NotifyRectChanged(const Rect& oldRect);
  void PlaceAt(Vector2 anchored, const Rect& parentRect);
  void Remember();
  // After the object's plain transform was replaced by this one.
  void AdoptChildren();
  friend RectTransform& RequireRectTransform(GameObject& object);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 size_;
  mutable bool sizeKnown_ = false;
  Ref<Transform> lastParent_;  // the parent at the last notice, to tell it a child left
  // The local and anchored positions as last seen, to keep the anchored one on re-parenting.
  Vector3 lastLocal_;
  Vector2 lastAnchored_;
  bool lastKnown_ = false;
  int parentMode_ = -1;  // during SetParent: 1 keeps the world position, 0 the local placement
};

}  // namespace Engine::UI
