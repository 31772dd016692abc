/*
 * Keeps each chip's completion as a cached fraction and turns it into a gauge or an icon.
 * SetProgressOutdated only marks fractions; the counting happens when ItemSizeFor measures a chip
 * or SetState styles its cell unselected. The cell and the row extend the plain tag row and call
 * its versions for the rest, so a chip with plain data is still shown, without a gauge.
 */
#include "browsing/library/tag_progression_selector.h"

#include "browsing/library/library_metrics.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

using State = Components::HorizontalTagSelectorState;
using IconOption = UI::VelmoButton::IconOption;

HorizontalTagProgressionSelectorCellData* ProgressionData(
    const std::shared_ptr<Components::HorizontalTagSelectorCellData>& data) {
  // Null when the data is missing or of the plain chip type, so callers test the result before
  // use.
  return dynamic_cast<HorizontalTagProgressionSelectorCellData*>(data.get());
}

const Engine::TemplateRegistration kRow("HorizontalTagProgressionSelectorCollectionView", BuildTagProgressionSelectorRow);
const Engine::TemplateRegistration kCell("HorizontalTagProgressionSelectorCell", BuildTagProgressionSelectorCell);

}  // namespace

float HorizontalTagProgressionSelectorCellData::GaugeProgress() {
  if (GaugeProgressOutdated) UpdateGaugeProgress();
  return gaugeProgress;
}

void HorizontalTagProgressionSelectorCellData::SetGaugeProgress(float value) {
  gaugeProgress = value;
  // Clearing the flag makes a directly set value stick until the chip is marked out of date again.
  GaugeProgressOutdated = false;
  IconOption = value >= 1 ? IconOption::Left : IconOption::None;
}

void HorizontalTagProgressionSelectorCellData::UpdateGaugeProgress() {
  // Without a source the fraction counts as known and is 0; a source assigned later is read only
  // once the flag is set again.
  if (!CounterDataSource) {
    SetGaugeProgress(0);
    return;
  }
  const auto values = CounterDataSource->ComputeValuesForCounter();
  // 3 of 4 gives 0.75 and no icon; 4 of 4 gives 1 and the icon. With 0 of 0 the NaN fails both the
  // test for 1 here and the one below 1 in SetState, so the chip has neither icon nor gauge.
  SetGaugeProgress(static_cast<float>(values.Count) / static_cast<float>(values.Total));
}

void HorizontalTagProgressionSelectorCell::SetState(State newState) {
  if (newState == State::Selected) {
    if (gaugeContainer) gaugeContainer->GetGameObject().SetActive(false);
  } else {
    // Runs before the base styling and refreshes an outdated fraction, which also settles the icon
    // option.
    UpdateGaugeDisplay();
    auto* progression = ProgressionData(data);
    const bool show = progression && progression->GaugeProgress() < 1;
    if (gaugeContainer) gaugeContainer->GetGameObject().SetActive(show);
  }
  HorizontalTagSelectorCell::SetState(newState);
}

void HorizontalTagProgressionSelectorCell::UpdateGaugeDisplay() {
  auto* progression = ProgressionData(data);
  if (!progression || !gaugeForeground || !gaugeContainer) return;
  const float width = UI::Extensions::Width(*gaugeContainer);
  gaugeForeground->SetFillAmount(LibraryMetrics::ChipGaugeFill(progression->GaugeProgress(), width));
}

void HorizontalTagProgressionSelectorCollectionView::Init() {
  HorizontalTagSelectorCollectionView::Init();
  // Registered so that CellForItemAt can dequeue this cell type.
  RegisterCellType<HorizontalTagProgressionSelectorCell>();
}

void HorizontalTagProgressionSelectorCollectionView::SetProgressOutdated() {
  // Only sets flags: no counting and no redraw happens here.
  for (const auto& chip : cellsData)
    if (auto* progression = ProgressionData(chip)) progression->GaugeProgressOutdated = true;
}

void HorizontalTagProgressionSelectorCollectionView::SetProgressOutdated(int cellIndex) {
  if (cellIndex < 0 || cellIndex >= static_cast<int>(cellsData.size())) return;
  if (auto* progression = ProgressionData(cellsData[static_cast<size_t>(cellIndex)]))
    progression->GaugeProgressOutdated = true;
}

Engine::Vector2 HorizontalTagProgressionSelectorCollectionView::ItemSizeFor(UI::UICollectionView& view,
                                                                           const UI::IndexPath& indexPath) {
  // The icon a completed tag gains widens its chip.
  if (auto* progression = ProgressionData(cellsData[static_cast<size_t>(indexPath.Item)]);
      progression && progression->GaugeProgressOutdated)
    progression->UpdateGaugeProgress();
  return HorizontalTagSelectorCollectionView::ItemSizeFor(view, indexPath);
}

UI::UICollectionViewCell& HorizontalTagProgressionSelectorCollectionView::CellForItemAt(UI::UICollectionView&,
                                                                                       const UI::IndexPath& indexPath) {
  auto& cell = DequeueCell<HorizontalTagProgressionSelectorCell>(indexPath);
  cell.ActionDelegate = this;
  // The cell keeps a pointer into this row's own configuration, so the row must outlive its cells.
  cell.Config = &config.StateConfig;
  cell.SetData(cellsData[static_cast<size_t>(indexPath.Item)]);
  return cell;
}

}  // namespace Velmo::Sparvo
