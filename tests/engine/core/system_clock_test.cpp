/*
 * Checks the clock that gives the real time or, once fixed, a chosen start that moves on with the
 * engine's frames. The settings are static and outlast a test, so the fixture sets a local zone
 * one hour ahead of UTC and its destructor restores the real clock and zone.
 */
#include "engine/core/system_clock.h"

#include <chrono>

#include "tests/support/engine_test.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::SystemClock;
using Engine::TimeSpan;

class SystemClockTest : public Testing::EngineTest {
 protected:
  SystemClockTest() { SystemClock::SetLocalOffset(TimeSpan(1, 0, 0)); }
  ~SystemClockTest() override {
    SystemClock::UseRealClock();
    SystemClock::UseProcessZone();
  }
};

TEST_F(SystemClockTest, RealClockByDefault) {
  EXPECT_FALSE(SystemClock::IsFixed());
  // Read on both sides of the call, so the clock's answer must fall between them in whole seconds.
  const auto before = std::chrono::system_clock::now();
  const DateTime now = SystemClock::UtcNow();
  const auto after = std::chrono::system_clock::now();
  const auto toUnix = [](std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  };
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  EXPECT_GE(now.ToUnixTimeSeconds(), toUnix(before));
  EXPECT_LE(now.ToUnixTimeSeconds(), toUnix(after));
}

TEST_F(SystemClockTest, FixedStartAdvancesWithTheFrames) {
  SystemClock::SetFixed(DateTime(2026, 12, 17, 23, 59, 0, DateTimeKind::Utc));
  EXPECT_EQ(SystemClock::UtcNow(), DateTime(2026, 12, 17, 23, 59, 0));
  Frames(30, 0.5);  // 15 s of engine time
  EXPECT_EQ(SystemClock::UtcNow(), DateTime(2026, 12, 17, 23, 59, 15));
  // The hour's offset carries the local time past midnight, so Today is the 18th while UTC is
  // still on the 17th.
  EXPECT_EQ(SystemClock::Now(), DateTime(2026, 12, 18, 0, 59, 15));
  EXPECT_EQ(SystemClock::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(SystemClock::Today(), DateTime(2026, 12, 18));

  // A new application starts the engine's real time over; the clock does not go back.
  {
    Engine::Application next;
    EXPECT_EQ(SystemClock::UtcNow(), DateTime(2026, 12, 17, 23, 59, 15));
    next.Frame(2.0);
    EXPECT_EQ(SystemClock::UtcNow(), DateTime(2026, 12, 17, 23, 59, 17));
  }
}

TEST_F(SystemClockTest, FixedStartFromIsoText) {
  // 10:00 at +03:00 is 07:00 UTC.
  EXPECT_TRUE(SystemClock::TrySetFixed("2026-12-17T10:00:00+03:00"));
  EXPECT_EQ(SystemClock::UtcNow(), DateTime(2026, 12, 17, 7, 0, 0));
  // Without an offset the text is local time.
  EXPECT_TRUE(SystemClock::TrySetFixed("2026-12-17T10:00:00"));
  // 10:00 local less the fixture's hour.
  EXPECT_EQ(SystemClock::UtcNow(), DateTime(2026, 12, 17, 9, 0, 0));
  EXPECT_FALSE(SystemClock::TrySetFixed("tomorrow"));
  // A text that cannot be read leaves the earlier setting in place.
  EXPECT_EQ(SystemClock::UtcNow(), DateTime(2026, 12, 17, 9, 0, 0));
}

}  // namespace
