/*
 * Tests the calendar type: formatting, strict and general parsing, arithmetic, Unix time and
 * conversion between local time and UTC. Parsing tests look at the Kind of the result as well as
 * its clock value, because equality ignores Kind. The local offset belongs to a global clock that
 * the fixtures set up and put back. Most tests use a fixed offset of one hour, while the last
 * fixture switches to the zone of the process to reach daylight saving rules.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/system_clock.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DateTimeStyles;
using Engine::TimeSpan;

// Every test runs with local time at UTC+01:00 unless it chooses otherwise.
class DateTimeTest : public ::testing::Test {
 protected:
  // A fixed offset keeps the expected local times independent of the zone of the machine that runs
  // the tests.
  DateTimeTest() { Engine::SystemClock::SetLocalOffset(TimeSpan(1, 0, 0)); }
  // The clock settings are global, so they are undone here for the tests that follow.
  ~DateTimeTest() override {
    Engine::SystemClock::UseProcessZone();
    Engine::SystemClock::UseRealClock();
  }
};

TEST_F(DateTimeTest, StoredFormsFormatAndReadBack) {
  const DateTime value(2026, 3, 7, 9, 5, 4);
  struct Case {
    const char* format;
    const char* text;
    DateTime readBack;
  };
  // Fields missing from the pattern fall back on reading: without seconds the 4 is lost, and where
  // "23:59" is plain text the time becomes midnight.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm", "2026-03-07 09:05", DateTime(2026, 3, 7, 9, 5, 0)},
      {"yyyy-MM-dd 23:59", "2026-03-07 23:59", DateTime(2026, 3, 7)},  // digits in a pattern are text
      {"yyyy-MM-ddTHH:mm:ss", "2026-03-07T09:05:04", value},
      {"MM/dd/yyyy HH:mm:ss", "03/07/2026 09:05:04", value},
      {"yyyy/dd/MM", "2026/07/03", DateTime(2026, 3, 7)},
      {"G", "03/07/2026 09:05:04", value},
      {"s", "2026-03-07T09:05:04", value},
      {"dddd, dd MMMM yyyy h:mm tt", "Saturday, 07 March 2026 9:05 AM", DateTime(2026, 3, 7, 9, 5, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(value.ToString(c.format), c.text) << c.format;
    const auto parsed = DateTime::TryParseExact(c.text, c.format);
    ASSERT_TRUE(parsed) << c.format;
    EXPECT_EQ(*parsed, c.readBack) << c.format;
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified) << c.format;
  }
}

TEST_F(DateTimeTest, ExactParsingIsStrict) {
  // The birthday picker reads "2020/" + "dd/MM": 29 February exists in 2020 only.
  EXPECT_EQ(DateTime::TryParseExact("2020/29/02", "yyyy/dd/MM"), DateTime(2020, 2, 29));
  // In order: 2021 is no leap year, the month has one digit, a space trails, the time is missing,
  // February has no 30th, hour 24 is out of range, the text is empty, and 7 March 2026 is a
  // Saturday. The first and last entries go with patterns of their own.
  const char* rejected[] = {"2021/29/02", "2026-3-07 09:05", "2026-03-07 09:05 ", "2026-03-07", "2026-02-30 10:00",
                            "2026-03-07 24:00", "", "Tuesday, 07 March 2026 9:05 AM"};
  EXPECT_FALSE(DateTime::TryParseExact(rejected[0], "yyyy/dd/MM"));
  // Skips the first and last entries, which would fail this pattern for the wrong reason.
  for (size_t i = 1; i < std::size(rejected) - 1; ++i)
    EXPECT_FALSE(DateTime::TryParseExact(rejected[i], "yyyy-MM-dd HH:mm")) << rejected[i];
  EXPECT_FALSE(DateTime::TryParseExact(rejected[std::size(rejected) - 1], "dddd, dd MMMM yyyy h:mm tt"));
  // ParseExact reports by exception what TryParseExact reports with an empty result.
  EXPECT_THROW(DateTime::ParseExact("07/03/2026", "yyyy-MM-dd HH:mm"), Engine::FormatError);
}

TEST_F(DateTimeTest, IsoAndRfcForms) {
  const DateTime utc(2026, 12, 17, 10, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToIso8601(), "2026-12-17T10:00:00Z");
  // A tick is 100 ns, so 1,230,000 ticks are 0.123 s. ToIso8601 drops trailing zeros of the
  // fraction, while the "o" format keeps seven digits.
  EXPECT_EQ(utc.AddTicks(1'230'000).ToIso8601(), "2026-12-17T10:00:00.123Z");
  EXPECT_EQ(utc.ToLocalTime().ToIso8601(), "2026-12-17T11:00:00+01:00");
  // With an unspecified kind there is no offset to state, so the text ends after the seconds.
  EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).ToIso8601(), "2026-12-17T10:00:00");
  EXPECT_EQ(utc.ToString("o"), "2026-12-17T10:00:00.0000000Z");
  // RFC 1123 is always UTC: a local time is converted first.
  EXPECT_EQ(utc.ToLocalTime().ToRfc1123(), "Thu, 17 Dec 2026 10:00:00 GMT");

  struct Case {
    const char* text;
    DateTimeKind kind;
    DateTime value;
  };
  // A text with a numeric offset is converted to local time: 12:00 at +02:00 is 10:00 UTC, which
  // is 11:00 at the fixture's +01:00.
  const Case cases[] = {
      {"2026-12-17T10:00:00Z", DateTimeKind::Utc, utc},
      {"2026-12-17T10:00:00.5Z", DateTimeKind::Utc, utc.AddMilliseconds(500)},
      {"2026-12-17T12:00:00+02:00", DateTimeKind::Local, DateTime(2026, 12, 17, 11, 0, 0)},
      {"2026-12-17T10:00:00", DateTimeKind::Unspecified, DateTime(2026, 12, 17, 10, 0, 0)},
  };
  for (const Case& c : cases) {
    const auto parsed = DateTime::TryParseIso8601(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    EXPECT_EQ(*parsed, c.value) << c.text;
  }
  EXPECT_FALSE(DateTime::TryParseIso8601("12/17/2026 10:00:00"));
}

TEST_F(DateTimeTest, GeneralParserReadsTheInvariantForms) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
    DateTimeKind kind = DateTimeKind::Unspecified;
  };
  const DateTime day(2026, 12, 17);
  // Slashed dates put the month first, so "1/2/2026" is 2 January. A GMT suffix or an offset
  // yields a local time: 10:00 GMT reads as 11:00.
  const Case cases[] = {
      {"12/17/2026 00:00:00", day},
      {"12/17/2026", day},
      {"1/2/2026 3:04:05 PM", DateTime(2026, 1, 2, 15, 4, 5)},
      {"2026-12-17", day},
      {"  2026-12-17 13:45  ", DateTime(2026, 12, 17, 13, 45, 0)},
      {"2026-12-17T13:45:30.25", DateTime(2026, 12, 17, 13, 45, 30, 250)},
      {"2026/12/17", day},
      {"17 Dec 2026", day},
      {"December 17, 2026", day},
      {"Thu, 17 Dec 2026 10:00:00 GMT", DateTime(2026, 12, 17, 11, 0, 0), DateTimeKind::Local},
      {"2026-12-17T10:00:00+02:00", DateTime(2026, 12, 17, 9, 0, 0), DateTimeKind::Local},
      {"", std::nullopt},
      {"hello", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"17/12/2026", std::nullopt},  // month first: there is no month 17
      {"2026-12-17T", std::nullopt},
      {"Fri, 17 Dec 2026 10:00:00 GMT", std::nullopt},  // 17 December 2026 is a Thursday
      {"2026-12-17 10:00 junk", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parsed = DateTime::TryParse(c.text);
    // An assertion, since the lines below dereference both optionals and need them to agree.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << "'" << c.text << "'";
    if (!parsed) continue;
    EXPECT_EQ(*parsed, *c.expected) << c.text;
    EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
  }
  EXPECT_THROW(DateTime::Parse("not a date"), Engine::FormatError);
  // The invariant text a stored preference holds reads back.
  const DateTime stored(2026, 12, 17, 8, 30, 0);
  EXPECT_EQ(DateTime::Parse(stored.ToString()), stored);
}

TEST_F(DateTimeTest, CalendarArithmetic) {
  const DateTime jan31(2024, 1, 31, 18, 30, 0);
  // The day is cut to the length of the target month: 31 January plus a month is 29 February in
  // 2024.
  EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 18, 30, 0));
  // The year is added first, giving 31 January 2025, so the month then ends at 28 February.
  EXPECT_EQ(jan31.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 18, 30, 0));
  // One day leads to 1 February 18:30, and the half day adds 12 hours, to 06:30 on the 2nd.
  EXPECT_EQ(jan31.AddDays(1.5), DateTime(2024, 2, 2, 6, 30, 0));
  EXPECT_EQ(jan31.Date(), DateTime(2024, 1, 31));
  EXPECT_EQ(DateTime(2026, 12, 26).GetDayOfWeek(), Engine::DayOfWeek::Saturday);
  EXPECT_EQ(DateTime(1, 1, 1).GetDayOfWeek(), Engine::DayOfWeek::Monday);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  // February 2026 has 28 days: 12 hours are left of the 27th and 24 follow on the 28th, 36 in all,
  // written as 1 day and 12 hours.
  const TimeSpan diff = DateTime(2026, 3, 1) - DateTime(2026, 2, 27, 12, 0, 0);
  EXPECT_EQ(diff.TotalHours(), 36.0);
  EXPECT_EQ(diff.ToString(), "1.12:00:00");
  // Arithmetic past either end of the calendar throws, unlike the zone conversions, which clamp.
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
  // Comparisons look at the clock value only.
  EXPECT_EQ(DateTime(2026, 1, 1, DateTimeKind::Utc), DateTime(2026, 1, 1, DateTimeKind::Local));
}

TEST_F(DateTimeTest, UnixSecondsAndZoneConversions) {
  EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 10, DateTimeKind::Utc).ToUnixTimeSeconds(), 10);
  // Local and unspecified times are local: 01:00:10 at UTC+1 is 10 s after the epoch.
  EXPECT_EQ(DateTime(1970, 1, 1, 1, 0, 10, DateTimeKind::Local).ToUnixTimeSeconds(), 10);
  EXPECT_EQ(DateTime(1970, 1, 1, 1, 0, 10).ToUnixTimeSeconds(), 10);
  // Half a second before the epoch rounds down to -1; cutting off the fraction would give 0.
  EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(-500).ToUnixTimeSeconds(), -1);
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(10), DateTime(1970, 1, 1, 0, 0, 10));

  const DateTime utc(2026, 6, 1, 10, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToLocalTime(), DateTime(2026, 6, 1, 11, 0, 0));
  EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
  // This comparison proves the clock value only, as equality does not look at Kind.
  EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
  // Unspecified is local for ToUniversalTime and UTC for ToLocalTime, as .NET reads it.
  EXPECT_EQ(DateTime(2026, 6, 1, 10, 0, 0).ToUniversalTime(), DateTime(2026, 6, 1, 9, 0, 0));
  EXPECT_EQ(DateTime(2026, 6, 1, 10, 0, 0).ToLocalTime(), DateTime(2026, 6, 1, 11, 0, 0));
  // Conversions clamp at the ends of the calendar instead of failing.
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
  // An unspecified time counts as local here, so at +01:00 the result would fall an hour before
  // the first representable moment.
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
}

// Central European rules as a POSIX TZ text, so the test needs no zone database.
class ProcessZoneTest : public DateTimeTest {
 protected:
  // The base constructor has already set the fixed offset; UseProcessZone replaces it. The old TZ
  // is copied into a string first, because setenv may invalidate the pointer that getenv returned.
  ProcessZoneTest() {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    // POSIX counts offsets westward, so CET-1 means UTC+1. Summer time starts on the last Sunday
    // of March, at 02:00 by default, and ends on the last Sunday of October at 03:00.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    Engine::SystemClock::UseProcessZone();
  }
  // Puts TZ back before the base destructor runs, which selects the process zone again. The
  // optional tells a variable that was not set from one that was set to an empty text.
  ~ProcessZoneTest() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(ProcessZoneTest, DaylightSavingGapsAndOverlapsNeverThrow) {
  struct Case {
    DateTime local;
    DateTime utc;
  };
  // 02:30 on 29 March is skipped by the clock, and 02:30 on 25 October happens at 00:30 and at
  // 01:30 UTC. Both are read with the standard offset, which gives 01:30 UTC.
  const Case cases[] = {
      {DateTime(2026, 1, 15, 12, 0, 0), DateTime(2026, 1, 15, 11, 0, 0)},   // winter, +1
      {DateTime(2026, 7, 1, 12, 0, 0), DateTime(2026, 7, 1, 10, 0, 0)},     // summer, +2
      {DateTime(2026, 3, 29, 2, 30, 0), DateTime(2026, 3, 29, 1, 30, 0)},   // gap: the standard +1
      {DateTime(2026, 10, 25, 2, 30, 0), DateTime(2026, 10, 25, 1, 30, 0)}, // twice: the standard +1
  };
  for (const Case& c : cases) {
    const DateTime local = DateTime::SpecifyKind(c.local, DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), c.utc) << local.ToString("s");
  }
  // Across the spring change one real hour later reads two hours later on the wall.
  const DateTime before(2026, 3, 29, 0, 30, 0, DateTimeKind::Utc);
  EXPECT_EQ(before.ToLocalTime(), DateTime(2026, 3, 29, 1, 30, 0));
  // The change comes at 01:00 UTC: 00:30 UTC still shows 01:30 at +1, while 01:30 UTC shows 03:30
  // at +2.
  EXPECT_EQ(before.AddHours(1).ToLocalTime(), DateTime(2026, 3, 29, 3, 30, 0));
}

}  // namespace
