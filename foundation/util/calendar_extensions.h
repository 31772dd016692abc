#pragma once
// CalendarExtensions: dates formatted in the current language's culture, or in the invariant
// culture when that culture's calendar is not the Gregorian one: the formatter knows only the
// Gregorian calendar, and a Gregorian date in the invariant culture is better than a date
// that mixes two calendars.
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "foundation/localisation/culture_info.h"

class CalendarExtensions {
 public:
  static const Velmo::Loc::CultureInfo& GetActualOrGregorianCulture();
  // The date with that pattern (custom or standard) in GetActualOrGregorianCulture().
  static std::string ToStringInActualOrGregorianCalendar(const Engine::DateTime& date, std::string_view format);
};
