#pragma once
// RectTransform: the transform of a UI element, a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (a fraction of its own size),
// the anchored position (of the pivot from the anchors' reference point) and the size delta
// (its size minus the distance between the anchors).
// A scene object gets one with go.ReplaceTransform<Engine::UI::RectTransform>().
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace Engine::UI {

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

}  // namespace Engine::UI
