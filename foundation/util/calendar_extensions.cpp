/*
 * Looks the culture up anew on each call and keeps nothing, so the next date formatted after a
 * change of the current culture follows it; callers should not hold on to the result.
 */
#include "foundation/util/calendar_extensions.h"

#include "foundation/localisation/localization_manager.h"

const Velmo::Loc::CultureInfo& CalendarExtensions::GetActualOrGregorianCulture() {
  const Velmo::Loc::CultureInfo& current = Velmo::Loc::LocalizationManager::CurrentCulture();
  return current.UsesGregorianCalendar() ? current : Velmo::Loc::CultureInfo::InvariantCulture();
}

std::string CalendarExtensions::ToStringInActualOrGregorianCalendar(const Engine::DateTime& date,
                                                                    std::string_view format) {
  return GetActualOrGregorianCulture().Format(date, format);
}
