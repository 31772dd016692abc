/*
 * Does the month arithmetic behind the calendar's arrows, week rows and artwork grid. Months are
 * compared through a single running index, and Previous and Next check their bound before they
 * step. The functions keep no state: the shown month and today's date are passed in by the caller.
 */
#include "browsing/daily/monthly_calendar.h"

#include "data/databases/sparvo_db.h"
#include "data/progression/daily_progress.h"

namespace Velmo::Sparvo {
namespace {

// Numbers months consecutively, so comparisons work across years: December 2024 is 24299 and
// January 2025 is 24300.
int MonthIndex(int month, int year) { return year * 12 + (month - 1); }
int MonthIndex(const MonthlyDailySparvoPopupViewData& m) { return MonthIndex(m.SelectedMonth, m.SelectedYear); }
int MonthIndex(const Engine::DateTime& d) { return MonthIndex(d.Month(), d.Year()); }

}  // namespace

bool MonthlyCalendar::IsAtOrBeforeFirstMonth(const MonthlyDailySparvoPopupViewData& shown) {
  return MonthIndex(shown) <= MonthIndex(DailyProgress::StartingDate());
}

bool MonthlyCalendar::IsAtOrAfterCurrentMonth(const MonthlyDailySparvoPopupViewData& shown, const Engine::DateTime& today) {
  return MonthIndex(shown) >= MonthIndex(today);
}

MonthlyDailySparvoPopupViewData MonthlyCalendar::Previous(const MonthlyDailySparvoPopupViewData& shown) {
  if (IsAtOrBeforeFirstMonth(shown)) return shown;
  if (shown.SelectedMonth == 1) return {12, shown.SelectedYear - 1};
  return {shown.SelectedMonth - 1, shown.SelectedYear};
}

MonthlyDailySparvoPopupViewData MonthlyCalendar::Next(const MonthlyDailySparvoPopupViewData& shown,
                                                      const Engine::DateTime& today) {
  if (IsAtOrAfterCurrentMonth(shown, today)) return shown;
  if (shown.SelectedMonth == 12) return {1, shown.SelectedYear + 1};
  return {shown.SelectedMonth + 1, shown.SelectedYear};
}

std::vector<WeekBarCellData> MonthlyCalendar::WeeksOf(const MonthlyDailySparvoPopupViewData& month) {
  const Engine::DateTime first(month.SelectedYear, month.SelectedMonth, 1);
  const Engine::DateTime last(month.SelectedYear, month.SelectedMonth,
                              Engine::DateTime::DaysInMonth(month.SelectedYear, month.SelectedMonth));
  std::vector<WeekBarCellData> weeks;
  // Relies on week numbers that keep growing over the new year; if they restarted, the loop could
  // end early or give nothing for a month that spans it. A week shared by two months appears in
  // both.
  for (int week = DailyProgress::GetWeekNumber(first); week <= DailyProgress::GetWeekNumber(last); ++week)
    weeks.push_back({week, true, month.SelectedMonth});
  return weeks;
}

std::vector<MonthlyDailySparvoCellData> MonthlyCalendar::CreateMonthCollectionData(int month, int year,
                                                                                   const Engine::DateTime& today) {
  const bool current = MonthIndex(month, year) == MonthIndex(today);
  // The current month stops at today, so later artworks are not listed: on the 12th the cells run
  // from 12 down to 1, while a past month of 31 days starts at 31.
  const int lastDay = current ? today.Day() : Engine::DateTime::DaysInMonth(year, month);
  std::vector<MonthlyDailySparvoCellData> cells;
  cells.reserve(static_cast<size_t>(lastDay));
  for (int day = lastDay; day >= 1; --day) {
    MonthlyDailySparvoCellData cell;
    cell.Drawing = SparvoDB::GetDailySparvoDrawing(Engine::DateTime(year, month, day));
    cell.DayNumber = day;
    // The month must match as well, or the same day number in another month would be marked as
    // today.
    cell.IsCurrentDay = current && day == today.Day();
    cells.push_back(std::move(cell));
  }
  return cells;
}

}  // namespace Velmo::Sparvo
