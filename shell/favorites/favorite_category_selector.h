#pragma once
// The favourite-category picker's grid: square pictures of finished artworks under their
// category names, several of which can be selected. Built on the generic selector
// (ui_components/controls/selectable_selector.h); the cell data list belongs to the picker.
//
// Selection (SelectTag): a Default cell becomes Selected (in Single mode after every selected
// cell went back to Default); a Selected cell goes back to Default only in Multiple mode, and
// only while another cell stays selected or unselecting the last one is allowed. There is no
// upper limit: the footer judges the count.
//
// The selected cells are enumerated by slot: a selection takes the slot most recently freed by
// an unselection, else a new slot at the end (so with no unselection, in selection order).
//
// Layout: n cells a line, d = (W - 2P - s(n - 1)) / n wide; a cell wider than MaxCellWidth is
// narrowed to it and the spare width goes to the sides. The grid scrolls, with its scroll bar
// shown, only when its content is taller than the view.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "foundation/images/uri.h"
#include "shell/favorites/favorite_category_data_asset.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/velmo_button.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui_components/controls/selectable_selector.h"

namespace Velmo::Sparvo {

namespace Selector = Components::SelectableSelector;

enum class FavoriteCategorySelectorState { None = 0, Default = 1, Selected = 2 };

class FavoriteCategorySelectorClickParams : public Selector::SelectableSelectorClickParams<FavoriteCategorySelectorState> {
 public:
  using SelectableSelectorClickParams::SelectableSelectorClickParams;
};

class FavoriteCategorySelectorCellData
    : public Selector::SelectableSelectorCellData<FavoriteCategorySelectorState, FavoriteCategorySelectorClickParams> {
 public:
  std::string CategoryId, VisualDrawingId, VisualByNumberId, LinkedPostOnboardingDrawingId1,
      LinkedPostOnboardingDrawingId2;

  // The content server's finished picture of level VisualByNumberId of VisualDrawingId.
  Uri GetPreviewUri() const;
};

class FavoriteCategorySelectorStateStyle : public Selector::SelectableSelectorStateStyle {
 public:
  std::string FontStyle = "LinealLight";
  Engine::Color TextColor{0, 0, 0, 1};
  Engine::Color OutlineColor{1, 1, 1, 1};
  Engine::Color OblongTopColor{1, 1, 1, 1};
  Engine::Color OblongBottomColor{1, 1, 1, 1};
};

class FavoriteCategorySelectorStateConfiguration
    : public Selector::SelectableSelectorStateConfiguration<FavoriteCategorySelectorState,
                                                            FavoriteCategorySelectorStateStyle> {
 public:
  FavoriteCategorySelectorStateStyle DefaultStyle, SelectedStyle;
  // std::logic_error "State not defined" for any state but Default and Selected.
  const FavoriteCategorySelectorStateStyle& GetStyle(FavoriteCategorySelectorState state) const override;
};

struct FavoriteCategorySelectorCollectionConfiguration
    : Selector::SelectableSelectorCollectionConfiguration<FavoriteCategorySelectorStateConfiguration,
                                                          FavoriteCategorySelectorState,
                                                          FavoriteCategorySelectorStateStyle> {
  int MinHorizontalPadding_Phone = 20, MinHorizontalPadding_Tablet = 40;
  float CellsHorizontalSpacing_Phone = 16, CellsHorizontalSpacing_Tablet = 24;
  float CellsVerticalSpacing_Phone = 16, CellsVerticalSpacing_Tablet = 24;
  int NumberOfCellsPerLine_Phone = 2, NumberOfCellsPerLine_Tablet = 3;
  int VerticalPadding_Phone = 30, VerticalPadding_Tablet = 40;
  float MaxCellWidth = 220;

  // The variant of the device (tablet or phone).
  int MinHorizontalPadding() const;
  float CellsHorizontalSpacing() const;
  float CellsVerticalSpacing() const;
  int NumberOfCellsPerLine() const;
  int VerticalPadding() const;
};

class FavoriteCategorySelectorCell
    : public Selector::SelectableSelectorCell<FavoriteCategorySelectorState, FavoriteCategorySelectorCellData,
                                              FavoriteCategorySelectorClickParams> {
 public:
  static constexpr float TitleButtonHeight = 25;
  static constexpr float TitleButtonBottomMargin = 11;

  Engine::Ref<UI::VelmoButton> titleButton;
  Engine::Ref<UI::BetterButton> frameButton;
  Engine::Ref<UI::RectFrame> titleContainer, sparvoContainer;
  Engine::Ref<Engine::UI::Image> outline, preview;
  int64_t previewLoadingId = 0;
  const FavoriteCategorySelectorStateConfiguration* Config = nullptr;

  void Init() override;
  void SetLayout() override;
  // The title's term, then the picture: the cell's pending load is cancelled and the new one
  // starts with the picture hidden.
  void SetData(std::shared_ptr<FavoriteCategorySelectorCellData> cellData) override;
  void SetState(FavoriteCategorySelectorState newState) override;
  // Either button: the collection applies its rule, then the data hears of the change.
  void OnClick() { HandleClick(); }

  // (width, width + 36): the title, its margin and the square picture.
  static Engine::Vector2 GetPreferredSize(float width) {
    return {width, width + TitleButtonHeight + TitleButtonBottomMargin};
  }
};

// The selected cells in slot order (see above).
class FavoriteCategorySelection {
 public:
  using Data = std::shared_ptr<FavoriteCategorySelectorCellData>;
  void Add(int index, Data data);
  void Remove(int index);
  bool Contains(int index) const;
  size_t Count() const { return slots_.size() - freed_.size(); }
  void Clear();
  // The selected cells' data by slot.
  std::vector<Data> InOrder() const;

