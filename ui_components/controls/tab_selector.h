#pragma once
// TabSelector: the concrete selector of TabButtons. Its template holds three tabs; the owner
// gives each its parameters (from ParamViewTabButtons) and the selector as events handler in
// the set-up of CreateInstance, before the selector's Init.
#include "ui_components/controls/tab_button.h"
#include "ui_components/controls/tab_selector_base.h"

namespace Velmo::Components {

class ParamViewTabSelector : public ParamViewTabSelectorBase<ParamViewTabButton> {
 public:
  void Read(const Engine::AssetReader& r) override;
};

namespace TabSelectorTypes {
class ITabSelectorEvents : public virtual ITabSelectorBaseEvents {};
}  // namespace TabSelectorTypes

class TabSelector : public TabSelectorBase<ParamViewTabSelector, TabSelectorTypes::ITabSelectorEvents, TabButton,
                                           ParamViewTabButton, TabButton::ITabButtonEvents> {
 public:
  using ITabSelectorEvents = TabSelectorTypes::ITabSelectorEvents;
  std::string CustomizeIdFallback() const override { return "TabSelector"; }

  // Makes a selector from its template with its tabs set up from the parameters' tab list.
  static TabSelector& Create(std::shared_ptr<ParamViewTabSelector> params, ITabSelectorEvents* handler);
};

}  // namespace Velmo::Components
