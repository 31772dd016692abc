#pragma once
// DateTimeExtensions: dates in the layouts of the daily artwork's header, week bar and
// calendar, mixing the culture's patterns with localized terms.
#include <string>

#include "engine/core/date_time.h"
#include "foundation/localisation/culture_info.h"

namespace Velmo::Sparvo {

class DateTimeExtensions {
 public:
  enum class Format { W = 0, D = 1, M = 2, Y = 3, WD = 4, DM = 5, MY = 6, WDM = 7, DMY = 8, WDMY = 9, W_Short = 10 };

  // The culture "en-US".
  static const Velmo::Loc::CultureInfo& CultureInfoEnUS();

  //   W        full weekday name ("dddd")       D     day of the month ("5")
  //   M        full month name ("MMMM")         Y     year ("2025")
  //   WD       term "date.wd" with {0} weekday, {1} day
  //   DM       the culture's month-and-day pattern ("m")
  //   MY       the culture's year-and-month pattern ("y")
  //   WDM      term "date.wdm" with {0} weekday, {1} day, {2} month
  //   DMY      term "date.dmy" with {0} day, {1} month, {2} year
  //   WDMY     the culture's long date pattern ("D")
  //   W_Short  term "date.d." + the English weekday name in lower case ("date.d.monday")
  // The culture is the current language's unless given. Another format value throws
  // std::logic_error.
  static std::string Localized(const Engine::DateTime& date, Format format);
  static std::string Localized(const Engine::DateTime& date, Format format, const Velmo::Loc::CultureInfo& cultureInfo);
};

}  // namespace Velmo::Sparvo
