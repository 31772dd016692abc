#pragma once
// Ad-banner backgrounds: the coloured strip with a shadow that sits at the bottom of a screen
// behind the advertising banner, so that the banner never covers content. Its height is the
// bottom safe-area inset, the banner's height (asked of the events handler at every layout)
// and this device's margin above the banner. The closable strip adds a small close button at
// its left that reports a tap to the handler. Width and anchoring come from the template.
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "ui/typed_views/device_variable_value.h"
#include "ui/typed_views/view_t.h"
#include "ui_components/controls/icon_button.h"

namespace Velmo::Components {

class ParamViewAdBannerBackgroundBase : public UI::ParamView {
 public:
  std::string CustomizeId;
  Engine::Color BackgroundColor{0, 0, 0, 1};
  Engine::Color BackgroundShadowColor{0, 0, 0, 1};
  UI::UIUtils::OptionalDeviceVariableValue<float> AdTopMargin;

 protected:
  void ReadAdBannerBackgroundBase(const Engine::AssetReader& r);
};

class IAdBannerBackgroundBaseViewEvents : public virtual UI::IViewTEvents {
 public:
  // In scaled units.
  virtual float GetAdBannerHeight() = 0;
};

namespace AdBannerDetail {
void Init(UI::UIView& view, const ParamViewAdBannerBackgroundBase& params, const std::string& fallbackId,
          Engine::UI::Image& background, Engine::UI::Image& shadow);
void LayOut(UI::UIView& view, const ParamViewAdBannerBackgroundBase& params, IAdBannerBackgroundBaseViewEvents* handler);
}  // namespace AdBannerDetail

template <class P, class I>
class AdBannerBackgroundBaseView : public UI::ViewT<P, I> {
  static_assert(std::is_base_of_v<ParamViewAdBannerBackgroundBase, P>);
  static_assert(std::is_base_of_v<IAdBannerBackgroundBaseViewEvents, I>);

 public:
  Engine::Ref<Engine::UI::Image> _background;
  Engine::Ref<Engine::UI::Image> _backgroundShadow;

  virtual std::string CustomizeIdFallback() const = 0;
  void Init() override {
    AdBannerDetail::Init(*this, *this->Params(), CustomizeIdFallback(), *_background, *_backgroundShadow);
  }
  void SetLayout() override {
    AdBannerDetail::LayOut(*this, *this->Params(), this->EventsHandler());
    UI::UIView::SetLayout();
  }
};

class ParamViewAdBannerBackground : public ParamViewAdBannerBackgroundBase {
 public:
  void Read(const Engine::AssetReader& r) override;
};

namespace AdBannerBackgroundViewTypes {
class IAdBannerBackgroundViewEvents : public IAdBannerBackgroundBaseViewEvents {};
}  // namespace AdBannerBackgroundViewTypes

class AdBannerBackgroundView
    : public AdBannerBackgroundBaseView<ParamViewAdBannerBackground, AdBannerBackgroundViewTypes::IAdBannerBackgroundViewEvents> {
 public:
  using IAdBannerBackgroundViewEvents = AdBannerBackgroundViewTypes::IAdBannerBackgroundViewEvents;
  std::string CustomizeIdFallback() const override { return "AdBannerBackgroundView"; }
};

class ParamViewClosableAdBannerBackground : public ParamViewAdBannerBackgroundBase {
 public:
  UI::UIUtils::OptionalDeviceVariableValue<float> ButtonLeftMargin;
  UI::UIUtils::OptionalDeviceVariableValue<float> ButtonSize;
  std::shared_ptr<Components::ParamViewIconButton> ParamViewIconButton;
  void Read(const Engine::AssetReader& r) override;
};

namespace ClosableAdBannerBackgroundViewTypes {
class IClosableAdBannerBackgroundViewEvents : public IAdBannerBackgroundBaseViewEvents {
 public:
  virtual void OnAdBannerCloseButtonClick() = 0;
};
}  // namespace ClosableAdBannerBackgroundViewTypes

class ClosableAdBannerBackgroundView
    : public AdBannerBackgroundBaseView<ParamViewClosableAdBannerBackground,
                                        ClosableAdBannerBackgroundViewTypes::IClosableAdBannerBackgroundViewEvents>,
      public IconButton::IIconButtonEvents {
 public:
  using IClosableAdBannerBackgroundViewEvents = ClosableAdBannerBackgroundViewTypes::IClosableAdBannerBackgroundViewEvents;

  // The owner sets it up while creating the strip, before its Init (the parameters'
  // ParamViewIconButton, no runtime parameters, this strip as its handler).
  Engine::Ref<IconButton> _closeButton;
  IconButton* CloseButton() const { return _closeButton.Get(); }

  std::string CustomizeIdFallback() const override { return "ClosableAdBannerBackgroundView"; }
  void SetLayout() override;
  void OnClick(IconButton& button) override;
};

}  // namespace Velmo::Components
