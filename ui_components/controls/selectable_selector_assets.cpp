/*
 * Turns the asset names of selector options into enum values for ReadSelectorConfiguration, which
 * passes both parsers to GetEnum. Names must match exactly, including case, and any other text
 * gives nullopt.
 */
#include "ui_components/controls/selectable_selector_assets.h"

namespace Velmo::Components::SelectableSelector {

std::optional<SelectionMode> ParseSelectionMode(std::string_view name) {
  if (name == "Single") return SelectionMode::Single;
  if (name == "Multiple") return SelectionMode::Multiple;
  return std::nullopt;
}

std::optional<UI::UICollectionView::TargetPosition> ParseTargetPosition(std::string_view name) {
  using T = UI::UICollectionView::TargetPosition;
  if (name == "Front") return T::Front;
  if (name == "Center") return T::Center;
  if (name == "End") return T::End;
  return std::nullopt;
}

}  // namespace Velmo::Components::SelectableSelector
