#pragma once
// DateTime: a calendar date and time of day in 100-ns ticks since 0001-01-01 00:00, with a kind
// (Unspecified, Utc, Local), in the shape the stored data and the game's date rules expect.
//
// Local time is the zone of the system clock (engine/core/system_clock.h): the process's zone,
// or a fixed offset set by tests. Conversions never throw on a daylight-saving gap or overlap:
// a local time that falls in a gap, or twice in an overlap, is read with the standard offset.
//
// Text forms are invariant unless a DateTimeFormatInfo is given: culture data (names,
// separators, standard patterns) comes in through that record, the formatter and the exact
// parser stay the same.
#include <array>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/format_error.h"
#include "engine/core/time_span.h"

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

// How a parsed text without a zone is read, and what a text with a zone becomes. By default a
// text with an offset (or "Z", "GMT") is converted to local time (kind Local) and one without
// stays Unspecified.
enum class DateTimeStyles : unsigned {
  None = 0,
  AdjustToUniversal = 1,  // the result is converted to UTC (kind Utc)
  AssumeLocal = 2,        // a text without a zone is local time
  AssumeUniversal = 4,    // a text without a zone is UTC
  RoundtripKind = 8,      // "Z" gives kind Utc, an offset gives Local, none gives Unspecified
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
  return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(DateTimeStyles set, DateTimeStyles flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// Names, separators and standard patterns of a culture. Invariant() is the invariant culture;
// culture-specific records are filled from ICU elsewhere.
struct DateTimeFormatInfo {
  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> abbreviatedMonthNames;
  std::array<std::string, 7> dayNames;  // Sunday first
  std::array<std::string, 7> abbreviatedDayNames;
  std::string amDesignator;
  std::string pmDesignator;
  std::string dateSeparator;  // what '/' in a pattern stands for
  std::string timeSeparator;  // what ':' in a pattern stands for
  std::string shortDatePattern;     // "d"
  std::string longDatePattern;      // "D"
  std::string shortTimePattern;     // "t"
  std::string longTimePattern;      // "T"
  std::string fullDateTimePattern;  // "F"
  std::string monthDayPattern;      // "m", "M"
  std::string yearMonthPattern;     // "y", "Y"

  static const DateTimeFormatInfo& Invariant();
  // The custom pattern of a one-letter standard format; empty when the letter is not one.
  std::string StandardPattern(char letter) const;
};

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Throws std::out_of_range when the ticks or a component are out of range.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }
  // Kind Utc; whole seconds since 1970-01-01 00:00 UTC.
  static DateTime FromUnixTimeSeconds(int64_t seconds);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  int DayOfYear() const;
  // Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Arithmetic keeps the kind and throws std::out_of_range outside the calendar's range.
  // Fractional amounts are rounded to the nearest tick.
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  // The day is clamped to the length of the resulting month (01-31 plus one month is 02-28/29).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  // The difference of the ticks; kinds are not looked at.
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  // Comparisons look at the ticks only, as the stored dates of both kinds are compared so.
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  // Utc stays; Local and Unspecified are read as local time. Clamped to the calendar's range.
  DateTime ToUniversalTime() const;
  // Local stays; Utc and Unspecified are read as UTC. Clamped to the calendar's range.
  DateTime ToLocalTime() const;
  // Whole seconds since 1970-01-01 00:00 UTC of this time converted to UTC (rounded down).
  int64_t ToUnixTimeSeconds() const;
  // The offset of local time from UTC at this moment (zero for kind Utc).
  TimeSpan UtcOffset() const;

  // Formatting with .NET's custom specifiers (y M d h H m s f F t z K g, ':' '/' quotes '\' '%')
  // or a one-letter standard format: "d" "D" "f" "F" "g" "G" "m" "M" "o" "O" "r" "R" "s" "t" "T"
  // "u" "y" "Y". The empty format is "G" ("MM/dd/yyyy HH:mm:ss" invariant). "r" and "u" format
  // the value as it is: convert to UTC first. Throws FormatError on an unknown standard letter.
  std::string ToString(std::string_view format = "G") const;
  std::string ToString(std::string_view format, const DateTimeFormatInfo& info) const;
  // "yyyy-MM-ddTHH:mm:ss.FFFFFFFK": no fraction when it is 0, "Z" for UTC, "+hh:mm" for local.
  std::string ToIso8601() const { return ToString("yyyy-MM-dd'T'HH:mm:ss.FFFFFFFK"); }
  // RFC 1123 of this time converted to UTC: "ddd, dd MMM yyyy HH:mm:ss GMT".
  std::string ToRfc1123() const { return ToUniversalTime().ToString("r"); }

  // Exact parsing: the text must match the format entirely (same specifiers as ToString).
  // Without any date in the format the date is today's; without a year, this year's.
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format,
                                               DateTimeStyles styles = DateTimeStyles::None);
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format,
                                               const DateTimeFormatInfo& info, DateTimeStyles styles);
  // Throws FormatError when the text does not match.
  static DateTime ParseExact(std::string_view text, std::string_view format,
                             DateTimeStyles styles = DateTimeStyles::None);

  // The invariant general parser: a date alone or a date with a time, in one of the forms
  //   yyyy-M-d, yyyy/M/d, M/d/yyyy (invariant month first), d MMM yyyy, MMM d[,] yyyy,
  //   an optional leading day name ("Tue, 01 Jan 2019 ..."),
  // a time H:mm[:ss[.fffffff]] with optional AM/PM after 'T', a blank or nothing, and an
  // optional zone "Z", "GMT", "UTC" or "+hh[:mm]"; a time alone is today's. Blanks around the
  // text are ignored. Each form reads as .NET's invariant DateTime.Parse reads it.
  static std::optional<DateTime> TryParse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
  // Throws FormatError when the text does not parse.
  static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
  // ISO 8601 only (yyyy-MM-dd[Thh:mm[:ss[.fffffff]]][zone]), as the JSON texts carry it: "Z"
  // gives kind Utc, an offset gives Local (converted), none gives Unspecified.
  static std::optional<DateTime> TryParseIso8601(std::string_view text);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Writes the date, the time to the tick and the kind, for logs and test output.
std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace Engine
