/*
 * Forwards to the system clock and keeps no reading, so two calls can fall on either side of
 * midnight; take one when values must agree.
 */
#include "foundation/util/date_time_utility.h"

#include "engine/core/system_clock.h"

namespace Velmo::Utility {

Engine::DateTime DateTimeUtility::GameNow() { return Engine::SystemClock::Now(); }
Engine::DateTime DateTimeUtility::GameUtcNow() { return Engine::SystemClock::UtcNow(); }
Engine::DateTime DateTimeUtility::GameToday() { return Engine::SystemClock::Today(); }
int64_t DateTimeUtility::ToUtcUnixTime(const Engine::DateTime& dateTime) { return dateTime.ToUnixTimeSeconds(); }

}  // namespace Velmo::Utility
