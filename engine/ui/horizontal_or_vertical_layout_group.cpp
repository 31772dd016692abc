/*
 * Measures and places children in a row or column, one axis at a time. CalcAlongAxis combines the
 * children's sizes into group totals, and SetChildrenAlongAxis reads those totals back to share
 * out the actual size, so the calculation for an axis has to come first. Both passes get child
 * sizes from GetChildSizes and must treat scale and spacing alike, or the placed children would
 * not add up to the measured total. The subclasses choose only the direction.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  if (spacing_ == spacing) return;
  spacing_ = spacing;
  SetDirty();
}

// Takes the flag by reference so that the boolean setters share one rule: layout is dirtied only
// on a real change.
void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                     float& preferred, float& flexible) const {
  // Without control the child keeps its own size, so minimum and preferred are equal and there is
  // nothing to squeeze.
  if (!control_[axis]) {
    min = AxisOf(child.SizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  // Across the group's direction the largest child counts; along it the sum.
  const bool across = isVertical != (axis == 1);
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    if (scale_[axis]) {
      const float s = AxisOf(child->LocalScale(), axis);
      min *= s;
      preferred *= s;
      // Flexible is scaled too, because placement multiplies the child's share by the same scale;
      // the shares then sum to the surplus.
      flexible *= s;
    }
    if (across) {
      // Padding is added per child here, since only one child decides the maximum.
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  if (!across && !rectChildren_.empty()) {
    // The loop added a gap after each child, but n children have n - 1 gaps.
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = AxisOf(GetRectTransform().Size(), axis);
  const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  const bool across = isVertical != (axis == 1);
  const float alignment = GetAlignmentOnAxis(axis);
  const int count = static_cast<int>(rectChildren_.size());

  auto place = [&](RectTransform& child, float pos, float childSize, float scale) {
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize, scale);
    } else {
      // The cell may be larger than a child whose size is not controlled. A 40 wide child in a 100
      // wide cell with alignment 0.5 is moved by 30.
      const float offsetInCell = (childSize - AxisOf(child.SizeDelta(), axis)) * alignment;
      SetChildPositionAlongAxis(child, axis, pos + offsetInCell, scale);
    }
  };

  if (across) {
    const float inner = size - padding;
    for (int k = 0; k < count; ++k) {
      RectTransform& child = *rectChildren_[static_cast<size_t>(reverse_ ? count - 1 - k : k)];
      float min, preferred, flexible;
      GetChildSizes(child, axis, min, preferred, flexible);
      const float scale = scale_[axis] ? AxisOf(child.LocalScale(), axis) : 1.0f;
      // With an inner size of 100, minimum 20 and preferred 60, a rigid child gets 60 and a
      // flexible one 100.
      const float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
      place(child, GetStartOffset(axis, required * scale), required, scale);
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
  float flexibleShare = 0;
  const float surplus = size - TotalPreferred(axis);
  // Surplus goes to flexible children, or else shifts the whole block by the alignment. A size of
  // 300 with preferred 200 and flexible 2 gives a share of 50 per unit.
  if (surplus > 0) {
    if (TotalFlexible(axis) == 0)
      pos = GetStartOffset(axis, TotalPreferred(axis) - padding);
    else if (TotalFlexible(axis) > 0)
      flexibleShare = surplus / TotalFlexible(axis);
  }
  // Between the minimum and the preferred sizes when the group is smaller than preferred.
  float minToPreferred = 0;
  // The test avoids dividing by zero. With minimum 100, preferred 200 and size 150 the factor is
  // 0.5, so each child gets half of its own range.
  if (TotalMin(axis) != TotalPreferred(axis))
    minToPreferred = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
  for (int k = 0; k < count; ++k) {
    RectTransform& child = *rectChildren_[static_cast<size_t>(reverse_ ? count - 1 - k : k)];
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    const float scale = scale_[axis] ? AxisOf(child.LocalScale(), axis) : 1.0f;
    const float childSize = Mathf::LerpUnclamped(min, preferred, minToPreferred) + flexible * flexibleShare;
    place(child, pos, childSize, scale);
    // The cursor advances by the scaled size, while place receives the unscaled size and the scale
    // separately.
    pos += childSize * scale + spacing_;
  }
}

}  // namespace Engine::UI
