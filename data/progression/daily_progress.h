#pragma once
// DailyProgress: the player's record of the days whose daily artwork was completed, a tree
// Year -> Month -> Day kept in the device-local progression record under "DailyProgression":
//   {"YearsProgress":{"2024":{"MonthsProgress":{"11":{"DaysProgress":{"5":{"Progress":{"Completed":true}}}}}}}}
// A missing progress is written as null.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/io/json.h"

namespace Velmo::Sparvo {

class DailyProgress {
 public:
  struct DayProgress {
    bool Completed = false;
  };
  struct Day {
    std::optional<DayProgress> Progress;
  };
  struct Month {
    std::map<int, Day> DaysProgress;
  };
  struct Year {
    std::map<int, Month> MonthsProgress;
  };
  struct DayProgressData {
    Engine::DateTime Date;
    std::optional<DayProgress> Progress;
  };

  static Engine::DateTime StartingDate() { return Engine::DateTime(2024, 11, 1); }
  static Engine::DateTime ReferenceDateForWeekNumber() { return Engine::DateTime(2024, 1, 1); }

  static int GetWeekNumber(const Engine::DateTime& date);
  // The 7 days of the week, Monday first.
  std::vector<DayProgressData> GetWeekProgress(int weekNumber) const;
  std::vector<DayProgressData> GetMonthProgress(const Engine::DateTime& date) const;
  const Day* GetDay(const Engine::DateTime& date) const;
  std::optional<DayProgress> GetDayProgress(const Engine::DateTime& date) const;
  void AddProgress(const Engine::DateTime& date, DayProgress progress);
  // Stores this record through the device-local progression's setter.
  void SaveProgression() const;
  // Rebuilt from the save database for every day from StartingDate to today, then stored once.
  void RebuildEntireProgress();

  Engine::Json::Value ToJson() const;
  // Throws Engine::JsonError for a tree of the wrong form.
  static DailyProgress FromJson(const Engine::Json::Value& value);

  std::map<int, Year> YearsProgress;
};

}  // namespace Velmo::Sparvo
