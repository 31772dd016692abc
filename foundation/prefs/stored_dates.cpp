#include "foundation/prefs/stored_dates.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace Velmo::Sparvo::StoredDates {
namespace {

constexpr std::string_view kInvariant = "MM/dd/yyyy HH:mm:ss";
constexpr std::string_view kRoundTrip = "yyyy-MM-dd'T'HH:mm:ss";

// The culture's date and time as ICU reads them, leniently, the whole text or nothing. The
// clock reading is taken as it stands (no zone conversion).
std::optional<Engine::DateTime> ParseCulture(std::string_view text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  const icu::Locale& locale = icu::Locale::getDefault();
  for (auto dateStyle : {icu::DateFormat::kShort, icu::DateFormat::kMedium}) {
    for (auto timeStyle : {icu::DateFormat::kMedium, icu::DateFormat::kShort}) {
      std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
      if (!format) continue;
      format->setTimeZone(*icu::TimeZone::getGMT());
      icu::ParsePosition position(0);
      const UDate millis = format->parse(unicode, position);
      if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) continue;
      try {
        const auto seconds = static_cast<int64_t>(std::floor(millis / 1000.0));
        return Engine::DateTime::FromUnixTimeSeconds(seconds);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::string ToInvariantText(const Engine::DateTime& date) { return date.ToString(kInvariant); }

std::optional<Engine::DateTime> ParseInvariant(std::string_view text) {
  if (auto exact = Engine::DateTime::TryParseExact(text, kInvariant)) return exact;
  return Engine::DateTime::TryParse(text);
}

std::string ToRoundTripText(const Engine::DateTime& date) { return date.ToString(kRoundTrip); }

std::optional<Engine::DateTime> ParseAnyForm(std::string_view text, Engine::DateTimeKind kind) {
  // The culture's form before the invariant one: a day-first culture's "03/04/2026" is the
  // 3rd of April, which the month-first invariant form would misread.
  std::optional<Engine::DateTime> parsed = Engine::DateTime::TryParseExact(text, kRoundTrip);
  if (!parsed) parsed = ParseCulture(text);
  if (!parsed) parsed = ParseInvariant(text);
  if (!parsed) return std::nullopt;
  return Engine::DateTime::SpecifyKind(*parsed, kind);
}

}  // namespace Velmo::Sparvo::StoredDates
