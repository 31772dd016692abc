#pragma once
// CultureInfo: a culture's date names, standard date patterns and calendar, read from ICU and
// written in .NET's custom pattern syntax so that Engine::DateTime formats with them.
//
// The standard patterns of English and Chinese (the shipped languages) are those .NET gives
// "en-US" and "zh-CN"; other cultures take ICU's best patterns for the same fields. Names
// and patterns are always those of the Gregorian calendar, the only one the formatter knows;
// Calendar() tells which calendar the culture itself uses.
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Velmo::Loc {

class CultureInfo {
 public:
  // The culture of a name such as "en", "zh-CN" or "ar-ma" (case is ignored); cultures are
  // made once and kept. Throws std::invalid_argument for a name that names no culture ICU
  // knows.
  static const CultureInfo& GetCultureInfo(std::string_view name);
  static const CultureInfo& InvariantCulture();

  // The normalised name ("ar-MA"); empty for the invariant culture.
  const std::string& Name() const { return name_; }
  bool IsInvariant() const { return name_.empty(); }
  const Engine::DateTimeFormatInfo& DateTimeFormat() const { return format_; }
  // The ICU type of the culture's own calendar: "gregorian", "buddhist", "islamic-umalqura"...
  const std::string& Calendar() const { return calendar_; }
  bool UsesGregorianCalendar() const { return calendar_ == "gregorian"; }

  // A date in this culture: Engine::DateTime::ToString with this culture's names and patterns.
  std::string Format(const Engine::DateTime& date, std::string_view format) const {
    return date.ToString(format, format_);
  }

  // An ICU pattern ("EEEE, MMMM d, y") in .NET's custom syntax ("dddd, MMMM d, yyyy").
  static std::string FromIcuPattern(std::string_view icuPattern);

  CultureInfo(std::string name, Engine::DateTimeFormatInfo format, std::string calendar)
      : name_(std::move(name)), format_(std::move(format)), calendar_(std::move(calendar)) {}

 private:
  std::string name_;
  Engine::DateTimeFormatInfo format_;
  std::string calendar_;
};

}  // namespace Velmo::Loc
