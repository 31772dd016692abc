#pragma once
// DateTimeUtility: the game clock. Every date decision of the game reads the current time here;
// it is the device clock (Engine::SystemClock) with no offset of its own, so tests and the
// runner's --clock option move the game's time by fixing the system clock.
#include <cstdint>

#include "engine/core/date_time.h"

namespace Velmo::Utility {

class DateTimeUtility {
 public:
  static Engine::DateTime GameNow();      // local, kind Local
  static Engine::DateTime GameUtcNow();   // kind Utc
  static Engine::DateTime GameToday();    // local midnight, kind Local
  // Whole seconds since 1970-01-01 00:00 UTC of the time converted to UTC (an unspecified time
  // is local time); times before the epoch round down.
  static int64_t ToUtcUnixTime(const Engine::DateTime& dateTime);
};

}  // namespace Velmo::Utility
