#pragma once
// LayoutGroup: base of the components that lay out their children (the child rect transforms
// that are active and do not ignore layout, in sibling order) inside their own rectangle
// minus a padding, aligned by `ChildAlignment`. A group marks its layout for rebuild when it
// is enabled or disabled, when a property or its size changes and when its children change.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

class RectTransform;

// Padding in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(RectOffset padding);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  // ILayoutElement: the sizes computed by the last CalculateLayoutInput pass.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float MinWidth() const override { return totalMin_.x; }
  float PreferredWidth() const override { return totalPreferred_.x; }
  float FlexibleWidth() const override { return totalFlexible_.x; }
  float MinHeight() const override { return totalMin_.y; }
  float PreferredHeight() const override { return totalPreferred_.y; }
  float FlexibleHeight() const override { return totalFlexible_.y; }
  int LayoutPriority() const override { return 0; }

  // The children laid out by the last pass.
  const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override { SetDirty(); }

 protected:
  LayoutGroup() = default;
  float TotalMin(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
  float TotalPreferred(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
  float TotalFlexible(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // The offset of the content along an axis, from the padding and the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1: where the alignment puts content along the axis.
  float GetAlignmentOnAxis(int axis) const;
  // Places a child along an axis from the top-left corner, with or without setting its size.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor = 1);
  void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1);
  // Marks the layout for rebuild (or the next update's when it is being rebuilt now).
  void SetDirty();
  bool IsRootLayoutGroup() const;

  std::vector<RectTransform*> rectChildren_;

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

}  // namespace Engine::UI
