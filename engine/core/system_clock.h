#pragma once
// SystemClock: the device's wall clock and local time zone, as the game reads them.
//
// By default it is the real clock and the process's zone (TZ, /etc/localtime). Tests and the
// runner's --clock option fix a start: the clock then reads that start and advances with
// Time::RealtimeSinceStartup(), so the fake clock of a test drives it frame by frame. Tests may
// also set a fixed UTC offset for local time. State is process-wide. The real clock and the zone
// may be read on any thread; a fixed clock follows the engine's frame time, so read it on the
// main thread.
#include <optional>
#include <string_view>

#include "engine/core/date_time.h"

namespace Engine {

class SystemClock {
 public:
  static DateTime UtcNow();  // kind Utc
  static DateTime Now();     // kind Local
  static DateTime Today();   // local midnight, kind Local

  // From now on the clock reads `start` (Unspecified is taken as local time) plus the real time
  // that passes from this call. When the engine's real time starts over (a new application),
  // the clock carries on from the value it had reached.
  static void SetFixed(DateTime start);
  // ISO 8601 (with or without offset; without is local time). False, and no change, when the
  // text does not parse.
  static bool TrySetFixed(std::string_view iso8601);
  static void UseRealClock();
  static bool IsFixed();

  // Local time as a fixed offset from UTC, without daylight saving.
  static void SetLocalOffset(TimeSpan offset);
  // Local time in the process's zone (through localtime_r; call tzset() after changing TZ).
  static void UseProcessZone();
  static std::optional<TimeSpan> FixedLocalOffset();

  // Zone arithmetic on raw ticks, for DateTime.
  static TimeSpan OffsetAtUtc(int64_t utcTicks);
  // The offset that turns this local time into UTC; in a gap or overlap, the standard offset.
  static TimeSpan OffsetAtLocal(int64_t localTicks);
};

}  // namespace Engine
