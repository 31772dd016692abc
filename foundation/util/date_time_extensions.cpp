/*
 * Builds a date's text either from one culture pattern or by filling a localized term with
 * separately formatted parts. The overload without a culture passes the current one on to the
 * other. The culture shapes only the parts and patterns; the term lookup is not given it.
 */
#include "foundation/util/date_time_extensions.h"

#include <stdexcept>

#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/localisation/localization_manager.h"

namespace Velmo::Sparvo {
namespace {

using Velmo::Loc::LocalisationPackageExtensions;

// Changes A to Z only, whatever the process's locale, so the term keys built from it stay the same
// on every device.
std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

const Velmo::Loc::CultureInfo& DateTimeExtensions::CultureInfoEnUS() {
  static const Velmo::Loc::CultureInfo& culture = Velmo::Loc::CultureInfo::GetCultureInfo("en-US");
  return culture;
}

std::string DateTimeExtensions::Localized(const Engine::DateTime& date, Format format) {
  return Localized(date, format, Velmo::Loc::LocalizationManager::CurrentCulture());
}

std::string DateTimeExtensions::Localized(const Engine::DateTime& date, Format format,
                                          const Velmo::Loc::CultureInfo& culture) {
  // Lambdas, so that a layout formats only the parts it uses.
  auto weekday = [&] { return culture.Format(date, "dddd"); };
  auto day = [&] { return std::to_string(date.Day()); };
  auto month = [&] { return culture.Format(date, "MMMM"); };
  auto year = [&] { return std::to_string(date.Year()); };
  switch (format) {
    case Format::W: return weekday();
    case Format::D: return day();
    case Format::M: return month();
    case Format::Y: return year();
    case Format::WD: return LocalisationPackageExtensions::Localized("date.wd", weekday(), day());
    // A lone "m" is a standard pattern here, not minutes.
    case Format::DM: return culture.Format(date, "m");
    case Format::MY: return culture.Format(date, "y");
    case Format::WDM: return LocalisationPackageExtensions::Localized("date.wdm", weekday(), day(), month());
    case Format::DMY: return LocalisationPackageExtensions::Localized("date.dmy", day(), month(), year());
    case Format::WDMY: return culture.Format(date, "D");
    case Format::W_Short:
      // The English name keeps the key independent of the culture argument: a Monday gives
      // "date.d.monday" under a French culture too.
      return LocalisationPackageExtensions::Localized("date.d." + AsciiLower(CultureInfoEnUS().Format(date, "dddd")));
  }
  // Reached only by a value cast from outside the enum, as each enumerator returns above.
  throw std::logic_error("The date format " + std::to_string(static_cast<int>(format)) + " is not implemented.");
}

}  // namespace Velmo::Sparvo
