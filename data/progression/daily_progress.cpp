/*
 * Keeps daily results in nested ordered maps keyed by year, month and day number, and turns them
 * into week lists, month lists and JSON. Lookups go through GetDay, which adds no nodes, while
 * AddProgress creates the missing ones and changes memory only. Storing is a separate step:
 * SaveProgression hands over the whole tree, and RebuildEntireProgress calls it once after
 * refilling.
 */
#include "data/progression/daily_progress.h"

#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Json::Value;

// A missing or null member reads as one shared empty object, so FromJson needs no special case for
// an absent level, while a parent that is not an object throws. The result refers into the given
// object or to the static, so the object must outlive it.
const Value& Member(const Value& object, const char* key) {
  if (!object.is_object()) throw Engine::JsonError(std::string("Expected an object holding '") + key + "'.");
  static const Value empty = Value::object();
  const Value* member = Engine::Json::Find(object, key);
  return member && !member->is_null() ? *member : empty;
}

}  // namespace

int DailyProgress::GetWeekNumber(const Engine::DateTime& date) {
  const int64_t days = (date.Date() - ReferenceDateForWeekNumber()).Ticks() / Engine::TimeSpan::TicksPerDay;
  // Floor, not truncation: the days before the reference Monday form weeks -1, -2, ... of their own.
  const int64_t week = days >= 0 ? days / 7 : -((-days + 6) / 7);
  // 7 January 2024 is day 6, so week 0, and 8 January is day 7, so week 1. Going back, day -1
  // gives -((1 + 6) / 7) = -1, day -7 gives -(13 / 7) = -1, and day -8 gives -(14 / 7) = -2.
  return static_cast<int>(week);
}

std::vector<DailyProgress::DayProgressData> DailyProgress::GetWeekProgress(int weekNumber) const {
  std::vector<DayProgressData> days;
  for (int i = 0; i < 7; ++i) {
    // The inverse of GetWeekNumber: week 1 with i = 2 lies 7 + 2 = 9 days after the reference
    // Monday, which is 10 January 2024.
    const Engine::DateTime day = ReferenceDateForWeekNumber().AddDays(7.0 * weekNumber + i);
    const Day* node = GetDay(day);
    // Days with nothing recorded still get an entry, with an empty Progress, so the list has seven
    // entries in date order.
    days.push_back({day, node ? node->Progress : std::nullopt});
  }
  return days;
}

std::vector<DailyProgress::DayProgressData> DailyProgress::GetMonthProgress(const Engine::DateTime& date) const {
  std::vector<DayProgressData> days;
  const int count = Engine::DateTime::DaysInMonth(date.Year(), date.Month());
  for (int d = 1; d <= count; ++d) {
    const Engine::DateTime day(date.Year(), date.Month(), d);
    days.push_back({day, GetDayProgress(day)});
  }
  return days;
}

const DailyProgress::Day* DailyProgress::GetDay(const Engine::DateTime& date) const {
  auto year = YearsProgress.find(date.Year());
  if (year == YearsProgress.end()) return nullptr;
  auto month = year->second.MonthsProgress.find(date.Month());
  if (month == year->second.MonthsProgress.end()) return nullptr;
  auto day = month->second.DaysProgress.find(date.Day());
  return day == month->second.DaysProgress.end() ? nullptr : &day->second;
}

std::optional<DailyProgress::DayProgress> DailyProgress::GetDayProgress(const Engine::DateTime& date) const {
  const Day* day = GetDay(date);
  return day ? day->Progress : std::nullopt;
}

void DailyProgress::AddProgress(const Engine::DateTime& date, DayProgress progress) {
  YearsProgress[date.Year()].MonthsProgress[date.Month()].DaysProgress[date.Day()].Progress = progress;
}

void DailyProgress::SaveProgression() const { UserLocalProgression::SetDailyProgression(*this); }

void DailyProgress::RebuildEntireProgress() {
  YearsProgress.clear();
  const Engine::DateTime today = Velmo::Utility::DateTimeUtility::GameNow().Date();
  // When the game clock stands before the starting date the database is not asked, and the emptied
  // tree is still saved.
  if (today >= StartingDate())
    for (const Engine::DateTime& day : SparvoDB::GetCompletedDailySparvoDays(StartingDate(), today))
      AddProgress(day, DayProgress{true});
  SaveProgression();
}

Value DailyProgress::ToJson() const {
  Value years = Value::object();
  for (const auto& [y, year] : YearsProgress) {
    Value months = Value::object();
    for (const auto& [m, month] : year.MonthsProgress) {
      Value days = Value::object();
      for (const auto& [d, day] : month.DaysProgress) {
        Value progress = day.Progress ? Value{{"Completed", day.Progress->Completed}} : Value(nullptr);
        days[Engine::Json::IntKey(d)] = Value{{"Progress", progress}};
      }
      months[Engine::Json::IntKey(m)] = Value{{"DaysProgress", days}};
    }
    years[Engine::Json::IntKey(y)] = Value{{"MonthsProgress", months}};
  }
  return Value{{"YearsProgress", years}};
}

DailyProgress DailyProgress::FromJson(const Value& value) {
  DailyProgress tree;
  tree.YearsProgress = Engine::Json::ReadIntMap<Year>(Member(value, "YearsProgress"), [](const Value& y) {
    Year year;
    year.MonthsProgress = Engine::Json::ReadIntMap<Month>(Member(y, "MonthsProgress"), [](const Value& m) {
      Month month;
      month.DaysProgress = Engine::Json::ReadIntMap<Day>(Member(m, "DaysProgress"), [](const Value& d) {
        Day day;
        const Value& progress = Member(d, "Progress");
        // Member returns an empty object for a missing or null Progress as well as for a stored
        // {}, so the branch below looks at the raw member again. A stored {} becomes a progress
        // with Completed false, while null or absent leaves the optional empty.
        if (progress.is_object() && !progress.empty())
          day.Progress = DayProgress{Engine::Json::Optional<bool>(progress, "Completed").value_or(false)};
        else if (const Value* p = Engine::Json::Find(d, "Progress"); p && p->is_object())
          day.Progress = DayProgress{};
        return day;
      });
      return month;
    });
    return year;
  });
  return tree;
}

}  // namespace Velmo::Sparvo
