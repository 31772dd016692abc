#include "engine/core/system_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/core/time.h"

namespace Engine {
namespace {

struct ClockState {
  std::mutex mutex;
  bool fixed = false;
  int64_t startUtcTicks = 0;
  double anchorRealtime = 0;  // engine real time at which the clock read startUtcTicks
  double lastRealtime = 0;
  std::optional<TimeSpan> localOffset;
};

ClockState& State() {
  static ClockState state;
  return state;
}

constexpr int64_t kSecondsPerDay = 86'400;

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct ZoneAt {
  int64_t offsetSeconds = 0;
  bool daylight = false;
};

// The process zone's offset at a UTC instant, in seconds since the Unix epoch.
ZoneAt ProcessZoneAt(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return {};
  const bool daylight = local.tm_isdst > 0;  // read first: timegm rewrites the record
  const int64_t asIfUtc = static_cast<int64_t>(timegm(&local));
  return {asIfUtc - unixSeconds, daylight};
}

int64_t RealUtcTicks() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

}  // namespace

DateTime SystemClock::UtcNow() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.fixed) return DateTime(RealUtcTicks(), DateTimeKind::Utc);
  const double realtime = Time::RealtimeSinceStartup();
  if (realtime < s.lastRealtime) {
    // The engine's real time started over: carry on from the last value read.
    s.startUtcTicks += std::llround((s.lastRealtime - s.anchorRealtime) * TimeSpan::TicksPerSecond);
    s.anchorRealtime = realtime;
  }
  s.lastRealtime = realtime;
  const int64_t ticks = s.startUtcTicks + std::llround((realtime - s.anchorRealtime) * TimeSpan::TicksPerSecond);
  return DateTime(ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks), DateTimeKind::Utc);
}

DateTime SystemClock::Now() { return UtcNow().ToLocalTime(); }
DateTime SystemClock::Today() { return Now().Date(); }

void SystemClock::SetFixed(DateTime start) {
  const int64_t utc = start.ToUniversalTime().Ticks();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = true;
  s.startUtcTicks = utc;
  s.anchorRealtime = Time::RealtimeSinceStartup();
  s.lastRealtime = s.anchorRealtime;
}

bool SystemClock::TrySetFixed(std::string_view iso8601) {
  const auto start = DateTime::TryParseIso8601(iso8601);
  if (!start) return false;
  SetFixed(*start);
  return true;
}

void SystemClock::UseRealClock() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = false;
}

bool SystemClock::IsFixed() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.fixed;
}

void SystemClock::SetLocalOffset(TimeSpan offset) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.localOffset = offset;
}

void SystemClock::UseProcessZone() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.localOffset.reset();
}

std::optional<TimeSpan> SystemClock::FixedLocalOffset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.localOffset;
}

TimeSpan SystemClock::OffsetAtUtc(int64_t utcTicks) {
  if (auto fixed = FixedLocalOffset()) return *fixed;
  const int64_t seconds = FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
  return TimeSpan(ProcessZoneAt(seconds).offsetSeconds * TimeSpan::TicksPerSecond);
}

TimeSpan SystemClock::OffsetAtLocal(int64_t localTicks) {
  if (auto fixed = FixedLocalOffset()) return *fixed;
  const int64_t local = FloorDiv(localTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
  // Offsets change at most once within a day either side, so the offsets a day before and a
  // day after are the only candidates; a candidate holds when the instant it gives has it.
  const ZoneAt before = ProcessZoneAt(local - kSecondsPerDay);
  const ZoneAt after = ProcessZoneAt(local + kSecondsPerDay);
  const bool beforeHolds = ProcessZoneAt(local - before.offsetSeconds).offsetSeconds == before.offsetSeconds;
  const bool afterHolds = ProcessZoneAt(local - after.offsetSeconds).offsetSeconds == after.offsetSeconds;
  const ZoneAt* chosen = &before;
  if (beforeHolds != afterHolds) {
    chosen = beforeHolds ? &before : &after;
  } else if (before.offsetSeconds != after.offsetSeconds) {
    // Twice (an overlap) or never (a gap): the standard offset.
    chosen = before.daylight && !after.daylight ? &after : &before;
  }
  return TimeSpan(chosen->offsetSeconds * TimeSpan::TicksPerSecond);
}

}  // namespace Engine
