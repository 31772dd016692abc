#pragma once
// The text side of DateTime: the custom-pattern formatter, the exact parser and the general
// parser. Use DateTime's members; this header exists for them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Engine::DateTimeText {

std::string Format(const DateTime& value, std::string_view format, const DateTimeFormatInfo& info);
std::optional<DateTime> ParseExact(std::string_view text, std::string_view format, const DateTimeFormatInfo& info,
                                   DateTimeStyles styles);
// isoOnly: accept only the year-first ISO 8601 forms.
std::optional<DateTime> ParseGeneral(std::string_view text, DateTimeStyles styles, bool isoOnly);

}  // namespace Engine::DateTimeText
