/*
 * Turns clock times with a UTC offset into ISO 8601 text and back, and recovers the message of a
 * wrapped migration error. Clock time and offset are kept apart instead of being folded into UTC.
 * FromLocal supplies the offset for local times, both for Now and for parsed text without a zone.
 */
#include "data/progression/progression_types.h"

#include <cstdio>

#include "foundation/util/date_time_utility.h"

namespace Velmo::Connect::Progression {

std::string MigrationException::InnerMessage() const {
  if (!inner_) return {};
  try {
    // An exception_ptr cannot be inspected directly, so it is rethrown here to reach what();
    // errors outside std::exception get a fixed text.
    std::rethrow_exception(inner_);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

DateTimeOffset DateTimeOffset::UtcNow() {
  return {Engine::DateTime::SpecifyKind(Velmo::Utility::DateTimeUtility::GameUtcNow(), Engine::DateTimeKind::Unspecified),
          Engine::TimeSpan(0)};
}

DateTimeOffset DateTimeOffset::Now() { return FromLocal(Velmo::Utility::DateTimeUtility::GameNow()); }

DateTimeOffset DateTimeOffset::FromLocal(const Engine::DateTime& local) {
  // The Local kind is needed only to ask for the offset valid at that time; the stored clock time
  // is Unspecified because its offset stands beside it.
  const Engine::DateTime asLocal = Engine::DateTime::SpecifyKind(local, Engine::DateTimeKind::Local);
  return {Engine::DateTime::SpecifyKind(local, Engine::DateTimeKind::Unspecified), asLocal.UtcOffset()};
}

std::string DateTimeOffset::ToIso8601() const {
  const int64_t minutes = offset.Ticks() / Engine::TimeSpan::TicksPerMinute;
  // The sign is printed apart from the digits: -330 minutes gives 330, hence 5 and 30, written as
  // -05:30. Dividing -330 directly would put a minus sign in both fields.
  const int64_t magnitude = minutes < 0 ? -minutes : minutes;
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", minutes < 0 ? '-' : '+', static_cast<int>(magnitude / 60),
                static_cast<int>(magnitude % 60));
  return clockTime.ToString("yyyy-MM-dd'T'HH:mm:ss.FFFFFFF") + zone;
}

std::optional<DateTimeOffset> DateTimeOffset::Parse(std::string_view text) {
  // The zone is the trailing "Z" or "+hh:mm" / "-hh:mm" after the time.
  const size_t t = text.find('T');
  if (t == std::string_view::npos) return std::nullopt;
  std::string_view clock = text;
  std::optional<Engine::TimeSpan> zone;
  if (text.ends_with('Z')) {
    clock = text.substr(0, text.size() - 1);
    zone = Engine::TimeSpan(0);
  } else {
    const size_t sign = text.find_last_of("+-");
    // Only a sign after the T opens a zone. In 2025-03-01T10:20:30 the last hyphen belongs to the
    // date, so zone stays empty and the time counts as local.
    if (sign != std::string_view::npos && sign > t) {
      clock = text.substr(0, sign);
      const std::string_view z = text.substr(sign + 1);
      const auto digit = [&](size_t i) { return z[i] >= '0' && z[i] <= '9'; };
      // The size test comes first, as the digit tests index up to z[4].
      if (z.size() != 5 || z[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return std::nullopt;
      const int hours = (z[0] - '0') * 10 + (z[1] - '0');
      const int mins = (z[3] - '0') * 10 + (z[4] - '0');
      // Offsets go from -14:00 to +14:00.
      if (mins > 59 || hours * 60 + mins > 14 * 60) return std::nullopt;
      const int64_t ticks = (hours * 60LL + mins) * Engine::TimeSpan::TicksPerMinute;
      zone = Engine::TimeSpan(text[sign] == '-' ? -ticks : ticks);
    }
  }
  auto parsed = Engine::DateTime::TryParseIso8601(clock);
  if (!parsed) return std::nullopt;
  const Engine::DateTime value = Engine::DateTime::SpecifyKind(*parsed, Engine::DateTimeKind::Unspecified);
  const DateTimeOffset result = zone ? DateTimeOffset{value, *zone} : FromLocal(value);
  // The instant itself must be a date: 0001-01-01T00:00+01:00 is before the first one.
  const int64_t utcTicks = result.clockTime.Ticks() - result.offset.Ticks();
  if (utcTicks < 0 || utcTicks > Engine::DateTime::MaxTicks) return std::nullopt;
  return result;
}

}  // namespace Velmo::Connect::Progression
