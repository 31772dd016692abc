#pragma once
// IconButton: the icon button (the ad strip's close button, the popups' small buttons). A click
// plays the click sound, then reports to the events handler. The icon is the runtime Icon when
// given, else the themed "icon" sprite; its colour is always the themed "icon" colour.
#include "ui_components/controls/icon_button_base.h"

namespace Velmo::Components {

class IconButton;

class ParamViewIconButton : public ParamViewIconButtonBase {
 public:
  std::shared_ptr<Engine::Sprite> Icon;
  Engine::Color IconColor{0, 0, 0, 0};
  void Read(const Engine::AssetReader& r) override;
};

class DynamicParamIconButton : public DynamicParamIconButtonBase {
 public:
  std::shared_ptr<Engine::Sprite> Icon;
};

namespace IconButtonTypes {
class IIconButtonEvents : public virtual IIconButtonBaseEvents {
 public:
  virtual void OnClick(IconButton& button) = 0;
};
}  // namespace IconButtonTypes

class IconButton : public IconButtonBase<ParamViewIconButton, DynamicParamIconButton, IconButtonTypes::IIconButtonEvents> {
 public:
  using IIconButtonEvents = IconButtonTypes::IIconButtonEvents;

  Engine::Ref<Engine::UI::Image> _icon;

  std::string CustomizeIdFallback() const override { return "IconButton"; }
  void SetIconPreserveAspect(bool enabled) override;
  void Init() override;
};

}  // namespace Velmo::Components
