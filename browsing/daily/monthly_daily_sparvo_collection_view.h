#pragma once
// MonthlyDailySparvoCollectionView: the monthly calendar's grid of daily artworks, newest day
// first. Each cell carries its day number in the top-left corner, in the current day's pink
// for today and a paler pink for the other days.
#include "browsing/daily/monthly_calendar.h"
#include "browsing/grid/base_sparvo_collection_view.h"

namespace Velmo::Sparvo {

class MonthlyDailySparvoCollectionView
    : public BaseSparvoCollectionView<MonthlyDailySparvoCellData, SparvoCollectionViewIActionDelegate> {
 public:
  static Engine::Color CurrentDayColor();
  static Engine::Color OtherDayColor();

  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
};

}  // namespace Velmo::Sparvo
