#pragma once
// Text views: a themed, localised label sized to its text inside a padded content box
// (TextView), the same as a button (TextButtonView), on a background that hugs the text
// (TextWithBackgroundView). The text is the runtime Text when given, else the TextLocId term
// with its tags expanded; the font size is this device's FontSizeMax, which auto-size may
// shrink. Underlined texts are drawn through the renderer's underline tag; other style flags
// of the template are cleared.
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/device_variable_value.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::Components {

class ParamViewTextBase : public UI::ParamView {
 public:
  std::string CustomizeId;
  std::string TextLocId;
  std::string FontStyle;
  bool EnableTextWrapping = false;
  bool EnableAutoSize = true;
  UI::UIUtils::OptionalDeviceVariableValue<float> FontSizeMax{30, 30, 30, false};
  UI::UIUtils::Alignment Alignment = UI::UIUtils::Alignment::Center;
  Engine::Color Color{0, 0, 0, 1};
  bool Underlined = false;
  bool AdaptHeightToContent = false;

 protected:
  void ReadTextBase(const Engine::AssetReader& r);
};

class DynamicParamTextViewBase : public UI::DynamicParams {
 public:
  std::optional<std::string> Text;  // none: the localised key
  std::optional<Engine::Color> Color;
};

namespace TextViewDetail {
void Init(UI::UIView& view, const ParamViewTextBase& params, const DynamicParamTextViewBase* dynamic,
          const std::string& fallbackId, Engine::UI::Label& text);
void LayOut(UI::UIView& view, const ParamViewTextBase& params, UI::RectFrame& contentContainer,
            UI::RectFrame& textContainer, Engine::UI::Label& text);
}  // namespace TextViewDetail

template <class P, class D, class I>
class TextViewBase : public UI::ViewTDyn<P, D, I> {
  static_assert(std::is_base_of_v<ParamViewTextBase, P>);
  static_assert(std::is_base_of_v<DynamicParamTextViewBase, D>);

 public:
  Engine::Ref<UI::RectFrame> _contentContainer;
  Engine::Ref<UI::RectFrame> _textContainer;
  Engine::Ref<Engine::UI::Label> _text;

  virtual std::string CustomizeIdFallback() const = 0;
  Engine::UI::Label* Text() const { return _text.Get(); }

  void Init() override {
    TextViewDetail::Init(*this, *this->Params(), this->DynamicParams(), CustomizeIdFallback(), *_text);
  }
  // Lays out the text only: no cascade to subviews.
  void SetLayout() override {
    TextViewDetail::LayOut(*this, *this->Params(), *_contentContainer, *_textContainer, *_text);
  }
};

}  // namespace Velmo::Components
