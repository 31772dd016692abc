#pragma once
// LayoutElement: sets a rect's layout sizes by hand (a negative value leaves the size to the
// other elements on the object), or takes the rect out of its parent group's layout. Its
// priority (1) wins over graphics and groups (0).
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool IgnoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { Set(ignoreLayout_, ignore); }
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return minWidth_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  float MinHeight() const override { return minHeight_; }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  float PreferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  float PreferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  float FlexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  float FlexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  int LayoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnTransformParentChanged() override { SetDirty(); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace Engine::UI
