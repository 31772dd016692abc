#pragma once
// Selectors: scrolling rows of cells that carry a state, of which one or several are selected.
// A click on a cell asks its collection to change states by the collection's rule (SelectTag),
// may scroll the clicked cell into place, then calls the cell data's OnClick with the previous
// and the new state.
//
// The cell data list belongs to the caller; the collection keeps it and writes the states into
// the entries it shares with the caller.
#include <functional>
#include <memory>
#include <vector>

#include "ui/collection/ui_collection_view.h"
#include "ui/collection/ui_collection_view_cell.h"

namespace Velmo::Components::SelectableSelector {

enum class SelectionMode { Single = 0, Multiple = 1 };

template <class TState, class TClickParam>
class SelectableSelectorCellData {
 public:
  virtual ~SelectableSelectorCellData() = default;
  int CellIndex = 0;
  TState State{};
  std::function<void(const TClickParam&)> OnClick;
};

template <class T>
class SelectableSelectorClickParams {
 public:
  SelectableSelectorClickParams(int cellIndex, T previousState, T newState)
      : CellIndex(cellIndex), PreviousState(previousState), NewState(newState) {}
  virtual ~SelectableSelectorClickParams() = default;
  int CellIndex;
  T PreviousState;
  T NewState;
};

class SelectableSelectorStateStyle {
 public:
  virtual ~SelectableSelectorStateStyle() = default;
};

template <class TState, class TStateStyle>
class SelectableSelectorStateConfiguration {
 public:
  virtual ~SelectableSelectorStateConfiguration() = default;
  virtual const TStateStyle& GetStyle(TState state) const = 0;
};

template <class TStateConfig, class TState, class TStateStyle>
struct SelectableSelectorCollectionConfiguration {
  TStateConfig StateConfig;
  bool IsAutoScrollOnSelectionEnabled = true;
  bool IsAutoScrollOnSelectionEnabledOnNoChange = true;
  float AutoScrollOnSelectionDuration = 0.5f;
  UI::UICollectionView::TargetPosition AutoScrollTargetPosition = UI::UICollectionView::TargetPosition::Center;
  SelectionMode selectionMode = SelectionMode::Single;
  bool CanUnselectLastInMultipleMode = true;
};

class IActionDelegate {
 public:
  virtual ~IActionDelegate() = default;
  virtual void OnCellClick(int index) = 0;
};

template <class TState, class TData, class TClickParam>
class SelectableSelectorCell : public UI::UICollectionViewCell {
 public:
  IActionDelegate* ActionDelegate = nullptr;
  std::shared_ptr<TData> data;

  // Stores the data, then applies its state.
  virtual void SetData(std::shared_ptr<TData> cellData) {
    data = std::move(cellData);
    SetState(data->State);
  }
  // Writes the state into the data.
  virtual void SetState(TState newState) {
    if (data) data->State = newState;
  }

 protected:
  // The chip's click: the delegate applies its rule, then the data hears of the change.
  void HandleClick() {
    if (!data) return;
    const TState previous = data->State;
    std::shared_ptr<TData> clicked = data;  // the rule may rebind this cell
    if (ActionDelegate) ActionDelegate->OnCellClick(clicked->CellIndex);
    if (clicked->OnClick) clicked->OnClick(TClickParam(clicked->CellIndex, previous, clicked->State));
  }
};

template <class TState, class TData, class TClickParam, class TConfig, class TStateConfig, class TStateStyle>
class SelectableSelectorCollectionView : public UI::UICollectionView, public IActionDelegate {
 public:
  TConfig config;
  std::vector<std::shared_ptr<TData>> cellsData;

  virtual void SetData(std::vector<std::shared_ptr<TData>> list) { cellsData = std::move(list); }
  // Animated to the configured place, only while the scroll rect is enabled.
  virtual void ScrollTo(int index, float duration) {
    if (ScrollRect() && ScrollRect()->Enabled()) AnimateTo(UI::IndexPath(0, index), config.AutoScrollTargetPosition, duration);
  }
  virtual void InstantScrollTo(int index) {
    if (ScrollRect() && ScrollRect()->Enabled()) InstantAnimateTo(UI::IndexPath(0, index), config.AutoScrollTargetPosition);
  }
  void SelectTag(int index) { SelectTag(index, config.CanUnselectLastInMultipleMode); }
  virtual void SelectTag(int index, bool canUnselectLastInMultipleMode) = 0;

  void OnCellClick(int index) override {
    if (index < 0 || index >= static_cast<int>(cellsData.size())) return;
    const TState previous = cellsData[static_cast<size_t>(index)]->State;
    SelectTag(index, config.CanUnselectLastInMultipleMode);
    const TState current = cellsData[static_cast<size_t>(index)]->State;
    if (config.IsAutoScrollOnSelectionEnabled && (previous != current || config.IsAutoScrollOnSelectionEnabledOnNoChange))
      ScrollTo(index, config.AutoScrollOnSelectionDuration);
  }
};

}  // namespace Velmo::Components::SelectableSelector
