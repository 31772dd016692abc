#pragma once
// HorizontalTagSelectorCollectionView: the chip row ("tags"): pill buttons sized to their text,
// a default and a selected style, single or multiple selection, on a horizontal collection view
// that is its own data source and delegate.
//
// Selection (SelectTag): a Default tag becomes Selected (in Single mode after every other tag
// the row selected went back to Default); a Selected tag goes back to Default only in Multiple
// mode, when allowed, and while at least one other tag stays selected. A tag in the None state
// never changes, and SetData refuses entries in that state. In Single mode the entries handed
// in as Selected count as selected, so one click never leaves two chips selected.
//
// Layout: the chips are centred vertically and, when they fit, horizontally with the scroll
// rect off; a row that overflows scrolls. The content is placed only when the scroll rect's
// state changes, so a row that has just begun to overflow shows its end until it is scrolled.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "ui/buttons/velmo_button.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui_components/controls/selectable_selector.h"

namespace Velmo::Components {

enum class HorizontalTagSelectorState { None = 0, Default = 1, Selected = 2 };

class HorizontalTagSelectorClickParams : public SelectableSelector::SelectableSelectorClickParams<HorizontalTagSelectorState> {
 public:
  using SelectableSelectorClickParams::SelectableSelectorClickParams;
};

class HorizontalTagSelectorCellData
    : public SelectableSelector::SelectableSelectorCellData<HorizontalTagSelectorState, HorizontalTagSelectorClickParams> {
 public:
  std::string Text;
  UI::VelmoButton::IconOption IconOption = UI::VelmoButton::IconOption::None;
  std::shared_ptr<Engine::Sprite> Icon;
  std::optional<Engine::Color> IconColor;  // over the style's icon colour
};

class HorizontalTagSelectorStateStyle : public SelectableSelector::SelectableSelectorStateStyle {
 public:
  float CellHeight = 24;
  float ButtonTextRelativeHeightPadding = 0.1f;
  float ButtonExternIconPaddingRatio = 0.1f;
  float ButtonExternIconMarginModifier = 1;
  float ButtonInternIconPaddingRatio = 0.25f;
  std::string FontStyle = "LinealLight";
  Engine::Color TextColor{0, 0, 0, 1};
  Engine::Color IconColor{1, 1, 1, 1};
  Engine::Color OblongTopColor{1, 1, 1, 1};
  Engine::Color OblongBottomColor{1, 1, 1, 1};
};

class HorizontalTagSelectorStateConfiguration
    : public SelectableSelector::SelectableSelectorStateConfiguration<HorizontalTagSelectorState,
                                                                      HorizontalTagSelectorStateStyle> {
 public:
  HorizontalTagSelectorStateStyle DefaultStyle;
  HorizontalTagSelectorStateStyle SelectedStyle;

  // std::logic_error "State not defined" for any state but Default and Selected.
  const HorizontalTagSelectorStateStyle& GetStyle(HorizontalTagSelectorState state) const override;
  float GetMaxCellHeight() const;
};

struct HorizontalTagSelectorCollectionConfiguration
    : SelectableSelector::SelectableSelectorCollectionConfiguration<HorizontalTagSelectorStateConfiguration,
                                                                    HorizontalTagSelectorState,
                                                                    HorizontalTagSelectorStateStyle> {
  float CellsSpacing = 7;
  int HorizontalPadding = 16;
};

class HorizontalTagSelectorCell
    : public SelectableSelector::SelectableSelectorCell<HorizontalTagSelectorState, HorizontalTagSelectorCellData,
                                                        HorizontalTagSelectorClickParams> {
 public:
  const HorizontalTagSelectorStateConfiguration* Config = nullptr;
  Engine::Ref<UI::VelmoButton> button;

  void Init() override;
  void SetData(std::shared_ptr<HorizontalTagSelectorCellData> cellData) override;
  void SetState(HorizontalTagSelectorState newState) override;

  // The chip's size in a style: the text's one-line width at the style's text height, plus
  // half a height of margin on each side, or the icon, its margins and the gap.
  static Engine::Vector2 GetPreferredSize(const HorizontalTagSelectorCellData& data,
                                          const HorizontalTagSelectorStateStyle& style);
};

class HorizontalTagSelectorCollectionView
    : public SelectableSelector::SelectableSelectorCollectionView<
          HorizontalTagSelectorState, HorizontalTagSelectorCellData, HorizontalTagSelectorClickParams,
          HorizontalTagSelectorCollectionConfiguration, HorizontalTagSelectorStateConfiguration,
          HorizontalTagSelectorStateStyle>,
      public UI::IUICollectionViewDataSource,
      public UI::IUICollectionViewDelegate {
 public:
  using SelectableSelectorCollectionView::SelectTag;

  // The tags this row selected, by cell index.
  std::map<int, std::shared_ptr<HorizontalTagSelectorCellData>> selectedCells;

  void Init() override;
  void SetLayout() override;
  // std::invalid_argument naming the entry for an entry in the None state (nothing is kept).
  void SetData(std::vector<std::shared_ptr<HorizontalTagSelectorCellData>> list) override;
  void SelectTag(int index, bool canUnselectLastInMultipleMode) override;
  void SetTagToState(int index, HorizontalTagSelectorState newState, bool reloadCollection);

  int32_t NumberOfSections(UI::UICollectionView&) override { return 1; }
  int32_t NumberOfItemsInSection(UI::UICollectionView&, int32_t) override {
    return static_cast<int32_t>(cellsData.size());
  }
  Engine::Vector2 ItemSizeFor(UI::UICollectionView&, const UI::IndexPath& indexPath) override;
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView&, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}

};

// Template pieces for rows and chips of derived selectors. A row: sized, masked and scrolling,
// as its template's asset ("Templates/<templateName>") says; returns the asset's configuration
// for the selector the caller adds. A chip: its top-left corner is its anchor, its button
// fills it.
HorizontalTagSelectorCollectionConfiguration BuildTagSelectorRow(Engine::GameObject& root, const std::string& templateName);
void BuildTagSelectorCell(Engine::GameObject& root, HorizontalTagSelectorCell& cell);

}  // namespace Velmo::Components
