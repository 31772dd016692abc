/*
 * Checks the month arithmetic of the daily calendar with tables of plain values, then builds a
 * month's cells and week bars under a fixed clock. Months and today's date are passed in as
 * arguments, so the table tests need no fixture. In the bar test the weeks computed for a month
 * are fed one by one into week bars, and the circles left active must add up to exactly that
 * month.
 */
#include "browsing/daily/monthly_calendar.h"

#include <gtest/gtest.h>

#include "data/databases/sparvo_db.h"
#include "engine/core/system_clock.h"
#include "tests/browsing/cells_test_support.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Engine::DateTime;
using Velmo::Sparvo::MonthlyCalendar;
using Velmo::Sparvo::MonthlyDailySparvoPopupViewData;
using Month = MonthlyDailySparvoPopupViewData;

// Argument-dependent lookup from inside GoogleTest would not find an operator in this unnamed
// namespace, so the tests compare with `==` themselves and pass the result to `EXPECT_TRUE`.
bool operator==(const Month& a, const Month& b) {
  return a.SelectedMonth == b.SelectedMonth && a.SelectedYear == b.SelectedYear;
}

// The first month is November 2024. An arrow that cannot move returns the month it was given, and
// steps cross the year: before 1/2025 comes 12/2024.
TEST(MonthlyCalendarMonths, TheArrowsWalkFromTheFirstMonthToTheCurrentOneAndNoFurther) {
  const struct {
    DateTime today;
    Month shown;
    Month previous;
    Month next;
  } cases[] = {
      {DateTime(2025, 3, 15), {3, 2025}, {2, 2025}, {3, 2025}},
      {DateTime(2025, 3, 15), {1, 2025}, {12, 2024}, {2, 2025}},
      {DateTime(2025, 3, 15), {12, 2024}, {11, 2024}, {1, 2025}},
      {DateTime(2025, 3, 15), {11, 2024}, {11, 2024}, {12, 2024}},
      {DateTime(2024, 11, 3), {11, 2024}, {11, 2024}, {11, 2024}},
      // A device clock before the first daily artwork: neither arrow walks on.
      {DateTime(2024, 9, 10), {9, 2024}, {9, 2024}, {9, 2024}},
      {DateTime(2024, 9, 10), {10, 2024}, {10, 2024}, {10, 2024}},
      {DateTime(2023, 12, 31), {12, 2023}, {12, 2023}, {12, 2023}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown.SelectedMonth << "/" << c.shown.SelectedYear << " on "
                                    << c.today.ToString("yyyy-MM-dd"));
    EXPECT_TRUE(MonthlyCalendar::Previous(c.shown) == c.previous);
    EXPECT_TRUE(MonthlyCalendar::Next(c.shown, c.today) == c.next);
    // Staying on the same month is what marks an end, so the predicates must agree with the arrows
    // in every row.
    EXPECT_EQ(MonthlyCalendar::IsAtOrBeforeFirstMonth(c.shown), c.previous == c.shown);
    EXPECT_EQ(MonthlyCalendar::IsAtOrAfterCurrentMonth(c.shown, c.today), c.next == c.shown);
  }
}

// Weeks start on Monday and week 0 on 1 January 2024. March 2025 begins in the week of 24
// February, 420 days later, so its first week is 420 / 7 = 60. Numbers before the reference must
// round down: 1 December 2023 lies 31 days earlier and belongs to week -5, where plain integer
// division would give -4.
TEST(MonthlyCalendarMonths, AMonthSpansTheWeeksOfItsFirstAndLastDays) {
  const struct {
    Month month;
    int firstWeek;
    size_t weeks;
  } cases[] = {
      {{3, 2025}, 60, 6},   // Saturday the 1st to Monday the 31st
      {{11, 2024}, 43, 5},  // Friday the 1st
      {{2, 2027}, 161, 4},  // Monday the 1st, 28 days
      {{12, 2023}, -5, 5},  // before the reference Monday
  };
  for (const auto& c : cases) {
    const auto weeks = MonthlyCalendar::WeeksOf(c.month);
    ASSERT_EQ(weeks.size(), c.weeks) << c.month.SelectedMonth << "/" << c.month.SelectedYear;
    for (size_t i = 0; i < weeks.size(); ++i) {
      EXPECT_EQ(weeks[i].WeekNumber, c.firstWeek + static_cast<int>(i));
      EXPECT_TRUE(weeks[i].DisplayDayNumber);
      // A week can reach into a neighboring month, as week 60 does with 24 to 28 February, so each
      // one carries the month whose days may be shown.
      EXPECT_EQ(weeks[i].OnlyShowMonth, c.month.SelectedMonth);
    }
  }
}

