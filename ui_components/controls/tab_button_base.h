#pragma once
// TabButtonBase: one text tab of a tab selector. Selected, it shows its background (an oblong
// in the tab's colours) and uses its "on" text colour and font style; otherwise its "off" ones.
// The text fills the middle TextHeightRatio of the tab's height and its width less the padding
// on both sides (tab height x TextHorizontalPaddingRatio each).
#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::Components {

class ParamViewTabButtonBase : public UI::ParamView {
 public:
  std::string ButtonId;
  std::string CustomizeId;
  std::string ClickSoundId = "Tick";
  std::string TextLocKey;
  std::string TextFontStyleOn;
  std::string TextFontStyleOff;
  float TextHeightRatio = 0.69f;
  float TextHorizontalPaddingRatio = 0.5f;
  Engine::Color ButtonColorTop{0, 0, 0, 0};
  Engine::Color ButtonColorBottom{0, 0, 0, 0};
  Engine::Color ButtonOnTextColor{0, 0, 0, 0};
  Engine::Color ButtonOffTextColor{0, 0, 0, 0};

 protected:
  void ReadTabButtonBase(const Engine::AssetReader& r);
};

class ITabButtonBaseEvents : public virtual UI::IViewTEvents {};

// The parts of a tab that its operations work on, and the operations shared by every tab type.
class TabButtonParts {
 public:
  Engine::Ref<UI::BetterButton> _button;
  Engine::Ref<Engine::UI::Image> _background;
  Engine::Ref<UI::Oblong> _oblong;
  Engine::Ref<Engine::UI::Label> _text;

  bool IsSelected() const { return _isSelected; }
  void SetButtonSelected(bool selected);
  // The text's preferred width, at most 10000.
  float GetPreferredTextWidth() const;
  // Both sides: tab height x TextHorizontalPaddingRatio x 2.
  float GetTextHorizontalPadding() const;
  void PlayClickSound() const;
  void SetTextHeightAnchors();

 protected:
  virtual ~TabButtonParts() = default;
  virtual const ParamViewTabButtonBase& TabParams() const = 0;
  virtual const UI::UIView& TabView() const = 0;
  void InitTab(const std::string& fallbackId);
  void LayOutTab();

  Engine::Color _buttonOnTextColor, _buttonOffTextColor;
  std::string _textFontStyleOn, _textFontStyleOff;
  bool _isSelected = false;
};

template <class P, class I>
class TabButtonBase : public UI::ViewT<P, I>, public TabButtonParts {
  static_assert(std::is_base_of_v<ParamViewTabButtonBase, P>);

 public:
  virtual std::string CustomizeIdFallback() const = 0;
  virtual void OnClick() = 0;

  void Init() override {
    UI::UIView::Init();
    Engine::Ref<TabButtonBase> self(this);
    _button->OnClick += [self] {
      if (self) self->OnClick();
    };
    InitTab(CustomizeIdFallback());
  }
  void SetLayout() override {
    LayOutTab();
    UI::UIView::SetLayout();
  }
  const std::string& ButtonId() const { return this->Params()->ButtonId; }

 protected:
  const ParamViewTabButtonBase& TabParams() const override { return *this->Params(); }
  const UI::UIView& TabView() const override { return *this; }
};

}  // namespace Velmo::Components
