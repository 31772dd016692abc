/*
 * Fills the calendar grid's cells from the month's data and registers the grid's template under
 * its name. The colour chosen for a cell serves both its artwork and its day number.
 */
#include "browsing/daily/monthly_daily_sparvo_collection_view.h"

#include <string>

#include "browsing/grid/sparvo_grid_template.h"
#include "engine/core/templates.h"
#include "foundation/util/color_extensions.h"

namespace Velmo::Sparvo {
namespace {

const Engine::TemplateRegistration kTemplate("MonthlyDailySparvoCollectionView", [](Engine::GameObject& root) {
  SparvoGridTemplate::Build<MonthlyDailySparvoCollectionView>(root);
});

}  // namespace

Engine::Color MonthlyDailySparvoCollectionView::CurrentDayColor() { return Utility::ColorExtensions::ToColor("#FA246E"); }
Engine::Color MonthlyDailySparvoCollectionView::OtherDayColor() { return Utility::ColorExtensions::ToColor("#E599B0"); }

UI::UICollectionViewCell& MonthlyDailySparvoCollectionView::CellForItemAt(UI::UICollectionView&,
                                                                          const UI::IndexPath& indexPath) {
  // Sounds each time the collection asks for a cell, not once per scroll gesture.
  AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
  auto& cell = DequeueCell<SparvoViewCell>(indexPath);
  // Items follow the data's order, newest first: on the 12th, item 0 is day 12.
  const MonthlyDailySparvoCellData& data = cellsData[static_cast<size_t>(indexPath.Item)];
  const Engine::Color color = data.IsCurrentDay ? CurrentDayColor() : OtherDayColor();
  cell.DisplaySparvo(data.Drawing, color, true);
  cell.ShowTopLeftCornerHorizontal(std::to_string(data.DayNumber), color);
  // The pinks read on a light badge (the cell's own dark one is for white texts).
  if (cell.infosBackgroundTopLeft) cell.infosBackgroundTopLeft->SetColor({1, 1, 1, 0.92f});
  // Set for each cell, since a dequeued cell may be a reused one.
  cell.HideTopRightCorner();
  return cell;
}

}  // namespace Velmo::Sparvo
