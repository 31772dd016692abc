#pragma once
// TextWithBackgroundView: a text on a background image that hugs it: the background box is the
// text's preferred size plus this device's TextMargin, aligned in the padded content box. The
// image is inset in its box by BackgroundImagePadding (for pictures that are not full-bleed)
// and, three-sliced, keeps its end caps at any height.
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui/layout/ui_layout_horizontal_3slice_ppum.h"
#include "ui_components/controls/text_view_base.h"

namespace Velmo::Components {

class ParamViewTextWithBackground : public ParamViewTextBase {
 public:
  std::shared_ptr<Engine::Sprite> Background;
  float BackgroundPPUM = 3;
  UI::UIUtils::Padding BackgroundImagePadding;
  bool IsBackground3Sliced = false;
  UI::UIUtils::OptionalDeviceVariableValue<UI::UIUtils::Padding> TextMargin;
  void Read(const Engine::AssetReader& r) override;
};

class DynamicParamTextWithBackgroundView : public DynamicParamTextViewBase {};

namespace TextWithBackgroundViewTypes {
class ITextWithBackgroundViewEvents : public virtual UI::IViewTEvents {};
}  // namespace TextWithBackgroundViewTypes

class TextWithBackgroundView
    : public TextViewBase<ParamViewTextWithBackground, DynamicParamTextWithBackgroundView,
                          TextWithBackgroundViewTypes::ITextWithBackgroundViewEvents> {
 public:
  Engine::Ref<UI::RectFrame> _backgroundContainer;
  Engine::Ref<Engine::UI::Image> _background;
  Engine::Ref<UILayoutHorizontal3SlicePPUM> _backgroundAutoPPUM;

  std::string CustomizeIdFallback() const override { return "TextWithBackgroundView"; }
  void Init() override;
  void SetLayout() override;
};

}  // namespace Velmo::Components
