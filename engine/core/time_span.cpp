/*
 * Converts fractional durations to whole ticks and prints spans as text. The public From functions
 * differ only in the ticks per unit they hand to FromUnits, which does the rounding and the range
 * check for them.
 */
#include "engine/core/time_span.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Engine {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
  // Halves round away from zero. The range test below is negated so that NaN, which fails both
  // comparisons, throws as well instead of reaching the integer cast.
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!(ticks > -9.2233720368547758e18 && ticks < 9.2233720368547758e18))
    throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
  // Work on the magnitude as unsigned so that the most negative span prints too.
  const bool negative = ticks_ < 0;
  // Unsigned negation wraps, so the lowest int64_t gives 2^63, a magnitude the signed type cannot
  // hold.
  const uint64_t t = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  const uint64_t days = t / TicksPerDay;
  const unsigned hours = static_cast<unsigned>(t / TicksPerHour % 24);
  const unsigned minutes = static_cast<unsigned>(t / TicksPerMinute % 60);
  const unsigned seconds = static_cast<unsigned>(t / TicksPerSecond % 60);
  const unsigned fraction = static_cast<unsigned>(t % TicksPerSecond);
  char buf[64];
  int n = 0;
  if (negative) buf[n++] = '-';
  // The day part appears only when it is not zero: 36 hours print as "1.12:00:00".
  if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", hours, minutes, seconds);
  // One digit per decimal place of a tick: 1.5 s leaves 5,000,000 ticks and prints
  // "00:00:01.5000000".
  if (fraction) std::snprintf(buf + n, sizeof buf - n, ".%07u", fraction);
  return buf;
}

}  // namespace Engine
