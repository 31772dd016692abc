#pragma once
// The text forms of the dates the preferences store.
//
//   Invariant ("MM/dd/yyyy HH:mm:ss", 12/17/2026 00:00:00): the news date and the banner map.
//   Round trip ("yyyy-MM-ddTHH:mm:ss", 2026-12-17T00:00:00): the review date, which earlier
//   versions wrote in the device's culture; reading still accepts that form.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Velmo::Sparvo::StoredDates {

std::string ToInvariantText(const Engine::DateTime& date);
// The invariant text, or any form the invariant general parser reads.
std::optional<Engine::DateTime> ParseInvariant(std::string_view text);

std::string ToRoundTripText(const Engine::DateTime& date);
// The round-trip form, the current culture's short date and time (the process's locale, as
// the device's culture wrote it), or the invariant forms. The result has the given kind.
std::optional<Engine::DateTime> ParseAnyForm(std::string_view text, Engine::DateTimeKind kind);

}  // namespace Velmo::Sparvo::StoredDates
