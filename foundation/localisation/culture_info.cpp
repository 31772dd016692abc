/*
 * Builds culture objects from ICU data and caches them for the life of the process. GetCultureInfo
 * lowers the name, looks in the cache under a lock and, on a miss, checks the name with ICU and
 * has Make gather names, patterns and calendar type. Make uses fixed patterns for the shipped
 * languages and otherwise passes ICU's patterns through FromIcuPattern, which rewrites them in
 * .NET syntax. The references handed out stay valid because entries are not removed from the
 * cache.
 */
#include "foundation/localisation/culture_info.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Velmo::Loc {
namespace {

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The .NET patterns of the shipped languages, where ICU's styles do not line up with them.
struct Patterns {
  const char* shortDate;
  const char* longDate;
  const char* shortTime;
  const char* longTime;
  const char* fullDateTime;
  const char* monthDay;
  const char* yearMonth;
};
constexpr Patterns kEnglishUS{"M/d/yyyy",       "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt",
                              "dddd, MMMM d, yyyy h:mm:ss tt", "MMMM d", "MMMM yyyy"};
constexpr Patterns kChineseCN{"yyyy/M/d",   "yyyy'年'M'月'd'日'", "HH:mm", "HH:mm:ss",
                              "yyyy'年'M'月'd'日' HH:mm:ss", "M'月'd'日'", "yyyy'年'M'月'"};

// Looks at language, region and script only. "en" and "en-US" match, "en-GB" does not; "zh" and
// "zh-Hans-CN" match, "zh-TW" and "zh-Hant" do not. Null sends Make to ICU's patterns.
const Patterns* ShippedPatterns(const icu::Locale& locale) {
  const std::string language = locale.getLanguage();
  const std::string region = locale.getCountry();
  const std::string script = locale.getScript();
  if (language == "en" && (region.empty() || region == "US") && script.empty()) return &kEnglishUS;
  if (language == "zh" && (region.empty() || region == "CN") && (script.empty() || script == "Hans")) return &kChineseCN;
  return nullptr;
}

// Needed because a well-formed tag parses even when its language is unknown. Only the language is
// compared, so an unusual region of a known language still passes. ICU owns the array.
bool IcuKnowsLanguage(const icu::Locale& locale) {
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i)
    if (std::string_view(available[i].getLanguage()) == locale.getLanguage()) return true;
  return false;
}

// A skeleton names the wanted fields only; the generator picks their order and punctuation for the
// locale. A failure gives an empty pattern.
std::string BestPattern(icu::DateTimePatternGenerator& generator, const char* skeleton) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString pattern = generator.getBestPattern(icu::UnicodeString(skeleton), status);
  return U_SUCCESS(status) ? CultureInfo::FromIcuPattern(Utf8(pattern)) : std::string();
}

std::string StylePattern(icu::DateFormat::EStyle date, icu::DateFormat::EStyle time, const icu::Locale& locale) {
  std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(date, time, locale));
  // toPattern belongs to SimpleDateFormat, so the cast comes first; a null format or one of
  // another kind gives an empty pattern.
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
  if (simple == nullptr) return {};
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return CultureInfo::FromIcuPattern(Utf8(pattern));
}

