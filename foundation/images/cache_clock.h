#pragma once
// The game's UTC clock (Engine::SystemClock, which tests can fix) as a file-time instant, for
// the disk cache's access times and expiry. Main thread.
#include <chrono>

#include "engine/core/date_time.h"
#include "engine/core/system_clock.h"

namespace Velmo::Sparvo::CacheClock {

inline std::chrono::system_clock::time_point FromDateTime(const Engine::DateTime& utc) {
  const auto ticks = utc.Ticks() - Engine::DateTime::UnixEpochTicks;  // 100 ns units
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(ticks * 100)));
}

inline std::chrono::system_clock::time_point Now() { return FromDateTime(Engine::SystemClock::UtcNow()); }

}  // namespace Velmo::Sparvo::CacheClock
