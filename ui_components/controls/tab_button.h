#pragma once
// TabButton: the concrete tab; a tap plays its click sound, then tells its selector.
#include "ui_components/controls/tab_button_base.h"

namespace Velmo::Components {

class TabButton;

class ParamViewTabButton : public ParamViewTabButtonBase {
 public:
  void Read(const Engine::AssetReader& r) override;
};

namespace TabButtonTypes {
class ITabButtonEvents : public virtual ITabButtonBaseEvents {
 public:
  virtual void OnClick(TabButton& button) = 0;
};
}  // namespace TabButtonTypes

class TabButton : public TabButtonBase<ParamViewTabButton, TabButtonTypes::ITabButtonEvents> {
 public:
  using ITabButtonEvents = TabButtonTypes::ITabButtonEvents;
  std::string CustomizeIdFallback() const override { return "TabButton"; }
  void OnClick() override;
};

}  // namespace Velmo::Components
