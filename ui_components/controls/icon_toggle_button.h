#pragma once
// IconToggleButton: the icon button box with two icons, one per state of a toggle. A click
// flips the state, switches the icons at once and reports OnToggle(button, isDown).
#include "engine/ui/canvas_group.h"
#include "ui_components/controls/icon_button_base.h"

namespace Velmo::Components {

class IconToggleButton;

class ParamViewIconToggleButton : public ParamViewIconButtonBase {
 public:
  std::shared_ptr<Engine::Sprite> IconUp;
  std::shared_ptr<Engine::Sprite> IconDown;
  Engine::Color IconUpColor{1, 1, 1, 1};
  Engine::Color IconDownColor{1, 1, 1, 1};
  void Read(const Engine::AssetReader& r) override;
};

class DynamicParamIconToggleButton : public DynamicParamIconButtonBase {
 public:
  std::shared_ptr<Engine::Sprite> IconUp;
  std::shared_ptr<Engine::Sprite> IconDown;
};

namespace IconToggleButtonTypes {
class IIconToggleButtonEvents : public virtual IIconButtonBaseEvents {
 public:
  virtual void OnToggle(IconToggleButton& button, bool isDown) = 0;
};
}  // namespace IconToggleButtonTypes

class IconToggleButton : public IconButtonBase<ParamViewIconToggleButton, DynamicParamIconToggleButton,
                                               IconToggleButtonTypes::IIconToggleButtonEvents> {
 public:
  using IIconToggleButtonEvents = IconToggleButtonTypes::IIconToggleButtonEvents;

  Engine::Ref<Engine::UI::Image> _iconDown;
  Engine::Ref<Engine::UI::Image> _iconUp;
  Engine::Ref<Engine::UI::CanvasGroup> _iconDownCanvasGroup;
  Engine::Ref<Engine::UI::CanvasGroup> _iconUpCanvasGroup;

  std::string CustomizeIdFallback() const override { return "IconToggleButton"; }
  void SetIconPreserveAspect(bool enabled) override;
  void Init() override;
  void SetLayout() override;
  bool IsDown() const { return _isDown; }
  void SetState(bool isDown, bool animated);
  // Always at once: `animated` is not used.
  void UpdateVisualState(bool animated);

 private:
  bool _isDown = false;
};

}  // namespace Velmo::Components