// The clock: Saturday 15 March 2025, noon.
class MonthlyCalendarTest : public Testing::Cells::CellsTest {
 protected:
  MonthlyCalendarTest() {
    // Fixed before the progression starts, so that anything it reads from the clock already sees
    // this day.
    Engine::SystemClock::SetFixed(DateTime(2025, 3, 15, 12, 0, 0, Engine::DateTimeKind::Utc));
    StartProgression();
  }
};

TEST_F(MonthlyCalendarTest, TheGridListsTheMonthsDailyArtworksNewestFirst) {
  const DateTime today(2025, 3, 15, 12, 0, 0);
  const auto march = MonthlyCalendar::CreateMonthCollectionData(3, 2025, today);
  // The current month stops at today: cell 0 is day 15 and cell 14 is day 1.
  ASSERT_EQ(march.size(), 15u);
  for (size_t i = 0; i < march.size(); ++i) {
    EXPECT_EQ(march[i].DayNumber, 15 - static_cast<int>(i));
    EXPECT_EQ(march[i].IsCurrentDay, i == 0);
    ASSERT_TRUE(march[i].Drawing);
    EXPECT_EQ(march[i].Drawing->id, Velmo::Sparvo::SparvoDB::GetDailySparvoDrawing(DateTime(2025, 3, march[i].DayNumber))->id);
  }
  // Cell i holds day 15 - i, so day 9 is at index 6.
  EXPECT_EQ(march[15 - 9].Drawing->id, "mysterious_x");
  const auto february = MonthlyCalendar::CreateMonthCollectionData(2, 2025, today);
  // A month that is over lists all its days, and none of them is the current one.
  ASSERT_EQ(february.size(), 28u);
  EXPECT_EQ(february.front().DayNumber, 28);
  EXPECT_EQ(february.back().DayNumber, 1);
  for (const auto& cell : february) EXPECT_FALSE(cell.IsCurrentDay);
}

TEST_F(MonthlyCalendarTest, TheCalendarOfMarchShowsOnlyItsDaysWithTodayChosen) {
  std::vector<Velmo::Sparvo::WeekBarCell*> bars;
  std::vector<int> shownDays, clickableDays;
  const DateTime today(2025, 3, 15, 12, 0, 0);
  Velmo::Sparvo::DayCircleView* selected = nullptr;
  for (const auto& week : MonthlyCalendar::WeeksOf({3, 2025})) {
    auto& bar = Velmo::UI::UIFactory::Create<Velmo::Sparvo::WeekBarCell>(canvas);
    bar.SetSizeAndLayout({320, 100});
    // Only the bar whose week holds today gives back a circle; a null from the others must not
    // overwrite it.
    if (auto* circle = bar.SetData(week, today)) selected = circle;
    bar.SetLayout();
    for (int i = 0; i < 7; ++i) {
      auto& circle = bar.Circle(i);
      // Six bars have 42 circles. Hiding 5 days of February and 6 of April leaves the 31 of March.
      if (!circle.GetGameObject().ActiveSelf()) continue;
      EXPECT_EQ(circle.Date().Month(), 3);
      EXPECT_EQ(circle.mainTitleText->Text(), std::to_string(circle.Date().Day()));
      shownDays.push_back(circle.Date().Day());
      // Days after today are shown but cannot be clicked, which leaves 15 of the 31.
      if (circle.IsClickable()) clickableDays.push_back(circle.Date().Day());
    }
    bars.push_back(&bar);
  }
  ASSERT_EQ(bars.size(), 6u);
  ASSERT_EQ(shownDays.size(), 31u);
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(shownDays[d - 1], d);
  ASSERT_EQ(clickableDays.size(), 15u);
  EXPECT_EQ(clickableDays.back(), 15);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->Date(), DateTime(2025, 3, 15));
  // The chosen circle sits in the third bar while the color is read from the first, so this relies
  // on both having the same configuration.
  EXPECT_EQ(selected->mainTitleText->Color(), bars[0]->dayCircleConfig.CurrentDayTitleColor);
  // The first bar's line runs from Saturday the 1st to Sunday the 2nd only.
  EXPECT_NEAR(bars[0]->backgroundLine->AnchoredPosition().x, bars[0]->Circle(5).RectFrame().AnchoredPosition().x, 1e-3f);
  // Connector i joins circles i and i + 1, counted from Monday as 0. Number 4 would start at the
  // hidden Friday, while number 5 joins Saturday and Sunday.
  EXPECT_FALSE(bars[0]->Connector(4).GetGameObject().ActiveSelf());
  EXPECT_TRUE(bars[0]->Connector(5).GetGameObject().ActiveSelf());
  // The last bar begins on Monday the 31st, so its next circle would be 1 April and stays hidden.
  EXPECT_EQ(bars[5]->Circle(0).Date(), DateTime(2025, 3, 31));
  EXPECT_FALSE(bars[5]->Circle(1).GetGameObject().ActiveSelf());
}

}  // namespace
