#pragma once
// The generic selector configuration's fields in a template's asset: "IsAutoScrollOnSelectionEnabled",
// "IsAutoScrollOnSelectionEnabledOnNoChange", "AutoScrollOnSelectionDuration",
// "AutoScrollTargetPosition" (Front, Center, End), "selectionMode" (Single, Multiple) and
// "CanUnselectLastInMultipleMode", each optional.
#include <optional>
#include <string_view>

#include "engine/io/editor_asset.h"
#include "ui_components/controls/selectable_selector.h"

namespace Velmo::Components::SelectableSelector {

std::optional<SelectionMode> ParseSelectionMode(std::string_view name);
std::optional<UI::UICollectionView::TargetPosition> ParseTargetPosition(std::string_view name);

template <class TConfig>
void ReadSelectorConfiguration(const Engine::AssetReader& r, TConfig& config) {
  r.Get("IsAutoScrollOnSelectionEnabled", config.IsAutoScrollOnSelectionEnabled);
  r.Get("IsAutoScrollOnSelectionEnabledOnNoChange", config.IsAutoScrollOnSelectionEnabledOnNoChange);
  r.Get("AutoScrollOnSelectionDuration", config.AutoScrollOnSelectionDuration);
  r.GetEnum("AutoScrollTargetPosition", config.AutoScrollTargetPosition, ParseTargetPosition);
  r.GetEnum("selectionMode", config.selectionMode, ParseSelectionMode);
  r.Get("CanUnselectLastInMultipleMode", config.CanUnselectLastInMultipleMode);
}

}  // namespace Velmo::Components::SelectableSelector