CultureInfo Make(const icu::Locale& requested) {
  UErrorCode status = U_ZERO_ERROR;
  // Brings the name into its normal case: "ar-ma" becomes "ar-MA".
  std::string name = requested.toLanguageTag<std::string>(status);
  if (U_FAILURE(status)) throw std::invalid_argument("No culture for this name.");

  // Taken from the requested locale, before the copy below is forced to Gregorian; otherwise
  // "th-TH" would report "gregorian" in place of "buddhist". A calendar that can't be made counts
  // as Gregorian.
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(requested, status));
  std::string calendarType = U_SUCCESS(status) && calendar ? calendar->getType() : "gregorian";

  // Names and patterns of the Gregorian calendar, whatever the culture's own.
  icu::Locale gregorian(requested);
  // ICU calls do nothing when handed a status that already holds a failure, so it is reset after
  // the calendar attempt.
  status = U_ZERO_ERROR;
  gregorian.setKeywordValue("calendar", "gregorian", status);

  // Starts from the invariant data, so entries that ICU does not supply keep a usable value.
  Engine::DateTimeFormatInfo info = Engine::DateTimeFormatInfo::Invariant();
  status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(gregorian, status);
  if (U_FAILURE(status)) throw std::invalid_argument("No date names for this culture.");
  int32_t count = 0;
  const icu::UnicodeString* months = symbols.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
  // `count` is set anew by each symbols call; the second bound holds the copy to the twelve
  // Gregorian months.
  for (int32_t i = 0; i < count && i < 12; ++i) info.monthNames[i] = Utf8(months[i]);
  months = symbols.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
  for (int32_t i = 0; i < count && i < 12; ++i) info.abbreviatedMonthNames[i] = Utf8(months[i]);
  // ICU's weekdays start at index 1 with Sunday.
  const icu::UnicodeString* days = symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
  // Shifts down by one, so days[1], Sunday, lands in dayNames[0] and days[7], Saturday, in
  // dayNames[6].
  for (int32_t i = 1; i < count && i <= 7; ++i) info.dayNames[i - 1] = Utf8(days[i]);
  days = symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
  for (int32_t i = 1; i < count && i <= 7; ++i) info.abbreviatedDayNames[i - 1] = Utf8(days[i]);
  const icu::UnicodeString* ampm = symbols.getAmPmStrings(count);
  if (count >= 2) {
    info.amDesignator = Utf8(ampm[0]);
    info.pmDesignator = Utf8(ampm[1]);
  }
  // In .NET patterns '/' and ':' stand for these separators. FromIcuPattern copies both characters
  // unquoted, so these values make them print as themselves.
  info.dateSeparator = "/";
  info.timeSeparator = ":";

  if (const Patterns* shipped = ShippedPatterns(requested)) {
    info.shortDatePattern = shipped->shortDate;
    info.longDatePattern = shipped->longDate;
    info.shortTimePattern = shipped->shortTime;
    info.longTimePattern = shipped->longTime;
    info.fullDateTimePattern = shipped->fullDateTime;
    info.monthDayPattern = shipped->monthDay;
    info.yearMonthPattern = shipped->yearMonth;
  } else {
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(gregorian, status));
    if (U_SUCCESS(status) && generator) {
      // Asks for year, full month name, full weekday name and day.
      info.longDatePattern = BestPattern(*generator, "yMMMMEEEEd");
      info.monthDayPattern = BestPattern(*generator, "MMMMd");
      info.yearMonthPattern = BestPattern(*generator, "yMMMM");
    }
    info.shortDatePattern = StylePattern(icu::DateFormat::kShort, icu::DateFormat::kNone, gregorian);
    info.shortTimePattern = StylePattern(icu::DateFormat::kNone, icu::DateFormat::kShort, gregorian);
    // The medium style adds the seconds without the time zone that longer styles bring.
    info.longTimePattern = StylePattern(icu::DateFormat::kNone, icu::DateFormat::kMedium, gregorian);
    // Joined from two patterns set above, so it has to come after them.
    info.fullDateTimePattern = info.longDatePattern + " " + info.longTimePattern;
  }
  return CultureInfo(std::move(name), std::move(info), std::move(calendarType));
}

// The mutex guards the map. Keys are the lowered names as asked for, so "zh-cn" and "zh-hans-cn"
// are separate entries.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<CultureInfo>, std::less<>> cultures;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

const CultureInfo& CultureInfo::InvariantCulture() {
  static const CultureInfo invariant("", Engine::DateTimeFormatInfo::Invariant(), "gregorian");
  return invariant;
}

const CultureInfo& CultureInfo::GetCultureInfo(std::string_view name) {
  const std::string key = Lower(name);
  // The invariant culture lives outside the cache, so an empty name needs no lock.
  if (key.empty()) return InvariantCulture();
  Cache& cache = TheCache();
  // Held while a missing culture is built, so two threads asking for the same name don't both make
  // it.
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.cultures.find(key); it != cache.cultures.end()) return *it->second;

  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(key, status);
  // Refuses tags that don't parse, tags without a language such as "und", and languages ICU has no
  // data for. The throw comes before the insertion, so a refused name is not cached.
  if (U_FAILURE(status) || locale.isBogus() || std::string_view(locale.getLanguage()).empty() || !IcuKnowsLanguage(locale))
    throw std::invalid_argument("Culture is not supported: '" + std::string(name) + "'.");
  auto culture = std::make_unique<CultureInfo>(Make(locale));
  // Bound before the pointer is moved into the map; the move changes the owner, not the object's
  // address.
  const CultureInfo& result = *culture;
  cache.cultures.emplace(key, std::move(culture));
  return result;
}

