#pragma once
// Horizontal and vertical layout groups: children one after the other along the group's axis,
// `Spacing` apart. With child control on an axis a child's size there is set from its layout
// sizes (minimum, preferred, and a share of the surplus by its flexible size); with force
// expand every child counts as at least flexible 1. Along the other axis each child fills the
// inner size, within its minimum and (unless flexible) its preferred size.
#include "engine/ui/layout_group.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool ChildForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool value) { SetFlag(forceExpand_[0], value); }
  bool ChildForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool value) { SetFlag(forceExpand_[1], value); }
  bool ChildControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool value) { SetFlag(control_[0], value); }
  bool ChildControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool value) { SetFlag(control_[1], value); }
  bool ChildScaleWidth() const { return scale_[0]; }
  void SetChildScaleWidth(bool value) { SetFlag(scale_[0], value); }
  bool ChildScaleHeight() const { return scale_[1]; }
  void SetChildScaleHeight(bool value) { SetFlag(scale_[1], value); }
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool value) { SetFlag(reverse_, value); }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void SetFlag(bool& flag, bool value);
  void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool scale_[2] = {false, false};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Engine::UI
