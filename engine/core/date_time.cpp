/*
 * Implements a calendar date and time as one count of ticks since 0001-01-01 plus a kind that says
 * which clock it belongs to. Constructors turn calendar fields into ticks, the getters turn ticks
 * back through std::chrono, and arithmetic works on the ticks and builds a new value with the same
 * kind. Calendar arithmetic and field checks throw std::out_of_range rather than leave the range 0
 * to MaxTicks, while conversions between local time and UTC clamp to it. Text work is passed on to
 * DateTimeText.
 */
#include "engine/core/date_time.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/core/date_time_text.h"
#include "engine/core/system_clock.h"

namespace Engine {
namespace {

namespace chr = std::chrono;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysToUnixEpoch = 719'162;

// Drops the time of day by whole division, which rounds down because ticks are never negative in a
// DateTime. The day count is then moved to the 1970 base that sys_days uses.
chr::year_month_day CivilFromTicks(int64_t ticks) {
  const int64_t days = ticks / TimeSpan::TicksPerDay;
  return chr::year_month_day(chr::sys_days(chr::days(days - kDaysToUnixEpoch)));
}

int64_t TicksFromDate(int year, int month, int day) {
  // The order of the tests matters: DaysInMonth throws its own message for a bad month, so the
  // month is checked before it is called.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  const chr::sys_days days(chr::year(year) / chr::month(static_cast<unsigned>(month)) /
                           chr::day(static_cast<unsigned>(day)));
  // For 1970-01-02 the count since the epoch is 1, so the result is 719,163 days' worth of ticks.
  return (days.time_since_epoch().count() + kDaysToUnixEpoch) * TimeSpan::TicksPerDay;
}

int64_t TicksFromTime(int hour, int minute, int second, int millisecond) {
  // Second 60 is refused, so leap seconds cannot be represented.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw std::out_of_range("Hour, Minute, Second and Millisecond parameters describe an un-representable DateTime.");
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
         millisecond * TimeSpan::TicksPerMillisecond;
}

void CheckTicks(int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::MaxTicks)
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
}

// Rounds to the nearest tick, halves away from zero: 0.5 days gives half of TicksPerDay.
int64_t UnitsToTicks(double value, int64_t ticksPerUnit) {
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  // Casting NaN or a value too large for int64_t would be undefined. AddTicks makes the exact
  // check against the current value.
  if (!(ticks >= -static_cast<double>(DateTime::MaxTicks) && ticks <= static_cast<double>(DateTime::MaxTicks)))
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return static_cast<int64_t>(ticks);
}

