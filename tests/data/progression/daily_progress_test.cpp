/*
 * Checks the calendar tree that records on which days the daily artwork was completed: its week
 * numbers, its week and month lists, its JSON form and its rebuild from the database. The
 * DailyProgressWeeks tests work on a tree of their own and need no database. The DailyProgressTest
 * tests start the progression, store completed creations and rebuild the shared tree, then compare
 * it with the text in the settings store. A rebuild walks from the first daily date to the current
 * day, so its result depends on the fixed clock.
 */
#include "data/progression/daily_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "engine/core/system_clock.h"
#include "engine/io/settings_store.h"
#include "tests/data/progression/progression_test_support.h"

namespace {

using Engine::DateTime;
using Velmo::Sparvo::DailyProgress;
using Velmo::Sparvo::SparvoDB;

class DailyProgressTest : public DataTesting::ProgressionTest {
 protected:
  // Gives each artwork one completed creation under the id of its first level, such as daily_c_l1,
  // and stores them in a single call.
  static void Complete(const std::vector<std::string>& drawings) {
    std::vector<Velmo::Sparvo::Creation> creations;
    for (const auto& drawing : drawings) {
      Velmo::Sparvo::Creation done;
      done.id = drawing + "_l1";
      done.sparvo = drawing;
      done.type = Velmo::Sparvo::CreationStatus::COMPLETED;
      creations.push_back(done);
    }
    SparvoDB::AddCreations(creations);
  }
  // Reads the tree back from the settings store instead of from memory, so a comparison with it
  // proves that the rebuild saved by itself.
  static std::string StoredDaily() {
    const auto stored = Engine::Json::Parse(Engine::SettingsStore::GetString("com.velmo.sparvo.user_progression_local"));
    return Engine::Json::Write(stored["DailyProgression"]);
  }
};

TEST(DailyProgressWeeks, WeekNumbersFloorFromTheReferenceMonday) {
  // Week 0 starts on Monday, 1 January 2024, and the days since then are divided by 7 and rounded
  // down. 15 March 2025 is day 439, and 439 / 7 = 62.7 gives 62. Before the reference, rounding
  // towards zero would be wrong: 24 December 2023 is day -8, and -8 / 7 = -1.14 must give -2.
  const struct {
    DateTime date;
    int week;
  } cases[] = {
      {DateTime(2024, 1, 1), 0},           {DateTime(2024, 1, 7, 23, 59, 0), 0}, {DateTime(2024, 1, 8), 1},
      {DateTime(2024, 10, 28), 43},        {DateTime(2024, 11, 1, 18, 0, 0), 43}, {DateTime(2025, 3, 15), 62},
      {DateTime(2023, 12, 31, 12, 0, 0), -1}, {DateTime(2023, 12, 25), -1},    {DateTime(2023, 12, 24), -2},
  };
  for (const auto& c : cases) EXPECT_EQ(DailyProgress::GetWeekNumber(c.date), c.week) << c.date.ToString("yyyy-MM-dd HH:mm");
  // A week before the reference still starts on its Monday.
  EXPECT_EQ(DailyProgress().GetWeekProgress(-1).front().Date, DateTime(2023, 12, 25));
}

TEST(DailyProgressWeeks, WeekAndMonthListsCarryTheProgressOfTheirOwnDays) {
  DailyProgress tree;
  // The time of day must not matter: progress added at 09:30 has to turn up in the list entry
  // dated midnight.
  tree.AddProgress(DateTime(2024, 11, 1, 9, 30, 0), {true});
  tree.AddProgress(DateTime(2025, 2, 28), {true});
  const auto week = tree.GetWeekProgress(43);
  ASSERT_EQ(week.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(week[i].Date, DateTime(2024, 10, 28).AddDays(i));
    // Week 43 starts on 28 October, so 1 November is at index 4. The week crosses a month boundary
    // and has to read from two months of the tree.
    EXPECT_EQ(week[i].Progress.has_value(), i == 4) << i;  // 28 to 31 October carry none
  }
  const struct {
    // Any day selects its month. The lengths cover a common February, a leap one and a month of 30
    // days.
    DateTime month;
    size_t days;
  } months[] = {{DateTime(2025, 2, 10), 28}, {DateTime(2028, 2, 10), 29}, {DateTime(2024, 11, 30), 30}};
  for (const auto& m : months) {
    const auto list = tree.GetMonthProgress(m.month);
    ASSERT_EQ(list.size(), m.days);
    for (size_t d = 0; d < list.size(); ++d) {
      EXPECT_EQ(list[d].Date, DateTime(m.month.Year(), m.month.Month(), static_cast<int>(d) + 1));
      // The expected days are 28 February 2025 and 1 November 2024. February 2028 must stay
      // without progress although the tree knows a February of another year.
      EXPECT_EQ(list[d].Progress.has_value(), list[d].Date == DateTime(2025, 2, 28) || list[d].Date == DateTime(2024, 11, 1));
    }
  }
}

TEST(DailyProgressWeeks, StoredFormRoundTripsAndAReplacedDayStaysOneNode) {
  DailyProgress tree;
  tree.AddProgress(DateTime(2024, 11, 1), {false});
  // The second value for the same day replaces the first, so the JSON below has a single node "1"
  // that holds true.
  tree.AddProgress(DateTime(2024, 11, 1), {true});
  EXPECT_EQ(Engine::Json::Write(tree.ToJson()),
            R"({"YearsProgress":{"2024":{"MonthsProgress":{"11":{"DaysProgress":{"1":{"Progress":{"Completed":true}}}}}}}})");
  const auto back = DailyProgress::FromJson(Engine::Json::Parse(
      R"({"YearsProgress":{"2024":{"MonthsProgress":{"11":{"DaysProgress":{"1":{"Progress":{"Completed":true}},"2":{"Progress":null}}}}}}})"));
  EXPECT_TRUE(back.GetDayProgress(DateTime(2024, 11, 1))->Completed);
  // Day 2 was stored with a null progress: its node exists, but it carries no value. A missing
  // month or a missing year gives no node at all.
  EXPECT_NE(back.GetDay(DateTime(2024, 11, 2)), nullptr);
  EXPECT_FALSE(back.GetDayProgress(DateTime(2024, 11, 2)));
  EXPECT_EQ(back.GetDay(DateTime(2024, 12, 1)), nullptr);
  EXPECT_EQ(back.GetDay(DateTime(2025, 11, 1)), nullptr);
}

TEST_F(DailyProgressTest, ARebuildMarksTheDaysWhoseDailyArtworkIsCompletedAndSavesOnce) {
  StartProgression();
  Complete({"daily_c"});
  auto& tree = Velmo::Sparvo::UserLocalProgression::DailyProgression();
  tree.AddProgress(DateTime(2025, 1, 1), {true});  // not backed by the database: gone after the rebuild
  tree.RebuildEntireProgress();
  EXPECT_FALSE(tree.GetDayProgress(DateTime(2025, 1, 1)));
  // daily_c is the artwork of 8 March, so its completed creation marks that day.
  EXPECT_TRUE(tree.GetDayProgress(DateTime(2025, 3, 8))->Completed);
  EXPECT_EQ(StoredDaily(),
            R"({"YearsProgress":{"2025":{"MonthsProgress":{"3":{"DaysProgress":{"8":{"Progress":{"Completed":true}}}}}}}})");
}

TEST_F(DailyProgressTest, ARebuildAgreesWithTheRuleOfEachDay) {
  StartProgression();
  // Both candidates of 9 March, both of 8 March, an artwork released after midnight, and the
  // tutorial, which every day without an artwork of its own shows and which never counts.
  Complete({"daily_a", "mysterious_x", "daily_b", "daily_d", "daily_e", "tutonoheart_001"});
  auto& tree = Velmo::Sparvo::UserLocalProgression::DailyProgression();
  tree.RebuildEntireProgress();
  int completed = 0;
  // Each day from the first daily date to the clock's 10 March is held against the database's own
  // rule. A day that is not completed must have no node, rather than a node that says false.
  for (DateTime day = DailyProgress::StartingDate(); day <= DateTime(2025, 3, 10); day = day.AddDays(1)) {
    const bool expected = SparvoDB::IsDailySparvoDrawingCompleted(day);
    completed += expected;
    EXPECT_EQ(tree.GetDay(day) != nullptr, expected) << day.ToString("yyyy-MM-dd");
  }
  // Without this lower bound the loop would also pass if neither side found a completed day.
  EXPECT_GE(completed, 2);
  EXPECT_FALSE(tree.GetDay(DateTime(2024, 11, 1)));  // a tutorial day
}

TEST_F(DailyProgressTest, ARebuildWithNothingToMarkStoresAnEmptyTree) {
  StartProgression();
  auto& tree = Velmo::Sparvo::UserLocalProgression::DailyProgression();
  tree.AddProgress(DateTime(2025, 3, 8), {true});
  // Saving first puts the day into the store, so the check below shows that the rebuild overwrote
  // it with an empty tree.
  tree.SaveProgression();
  tree.RebuildEntireProgress();
  EXPECT_TRUE(tree.YearsProgress.empty());
  EXPECT_EQ(StoredDaily(), R"({"YearsProgress":{}})");

  // A clock before the first daily artwork: nothing to walk, still saved.
  Complete({"daily_c"});
  tree.AddProgress(DateTime(2025, 3, 8), {true});
  // The completed daily_c would mark 8 March again under the usual clock. On this date the walk
  // has no days, yet the old tree must still be cleared.
  Engine::SystemClock::SetFixed(DateTime(2024, 10, 20, 12, 0, 0, Engine::DateTimeKind::Utc));
  tree.RebuildEntireProgress();
  EXPECT_TRUE(tree.YearsProgress.empty());
  EXPECT_EQ(StoredDaily(), R"({"YearsProgress":{}})");
}

}  // namespace
