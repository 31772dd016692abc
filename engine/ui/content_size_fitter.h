#pragma once
// ContentSizeFitter: sizes its own rect to the minimum or preferred size of its layout
// elements (a layout group, a label) along the axes it fits.
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine::UI {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { HandleAxis(0); }
  void SetLayoutVertical() override { HandleAxis(1); }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 private:
  void HandleAxis(int axis);
  void SetDirty();
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine::UI
