#pragma once
// The month arithmetic of the monthly calendar: which months can be shown (the month of the
// first daily artwork to the current month, both bounds inclusive, so a device clock before
// the first daily artwork cannot walk past either end), the weeks a month spans, and the
// month's daily artworks for its grid, newest day first.
#include <vector>

#include "browsing/daily/week_bar_cell.h"
#include "browsing/grid/base_sparvo_collection_view.h"
#include "engine/core/date_time.h"

namespace Velmo::Sparvo {

struct MonthlyDailySparvoPopupViewData {
  int SelectedMonth = 1;  // 1 to 12
  int SelectedYear = 2024;
};

// One artwork of the month's grid.
struct MonthlyDailySparvoCellData : SparvoCollectionViewCellData {
  int DayNumber = 0;
  bool IsCurrentDay = false;
};

class MonthlyCalendar {
 public:
  static MonthlyDailySparvoPopupViewData MonthOf(const Engine::DateTime& date) { return {date.Month(), date.Year()}; }
  // Whether the month shown is the first month with daily artworks, or before it.
  static bool IsAtOrBeforeFirstMonth(const MonthlyDailySparvoPopupViewData& shown);
  // Whether the month shown is the current month on the game clock, or after it.
  static bool IsAtOrAfterCurrentMonth(const MonthlyDailySparvoPopupViewData& shown, const Engine::DateTime& today);
  // The previous and next month; the same month at the bounds.
  static MonthlyDailySparvoPopupViewData Previous(const MonthlyDailySparvoPopupViewData& shown);
  static MonthlyDailySparvoPopupViewData Next(const MonthlyDailySparvoPopupViewData& shown, const Engine::DateTime& today);
  // A week bar per week from the month's first day to its last, showing day numbers of the
  // month only.
  static std::vector<WeekBarCellData> WeeksOf(const MonthlyDailySparvoPopupViewData& month);
  // The month's days, the last (today in the current month) down to the 1st.
  static std::vector<MonthlyDailySparvoCellData> CreateMonthCollectionData(int month, int year, const Engine::DateTime& today);
};

}  // namespace Velmo::Sparvo