// Walks the pattern once, collecting literal text in `literal` and writing it in quotes just
// before the next field or plain separator. "y年M月d日" becomes "yyyy'年'M'月'd'日'", and "h 'o''clock'
// a" becomes "h 'o\'clock' tt".
std::string CultureInfo::FromIcuPattern(std::string_view icu) {
  std::string out;
  std::string literal;  // pending literal text, written quoted
  auto flushLiteral = [&] {
    // Without this, two neighbouring fields would get an empty pair of quotes between them.
    if (literal.empty()) return;
    out += '\'';
    for (char c : literal) {
      if (c == '\'') out += "\\'";
      else out += c;
    }
    out += '\'';
    literal.clear();
  };
  // Characters written without quotes. The rest, such as the bytes of "年", wait in `literal`.
  auto plain = [](char c) { return c == ' ' || c == ',' || c == '.' || c == '-' || c == '/' || c == ':'; };

  for (size_t i = 0; i < icu.size();) {
    const char c = icu[i];
    if (c == '\'') {
      // '' is a quote; 'text' is literal text.
      if (i + 1 < icu.size() && icu[i + 1] == '\'') {
        literal += '\'';
        i += 2;
        continue;
      }
      size_t end = i + 1;
      // Inside quotes a doubled quote is one apostrophe and a single one ends the text. If the
      // closing quote is absent, the text runs to the end of the pattern.
      while (end < icu.size()) {
        if (icu[end] == '\'' && end + 1 < icu.size() && icu[end + 1] == '\'') {
          literal += '\'';
          end += 2;
        } else if (icu[end] == '\'') {
          break;
        } else {
          literal += icu[end++];
        }
      }
      i = end + 1;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      if (plain(c)) {
        // Pending text came earlier in the pattern, so it is written before the separator.
        flushLiteral();
        out += c;
      } else {
        literal += c;
      }
      ++i;
      continue;
    }
    // Counts the repeats of one letter, since their number selects the form: "MMM" is a short
    // month name, "MMMM" a full one.
    size_t run = 1;
    while (i + run < icu.size() && icu[i + run] == c) ++run;
    i += run;
    std::string field;
    switch (c) {
      // ICU's single 'y' means the full year, but .NET's does not, so all lengths except two
      // become "yyyy".
      case 'y': case 'Y': case 'u': field = run == 2 ? "yy" : "yyyy"; break;
      // Capped at four, so the five-letter narrow form turns into the full name.
      case 'M': case 'L': field = std::string(run >= 4 ? 4 : run, 'M'); break;
      case 'd': field = std::string(run >= 2 ? 2 : 1, 'd'); break;
      // One to three letters give the short weekday name, four or more the full one.
      case 'E': case 'c': case 'e': field = run >= 4 ? "dddd" : "ddd"; break;
      case 'H': case 'k': field = std::string(run >= 2 ? 2 : 1, 'H'); break;
      case 'h': case 'K': field = std::string(run >= 2 ? 2 : 1, 'h'); break;
      case 'm': field = std::string(run >= 2 ? 2 : 1, 'm'); break;
      case 's': field = std::string(run >= 2 ? 2 : 1, 's'); break;
      case 'a': case 'b': case 'B': field = "tt"; break;
      case 'G': field = "gg"; break;
      default: break;  // quarters, weeks, zones: no .NET form; left out
    }
    // A field without a counterpart writes nothing and leaves the literal pending, so text on both
    // sides of it joins in one quoted run.
    if (!field.empty()) {
      flushLiteral();
      out += field;
    }
  }
  // Writes text that ends the pattern, such as the last "日" of a Chinese date.
  flushLiteral();
  // Fields left out may leave separators at the ends.
  while (!out.empty() && (out.back() == ' ' || out.back() == ',')) out.pop_back();
  return out;
}

}  // namespace Velmo::Loc
