#pragma once
// The weeks of the daily tab's strip: from the week of the first daily artwork to the current
// week. A strip built in an earlier week (a game left running over a Sunday night) no longer
// ends on the current week and must be built again, or today could not be chosen.
#include <vector>

#include "browsing/daily/week_bar_cell.h"
#include "engine/core/date_time.h"

namespace Velmo::Sparvo {

class DailyWeeks {
 public:
  // Weekday titles, every day shown; empty when now lies before the first daily artwork's week.
  static std::vector<WeekBarCellData> CreateWeekCollectionData(const Engine::DateTime& now);
  // Whether the strip's weeks do not end on the current week.
  static bool AreOutdated(const std::vector<WeekBarCellData>& weeks, const Engine::DateTime& now);
};

}  // namespace Velmo::Sparvo