 private:
  struct Slot {
    int index = -1;  // -1 while free
    Data data;
  };
  std::vector<Slot> slots_;
  std::vector<size_t> freed_;  // the most recently freed last
};

class FavoriteCategorySelectorCollectionView
    : public Selector::SelectableSelectorCollectionView<
          FavoriteCategorySelectorState, FavoriteCategorySelectorCellData, FavoriteCategorySelectorClickParams,
          FavoriteCategorySelectorCollectionConfiguration, FavoriteCategorySelectorStateConfiguration,
          FavoriteCategorySelectorStateStyle>,
      public UI::IUICollectionViewDataSource,
      public UI::IUICollectionViewDelegate {
 public:
  static constexpr float ScrollHandleMinimalSize = 10;
  // The header's and the footer's CollectionMargin, which the grid's padding leaves to them.
  static constexpr int HeaderCollectionMargin = 15;
  static constexpr int FooterCollectionMargin = 20;

  struct Grid {
    float cellWidth;
    int horizontalPadding;  // each side
    bool operator==(const Grid&) const = default;
  };
  // The cells' width and the side paddings for a grid of that width.
  static Grid ComputeGrid(float width, int minHorizontalPadding, float cellsHorizontalSpacing, int cellsPerLine,
                          float maxCellWidth);

  Engine::Ref<Engine::UI::Scrollbar> scrollBar;
  Engine::Ref<UI::RectFrame> scrollBarRt;
  std::shared_ptr<FavoriteCategoryDataAsset> CategoryData;

  using SelectableSelectorCollectionView::SelectTag;

  const FavoriteCategorySelection& SelectedCells() const { return selectedCells; }
  float CellWidth() const { return cellWidth; }

  void Init() override;
  void SetLayout() override;
  void SetData(std::vector<std::shared_ptr<FavoriteCategorySelectorCellData>> list) override;
  void SelectTag(int index, bool canUnselectLastInMultipleMode) override;
  void SetTagToState(int index, FavoriteCategorySelectorState newState, bool reloadCollection);
  void UpdateScrollBar();

  int32_t NumberOfSections(UI::UICollectionView&) override { return 1; }
  int32_t NumberOfItemsInSection(UI::UICollectionView&, int32_t) override {
    return static_cast<int32_t>(cellsData.size());
  }
  Engine::Vector2 ItemSizeFor(UI::UICollectionView&, const UI::IndexPath&) override {
    return FavoriteCategorySelectorCell::GetPreferredSize(cellWidth);
  }
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView&, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  // Plays "Scroll".
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override;

 private:
  FavoriteCategorySelection selectedCells;
  float cellWidth = 0;
};

}  // namespace Velmo::Sparvo
