#pragma once
// TabSelectorBase: a pill-shaped bar holding a row of text tabs, one of them selected. The
// tabs are as wide as their texts plus their paddings, shrunk in proportion when the texts do
// not fit the width limit; a quarter... no: half the outer margin (row height less tab height)
// lies at each end, and the gap between tabs is a ratio of the row height. The selector is its
// tabs' events handler: a tapped tab is selected and reported to the selector's handler.
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "ui/buttons/oblong.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/view_t.h"
#include "ui_components/controls/tab_button_base.h"

namespace Velmo::Components {

class ParamViewTabSelectorCommon : public UI::ParamView {
 public:
  std::string CustomizeId;
  UI::UIUtils::Alignment Alignment = UI::UIUtils::Alignment::Center;
  Engine::Vector2 MaxSize{0, 0};
  bool EnableMaxSize = true;
  Engine::Color BackgroundColorTop{0, 0, 0, 0};
  Engine::Color BackgroundColorBottom{0, 0, 0, 0};
  float ButtonsHeightRatio = 0.8f;
  float ButtonsSpaceBetweenRatio = 0;
  bool AdaptHeightToContent = false;

 protected:
  void ReadTabSelectorCommon(const Engine::AssetReader& r);
};

template <class TBP>
class ParamViewTabSelectorBase : public ParamViewTabSelectorCommon {
 public:
  // One parameter asset per tab, for the owner to set the tabs up with.
  std::vector<std::shared_ptr<TBP>> ParamViewTabButtons;
};

class ITabSelectorBaseEvents : public virtual UI::IViewTEvents {
 public:
  virtual void OnTabSelected(const std::string& buttonId, bool alreadySelected, bool animated) = 0;
};

namespace TabSelectorDetail {
// What the row's layout needs of each tab.
struct Tab {
  UI::RectFrame* rect;
  TabButtonParts* parts;
};
// Lays the tabs out in the row within the width limit (the tab heights first, then their widths
// and places) and sizes the row.
void SetButtonsLayout(const ParamViewTabSelectorCommon& params, UI::RectFrame& row, const std::vector<Tab>& tabs,
                      float containerMaxWidth);
void LayOut(UI::UIView& view, const ParamViewTabSelectorCommon& params, UI::RectFrame& paddingContainer,
            UI::RectFrame& row, const std::vector<Tab>& tabs);
void ThemeBar(UI::UIView& view, const ParamViewTabSelectorCommon& params, const std::string& fallbackId, UI::Oblong& bar);
// Index by id; std::invalid_argument for an id given twice.
std::map<std::string, int> IndexIds(const std::vector<std::string>& ids);
}  // namespace TabSelectorDetail

template <class P, class I, class TB, class TBP, class TBI>
class TabSelectorBase : public UI::ViewT<P, I>, public TBI {
  static_assert(std::is_base_of_v<ParamViewTabSelectorCommon, P>);
  static_assert(std::is_base_of_v<ITabSelectorBaseEvents, I>);

 public:
  Engine::Ref<UI::Oblong> _oblong;
  Engine::Ref<UI::RectFrame> _paddingContainer;
  Engine::Ref<UI::RectFrame> _contentContainer;
  std::vector<Engine::Ref<TB>> _buttons;

  virtual std::string CustomizeIdFallback() const = 0;

  const std::vector<Engine::Ref<TB>>& Buttons() const { return _buttons; }
  int SelectedIndex() const { return _selectedCategory; }

  void Init() override {
    UI::UIView::Init();
    _selectedCategory = -1;
    std::vector<std::string> ids;
    for (const auto& button : _buttons) ids.push_back(button->ButtonId());
    _buttonsId = TabSelectorDetail::IndexIds(ids);
    TabSelectorDetail::ThemeBar(*this, *this->Params(), CustomizeIdFallback(), *_oblong);
  }
  void SetLayout() override {
    TabSelectorDetail::LayOut(*this, *this->Params(), *_paddingContainer, *_contentContainer, Tabs());
    UI::UIView::SetLayout();
  }
  void SetButtonsLayout(float containerMaxWidth) {
    TabSelectorDetail::SetButtonsLayout(*this->Params(), *_contentContainer, Tabs(), containerMaxWidth);
  }

  // The selector as the tabs' handler.
  void OnClick(TB& button) override { SelectButton(button.ButtonId(), true); }

  // std::out_of_range for an id no tab has.
  void SelectButton(const std::string& buttonId, bool animated) { SelectButton(_buttonsId.at(buttonId), animated); }
  // Tabs before the selected one are deselected before the handler is told, the ones after it
  // afterwards.
  void SelectButton(int index, bool animated) {
    for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) {
      TB& button = *_buttons[i];
      if (i != index) {
        button.SetButtonSelected(false);
        continue;
      }
      button.SetButtonSelected(true);
      if (I* handler = this->EventsHandler()) handler->OnTabSelected(button.ButtonId(), index == _selectedCategory, animated);
      _selectedCategory = index;
    }
  }

 private:
  std::vector<TabSelectorDetail::Tab> Tabs() {
    std::vector<TabSelectorDetail::Tab> tabs;
    for (const auto& button : _buttons) tabs.push_back({&button->RectFrame(), button.Get()});
    return tabs;
  }

  std::map<std::string, int> _buttonsId;
  int _selectedCategory = -1;
};

}  // namespace Velmo::Components
