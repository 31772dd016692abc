/*
 * Checks the list of weeks behind the daily strip, built from a given moment, and the test that
 * tells when a built list no longer fits the current week. No clock or screen is needed, as each
 * date is passed in.
 */
#include "browsing/daily/daily_weeks.h"

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Velmo::Sparvo::DailyWeeks;

TEST(DailyWeeks, TheStripRunsFromTheFirstDailyWeekToTheCurrentOne) {
  const struct {
    DateTime now;
    // The expected numbers fit Monday weeks counted from 0 at 1 January 2024: 10 March 2025 is 434
    // days later, and 434 / 7 = 62.
    int lastWeek;  // -1: no week at all
  } cases[] = {
      {DateTime(2025, 3, 10, 12, 0, 0), 62}, {DateTime(2024, 11, 1), 43}, {DateTime(2024, 10, 28), 43},
      {DateTime(2024, 10, 27, 23, 0, 0), -1}, {DateTime(2023, 12, 31), -1}, {DateTime(2027, 12, 31), 208},
  };
  for (const auto& c : cases) {
    const auto weeks = DailyWeeks::CreateWeekCollectionData(c.now);
    SCOPED_TRACE(c.now.ToString("yyyy-MM-dd HH:mm"));
    if (c.lastWeek < 0) {
      EXPECT_TRUE(weeks.empty());
      EXPECT_FALSE(DailyWeeks::AreOutdated(weeks, c.now));
      continue;
    }
    ASSERT_EQ(weeks.size(), static_cast<size_t>(c.lastWeek - 43 + 1));
    EXPECT_EQ(weeks.front().WeekNumber, 43);
    EXPECT_EQ(weeks.back().WeekNumber, c.lastWeek);
    EXPECT_FALSE(weeks.back().DisplayDayNumber);
    EXPECT_EQ(weeks.back().OnlyShowMonth, 0);
    EXPECT_FALSE(DailyWeeks::AreOutdated(weeks, c.now));
  }
}

TEST(DailyWeeks, AStripBuiltInAnEarlierWeekIsOutdated) {
  const auto sunday = DailyWeeks::CreateWeekCollectionData(DateTime(2025, 3, 16, 23, 59, 0));
  EXPECT_FALSE(DailyWeeks::AreOutdated(sunday, DateTime(2025, 3, 16, 8, 0, 0)));
  // Two minutes after the strip was built, but Monday begins week 63.
  EXPECT_TRUE(DailyWeeks::AreOutdated(sunday, DateTime(2025, 3, 17, 0, 1, 0)));
  // Built before the first daily week, opened once it has come.
  EXPECT_TRUE(DailyWeeks::AreOutdated({}, DateTime(2024, 11, 1)));
}

}  // namespace
