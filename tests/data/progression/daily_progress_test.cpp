#include "data/progression/daily_progress.h"

#include <gtest/gtest.h>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "engine/io/settings_store.h"
#include "tests/data/progression/progression_test_support.h"

namespace {

using Engine::DateTime;
using Velmo::Sparvo::DailyProgress;

class DailyProgressTest : public DataTesting::ProgressionTest {};

TEST_F(DailyProgressTest, WeeksRunMondayToSundayAndMonthsHaveTheirLength) {
  DailyProgress tree;
  tree.AddProgress(DateTime(2024, 11, 1), {true});
  tree.AddProgress(DateTime(2024, 11, 1), {true});  // replaces, never two nodes
  EXPECT_EQ(DailyProgress::GetWeekNumber(DateTime(2024, 1, 7)), 0);
  EXPECT_EQ(DailyProgress::GetWeekNumber(DateTime(2024, 11, 1, 18, 0, 0)), 43);
  const auto week = tree.GetWeekProgress(43);
  ASSERT_EQ(week.size(), 7u);
  EXPECT_EQ(week[0].Date, DateTime(2024, 10, 28));
  EXPECT_FALSE(week[3].Progress);
  EXPECT_TRUE(week[4].Progress && week[4].Progress->Completed);
  EXPECT_EQ(tree.GetMonthProgress(DateTime(2025, 2, 10)).size(), 28u);
  EXPECT_EQ(tree.GetMonthProgress(DateTime(2028, 2, 10)).size(), 29u);
  EXPECT_EQ(Engine::Json::Write(tree.ToJson()),
            R"({"YearsProgress":{"2024":{"MonthsProgress":{"11":{"DaysProgress":{"1":{"Progress":{"Completed":true}}}}}}}})");
  const auto back = DailyProgress::FromJson(Engine::Json::Parse(
      R"({"YearsProgress":{"2024":{"MonthsProgress":{"11":{"DaysProgress":{"1":{"Progress":{"Completed":true}},"2":{"Progress":null}}}}}}})"));
  EXPECT_TRUE(back.GetDayProgress(DateTime(2024, 11, 1))->Completed);
  EXPECT_NE(back.GetDay(DateTime(2024, 11, 2)), nullptr);
  EXPECT_FALSE(back.GetDayProgress(DateTime(2024, 11, 2)));
}

TEST_F(DailyProgressTest, ARebuildMarksTheDaysWhoseDailyArtworkIsCompletedAndSavesOnce) {
  StartProgression();
  Velmo::Sparvo::Creation done;
  done.id = "daily_c_l1";
  done.sparvo = "daily_c";
  done.type = Velmo::Sparvo::CreationStatus::COMPLETED;
  Velmo::Sparvo::SparvoDB::AddCreations({done});
  auto& tree = Velmo::Sparvo::UserLocalProgression::DailyProgression();
  tree.AddProgress(DateTime(2025, 1, 1), {true});  // not backed by the database: gone after the rebuild
  tree.RebuildEntireProgress();
  EXPECT_FALSE(tree.GetDayProgress(DateTime(2025, 1, 1)));
  EXPECT_TRUE(tree.GetDayProgress(DateTime(2025, 3, 8))->Completed);
  const auto stored = Engine::Json::Parse(Engine::SettingsStore::GetString("com.velmo.sparvo.user_progression_local"));
  EXPECT_EQ(Engine::Json::Write(stored["DailyProgression"]),
            R"({"YearsProgress":{"2025":{"MonthsProgress":{"3":{"DaysProgress":{"8":{"Progress":{"Completed":true}}}}}}}})");
}

}  // namespace
