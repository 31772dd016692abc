/*
 * Builds the list of weeks for the daily strip and tells when a list built earlier no longer fits
 * the clock.
 */
#include "browsing/daily/daily_weeks.h"

#include "data/progression/daily_progress.h"

namespace Velmo::Sparvo {

std::vector<WeekBarCellData> DailyWeeks::CreateWeekCollectionData(const Engine::DateTime& now) {
  std::vector<WeekBarCellData> weeks;
  for (int week = DailyProgress::GetWeekNumber(DailyProgress::StartingDate()); week <= DailyProgress::GetWeekNumber(now);
       ++week)
    weeks.push_back({week, false, 0});
  return weeks;
}

bool DailyWeeks::AreOutdated(const std::vector<WeekBarCellData>& weeks, const Engine::DateTime& now) {
  const int current = DailyProgress::GetWeekNumber(now);
  if (weeks.empty()) return current >= DailyProgress::GetWeekNumber(DailyProgress::StartingDate());
  // Compares for inequality, so a clock set back to an earlier week also asks for a rebuild.
  return weeks.back().WeekNumber != current;
}

}  // namespace Velmo::Sparvo
