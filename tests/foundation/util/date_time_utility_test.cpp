/*
 * Checks the conversion to Unix seconds and the game's clock readings against a clock the tests
 * control. Each test runs with local time two hours ahead of UTC, so the expected values can be
 * worked out by hand.
 */
#include "foundation/util/date_time_utility.h"

#include "engine/core/system_clock.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::SystemClock;
using Velmo::Utility::DateTimeUtility;

class DateTimeUtilityTest : public Testing::EngineTest {
 protected:
  DateTimeUtilityTest() { SystemClock::SetLocalOffset(Engine::TimeSpan(2, 0, 0)); }
  ~DateTimeUtilityTest() override {
    // Clock and zone are static state, so they are handed back here; otherwise later tests would
    // run on this fixture's time.
    SystemClock::UseRealClock();
    SystemClock::UseProcessZone();
  }
};

TEST_F(DateTimeUtilityTest, UnixTimeOfAllKinds) {
  EXPECT_EQ(DateTimeUtility::ToUtcUnixTime(DateTime(1970, 1, 1, 0, 0, 10, DateTimeKind::Utc)), 10);
  // Local and unspecified dates are local time (UTC+2 here).
  EXPECT_EQ(DateTimeUtility::ToUtcUnixTime(DateTime(1970, 1, 1, 2, 0, 10, DateTimeKind::Local)), 10);
  EXPECT_EQ(DateTimeUtility::ToUtcUnixTime(DateTime(1970, 1, 1, 2, 0, 10)), 10);
  EXPECT_EQ(DateTimeUtility::ToUtcUnixTime(DateTime(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc)), -1);
}

TEST_F(DateTimeUtilityTest, GameClockIsTheSystemClock) {
  // 21:59:30 UTC is 23:59:30 local, so today is still the 17th. The fixed clock moves on with the
  // frames run below.
  SystemClock::SetFixed(DateTime(2026, 12, 17, 21, 59, 30, DateTimeKind::Utc));
  EXPECT_EQ(DateTimeUtility::GameUtcNow(), DateTime(2026, 12, 17, 21, 59, 30));
  EXPECT_EQ(DateTimeUtility::GameUtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTimeUtility::GameToday(), DateTime(2026, 12, 17));
  Frames(60, 0.5);  // 30 s later it is past local midnight
  EXPECT_EQ(DateTimeUtility::GameNow(), DateTime(2026, 12, 18, 0, 0, 0));
  EXPECT_EQ(DateTimeUtility::GameNow().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTimeUtility::GameToday(), DateTime(2026, 12, 18));
  // Local 00:00:00 on the 18th and 22:00:00 UTC on the 17th are one instant.
  EXPECT_EQ(DateTimeUtility::ToUtcUnixTime(DateTimeUtility::GameNow()),
            DateTimeUtility::ToUtcUnixTime(DateTimeUtility::GameUtcNow()));
}

}  // namespace
