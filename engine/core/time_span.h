/*
 * Stores a duration as a single 64-bit tick count and derives the rest from it. Constructors
 * multiply units into ticks, the component getters divide and take a remainder, and the Total
 * getters divide in floating point. Arithmetic and comparison work on the count itself, so equal
 * durations compare equal however they were built.
 */
#pragma once
// TimeSpan: a signed duration in 100-ns ticks, the difference of two DateTime values.
#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

class TimeSpan {
 public:
  // The 64-bit type of these constants also widens the int arguments multiplied by them: one day
  // is 864,000,000,000 ticks, far beyond a 32-bit int.
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // Parts are summed without a range check on each, so (0, 90, 0) equals (1, 30, 0).
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  // A fourth argument shifts the meaning of the first: (1, 2, 3) is 1 h 2 min 3 s, but (1, 2, 3,
  // 4) is 1 day 2 h 3 min 4 s.
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
               milliseconds * TicksPerMillisecond) {}

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  // Fractional values are rounded to the nearest tick.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr int64_t Ticks() const { return ticks_; }
  // Components, each with the sign of the whole span.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  // Division truncates toward zero and the remainder keeps the sign, so a span of -90 minutes has
  // Hours() -1 and Minutes() -30.
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  // The whole span in one unit: 90 minutes give TotalHours() 1.5, where Hours() gives 1.
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
  TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
  // Orders by tick count; the defaulted form supplies == as well.
  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

  // The constant form "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString() const;

 private:
  int64_t ticks_ = 0;
};

}  // namespace Engine