// Used by the time zone conversions, where an offset near either end of the calendar would leave
// the range: 00:30 on 0001-01-01, one hour ahead of UTC, becomes tick 0.
int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks); }

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(TicksFromDate(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(TicksFromDate(year, month, day) + TicksFromTime(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
  constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // Tested before the multiplication below, which could overflow for large inputs.
  if (seconds < minSeconds || seconds > maxSeconds) throw std::out_of_range("Unix time out of range.");
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) { return chr::year(year).is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
  // February has 29 days under the Gregorian rule: 2000 was a leap year, 1900 was not.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const { return static_cast<int>(CivilFromTicks(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).day())); }

int DateTime::DayOfYear() const {
  // The whole days since 1 January, counted from one: 1 February gives 31 + 1 = 32 at any time of
  // day.
  return static_cast<int>((ticks_ - TicksFromDate(Year(), 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

// Compares against the room left on each side instead of adding first, so the sum cannot overflow.
// Negating ticks_ is fine because it is never negative, whereas negating the argument would
// overflow for the smallest int64_t.
DateTime DateTime::AddTicks(int64_t ticks) const {
  // Both operands are within ±MaxTicks here or the check below catches the overflow first.
  if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_))
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  const int64_t result = ticks_ + ticks;
  CheckTicks(result);
  return DateTime(result, kind_);
}

DateTime DateTime::AddMilliseconds(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerDay)); }

// Moves by calendar months and keeps the time of day. A day the target month lacks becomes that
// month's last day, so adding a month and taking it away again may not return to the start: 31
// January goes to 29 February 2024 and back to 29 January.
DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000) throw std::out_of_range("Months value must be between +/-120000.");
  const chr::year_month_day ymd = CivilFromTicks(ticks_);
  // Months counted from year 0 with January as 0, so that division and remainder split them again:
  // January 2024 plus 1 is 24,289, which gives year 2024 and remainder 1, hence February.
  const int64_t total = static_cast<int>(ymd.year()) * 12LL + (static_cast<unsigned>(ymd.month()) - 1) + months;
  const int year = static_cast<int>(total / 12);
  const int month = static_cast<int>(total % 12) + 1;
  // A negative total would give a meaningless month above, so it must be refused before year and
  // month are used.
  if (total < 0 || year < 1 || year > 9999)
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  const int day = std::min(static_cast<int>(static_cast<unsigned>(ymd.day())), DaysInMonth(year, month));
  return DateTime(TicksFromDate(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // The limit matches that of AddMonths, since 10,000 * 12 = 120,000, and keeps the product small.
  // From 29 February, a step to a common year lands on 28 February.
  if (years < -10000 || years > 10000) throw std::out_of_range("Years value must be between +/-10000.");
  return AddMonths(years * 12);
}

TimeSpan DateTime::UtcOffset() const {
  switch (kind_) {
    case DateTimeKind::Utc: return TimeSpan();
    case DateTimeKind::Local:
    // An unspecified kind is read as local time.
    case DateTimeKind::Unspecified: return SystemClock::OffsetAtLocal(ticks_);
  }
  return TimeSpan();
}

// Reads an unspecified kind as local time, whereas ToLocalTime reads it as UTC. The same
// unspecified value is therefore shifted in opposite directions by the two, and callers should
// settle the kind first.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(Clamp(ticks_ - SystemClock::OffsetAtLocal(ticks_).Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // The offset is looked up by UTC ticks here, but by local ticks in ToUniversalTime, because each
  // starts from a different clock.
  return DateTime(Clamp(ticks_ + SystemClock::OffsetAtUtc(ticks_).Ticks()), DateTimeKind::Local);
}

int64_t DateTime::ToUnixTimeSeconds() const {
  const int64_t since = ToUniversalTime().ticks_ - UnixEpochTicks;
  int64_t seconds = since / TimeSpan::TicksPerSecond;
  // Division rounds toward zero, so times before 1970 need a step down: half a second before the
  // epoch divides to 0 and becomes -1.
  if (since % TimeSpan::TicksPerSecond < 0) --seconds;
  return seconds;
}

std::string DateTime::ToString(std::string_view format) const {
  return ToString(format, DateTimeFormatInfo::Invariant());
}

std::string DateTime::ToString(std::string_view format, const DateTimeFormatInfo& info) const {
  return DateTimeText::Format(*this, format, info);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format,
                                                DateTimeStyles styles) {
  return DateTimeText::ParseExact(text, format, DateTimeFormatInfo::Invariant(), styles);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format,
                                                const DateTimeFormatInfo& info, DateTimeStyles styles) {
  return DateTimeText::ParseExact(text, format, info, styles);
}

// Throwing form of TryParseExact with the invariant format data; the FormatError quotes the text
// but not the format.
DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeStyles styles) {
  if (auto result = TryParseExact(text, format, styles)) return *result;
  throw FormatError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeStyles styles) {
  return DateTimeText::ParseGeneral(text, styles, false);
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
  if (auto result = TryParse(text, styles)) return *result;
  throw FormatError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

std::optional<DateTime> DateTime::TryParseIso8601(std::string_view text) {
  // Shares the general parser with TryParse but passes true as its last argument and fixes the
  // style to RoundtripKind.
  return DateTimeText::ParseGeneral(text, DateTimeStyles::RoundtripKind, true);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
  // Indexed by the numeric value of the kind, so the names must stay in the order of
  // DateTimeKind's values.
  static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local"};
  return out << value.ToString("yyyy-MM-ddTHH:mm:ss.fffffff") << " (" << kKinds[static_cast<int>(value.Kind())] << ")";
}

}  // namespace Engine
