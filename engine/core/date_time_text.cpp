/*
 * Turns DateTime values into text and text back into DateTime values. Formatting and exact parsing
 * share one path: ResolvePattern expands a one-letter format, Tokenize splits the pattern, and
 * Format or ParseExact walks the tokens. General and ISO parsing use no pattern and instead probe
 * the text with ReadDate, ReadTime and ReadZone. Both parsers move a Scanner over the text,
 * collect what they find in a Fields record, insist that the text is used up, and then leave
 * defaults, range checks and zone rules to Finish. A text that does not parse gives nullopt, while
 * Format throws FormatError on a bad pattern.
 */
#include "engine/core/date_time_text.h"

#include <cstdio>
#include <vector>

#include "engine/core/system_clock.h"

namespace Engine {

const DateTimeFormatInfo& DateTimeFormatInfo::Invariant() {
  // Built on the first call and kept until the program ends, so callers may hold the reference or
  // a pointer to it, as ResolvePattern does.
  static const DateTimeFormatInfo info{
      .monthNames = {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                     "October", "November", "December"},
      .abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
      .dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      .abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
      .amDesignator = "AM",
      .pmDesignator = "PM",
      .dateSeparator = "/",
      .timeSeparator = ":",
      .shortDatePattern = "MM/dd/yyyy",
      .longDatePattern = "dddd, dd MMMM yyyy",
      .shortTimePattern = "HH:mm",
      .longTimePattern = "HH:mm:ss",
      .fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss",
      .monthDayPattern = "MMMM dd",
      .yearMonthPattern = "yyyy MMMM",
  };
  return info;
}

// An empty result is the signal for an unknown letter, and ResolvePattern turns it into a
// FormatError. A record whose own pattern is empty is therefore treated the same way.
std::string DateTimeFormatInfo::StandardPattern(char letter) const {
  switch (letter) {
    case 'd': return shortDatePattern;
    case 'D': return longDatePattern;
    case 'f': return longDatePattern + " " + shortTimePattern;
    case 'F': return fullDateTimePattern;
    case 'g': return shortDatePattern + " " + shortTimePattern;
    case 'G': return shortDatePattern + " " + longTimePattern;
    case 'm':
    case 'M': return monthDayPattern;
    case 't': return shortTimePattern;
    case 'T': return longTimePattern;
    case 'y':
    case 'Y': return yearMonthPattern;
    // Culture-independent forms.
    case 'o':
    // The quoted ':' becomes literal text instead of a separator token, so the timeSeparator of a
    // record is not used here.
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    // GMT has to be quoted because 'M' alone is the month specifier. As literal text it sets no
    // offset when parsed, so the value stays Unspecified unless the styles say otherwise.
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    // The quoted Z is also plain text: it is printed for every kind, and parsing it does not mark
    // the value as UTC.
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    default: return {};
  }
}

namespace DateTimeText {
namespace {

// One element of a custom pattern: a specifier letter repeated `count` times, or literal text.
struct Token {
  char letter = 0;  // 0 for a literal
  // Length of the run for letters; 1 for each separator, 0 for a literal.
  int count = 0;
  std::string literal;
};

// Characters not listed here, such as 'T', '-' or a blank, need no quotes in a pattern and are
// copied as literal text.
bool IsSpecifier(char c) {
  switch (c) {
    case 'd': case 'f': case 'F': case 'g': case 'h': case 'H': case 'K': case 'm': case 'M':
    case 's': case 't': case 'y': case 'z': case ':': case '/':
      return true;
    default:
      return false;
  }
}

// Neighbouring literal pieces are joined into one token. MatchLiteral depends on this division: a
// point counts as optional only when it is the whole literal, as in "ss.FFF".
void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
  if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
  tokens.back().literal.append(text);
}

// Splits a custom pattern; throws FormatError on an unterminated quote or a dangling escape.
std::vector<Token> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      size_t j = i + 1;
      std::string quoted;
      for (; j < pattern.size() && pattern[j] != c; ++j) {
        // A backslash inside quotes takes the next character as it is, which lets the quote
        // character itself appear in the text.
        if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
        quoted.push_back(pattern[j]);
      }
      if (j >= pattern.size()) throw FormatError("Cannot find a matching quote character in the date format.");
      AddLiteral(tokens, quoted);
      i = j + 1;
    } else if (c == '\\') {
      if (i + 1 >= pattern.size()) throw FormatError("Input string was not in a correct format.");
      AddLiteral(tokens, pattern.substr(i + 1, 1));
      i += 2;
    } else if (c == '%') {
      // "%d": the next letter on its own is a custom specifier.
      if (i + 1 >= pattern.size() || pattern[i + 1] == '%')
        throw FormatError("Input string was not in a correct format.");
      // Only the '%' is dropped; the letter after it is read by the next round together with its
      // repeats. Its use is to make the format two characters long, so that "%d" is the day number
      // and not the standard format "d".
      ++i;
    } else if (IsSpecifier(c)) {
      size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      int count = static_cast<int>(j - i);
      if (c == ':' || c == '/') {
        // Every separator character gets its own token, because each one stands for a whole
        // separator string: "::" writes timeSeparator twice.
        for (int k = 0; k < count; ++k) tokens.push_back({c, 1, {}});
      } else {
        tokens.push_back({c, count, {}});
      }
      i = j;
    } else {
      AddLiteral(tokens, pattern.substr(i, 1));
      ++i;
    }
  }
  return tokens;
}

// The custom pattern a format string stands for, with the record whose names it uses.
std::string ResolvePattern(std::string_view format, const DateTimeFormatInfo*& info) {
  // One character is looked up as a standard format, and anything longer is already a custom
  // pattern. The info pointer is passed by reference because the choice of letter may replace the
  // record the caller goes on to use.
  if (format.empty()) format = "G";
  if (format.size() != 1) return std::string(format);
  const char letter = format[0];
  // These forms need the invariant names as well as the fixed pattern: "r" must print "Tue" even
  // when a culture record with other day names was given.
  if (letter == 'o' || letter == 'O' || letter == 'r' || letter == 'R' || letter == 's' || letter == 'u')
    info = &DateTimeFormatInfo::Invariant();
  std::string pattern = info->StandardPattern(letter);
  if (pattern.empty()) throw FormatError("Input string was not in a correct format.");
  return pattern;
}

// The digits argument is a minimum width: 7 with 2 digits gives "07", while 2019 with 2 digits is
// still written as "2019".
void AppendPadded(std::string& out, long long value, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", digits, value);
  out.append(buf);
}

void AppendOffset(std::string& out, TimeSpan offset, int count) {
  const long long totalMinutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  // The sign is split off first so that hours and minutes both come from a positive number. An
  // offset of -330 minutes gives '-', 330 / 60 = 5 and 330 % 60 = 30, so "-05:30". With a count of
  // 1 or 2 the minutes are left out: "-5" or "-05".
  const long long magnitude = totalMinutes < 0 ? -totalMinutes : totalMinutes;
  out.push_back(totalMinutes < 0 ? '-' : '+');
  AppendPadded(out, magnitude / 60, count == 1 ? 1 : 2);
  if (count >= 3) {
    out.push_back(':');
    AppendPadded(out, magnitude % 60, 2);
  }
}

}  // namespace

std::string Format(const DateTime& value, std::string_view format, const DateTimeFormatInfo& givenInfo) {
  const DateTimeFormatInfo* info = &givenInfo;
  // May point info at the invariant record, so names and separators below must be read through
  // info and not through givenInfo.
  const std::string pattern = ResolvePattern(format, info);
  std::string out;
  out.reserve(pattern.size() + 8);
  const int hour = value.Hour();
  for (const Token& t : Tokenize(pattern)) {
    switch (t.letter) {
      case 0: out.append(t.literal); break;
      case ':': out.append(info->timeSeparator); break;
      case '/': out.append(info->dateSeparator); break;
      case 'd':
        // One or two letters give the number, three the abbreviated name, four or more the full
        // name; months follow the same rule.
        if (t.count <= 2)
          AppendPadded(out, value.Day(), t.count);
        else
          out.append((t.count == 3 ? info->abbreviatedDayNames : info->dayNames)[static_cast<int>(value.GetDayOfWeek())]);
        break;
      case 'M':
        if (t.count <= 2)
          AppendPadded(out, value.Month(), t.count);
        else
          out.append((t.count == 3 ? info->abbreviatedMonthNames : info->monthNames)[value.Month() - 1]);
        break;
      case 'y': {
        const int year = value.Year();
        // For 2005, "y" gives "5" and "yy" gives "05"; three or more letters write the whole year,
        // padded to that width.
        if (t.count <= 2)
          AppendPadded(out, year % 100, t.count);
        else
          AppendPadded(out, year, t.count);
        break;
      }
      // Hours 0 and 12 both show as 12 on a 12-hour clock; 15 shows as 3.
      case 'h': AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, t.count >= 2 ? 2 : 1); break;
      case 'H': AppendPadded(out, hour, t.count >= 2 ? 2 : 1); break;
      case 'm': AppendPadded(out, value.Minute(), t.count >= 2 ? 2 : 1); break;
      case 's': AppendPadded(out, value.Second(), t.count >= 2 ? 2 : 1); break;
      case 'f':
      case 'F': {
        if (t.count > 7) throw FormatError("Input string was not in a correct format.");
        long long fraction = value.Ticks() % TimeSpan::TicksPerSecond;
        // Cuts the seven-digit tick fraction down to the requested digits without rounding:
        // 1234567 with "fff" is divided by 10 four times and leaves 123.
        for (int k = t.count; k < 7; ++k) fraction /= 10;
        if (t.letter == 'f') {
          AppendPadded(out, fraction, t.count);
        } else {
          // 'F' is written with all its digits first and then loses the trailing zeros: 1200000
          // ticks with "FFF" becomes "120" and then "12".
          std::string digits;
          AppendPadded(digits, fraction, t.count);
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // "ss.FFF" of a whole second prints no dangling point.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
          out.append(digits);
        }
        break;
      }
      case 't': {
        const std::string& designator = hour < 12 ? info->amDesignator : info->pmDesignator;
        out.append(t.count == 1 ? designator.substr(0, 1) : designator);
        break;
      }
      // 'z' writes an offset for every kind, whereas 'K' below writes nothing for an Unspecified
      // value.
      case 'z': AppendOffset(out, value.UtcOffset(), t.count); break;
      case 'K':
        if (value.Kind() == DateTimeKind::Utc)
          out.push_back('Z');
        else if (value.Kind() == DateTimeKind::Local)
          AppendOffset(out, value.UtcOffset(), 3);
        break;
      case 'g': out.append("A.D."); break;
    }
  }
  return out;
}

namespace {

constexpr int kTwoDigitYearMax = 2029;

// Puts a two-digit year into the hundred years that end with kTwoDigitYearMax: 29 gives 2029,
// while 30 would give 2030, is past the limit and becomes 1930.
int FromTwoDigitYear(int yy) {
  const int century = kTwoDigitYearMax / 100 * 100;
  const int year = century + yy;
  return year > kTwoDigitYearMax ? year - 100 : year;
}

// Folds ASCII letters only; other bytes, such as those of accented letters in culture names, must
// match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view word) {
  // An empty word never matches, so an empty name or designator in a record cannot succeed without
  // reading anything. The subtraction is unsigned and relies on pos not being past the end of the
  // text.
  if (word.empty() || text.size() - pos < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (Lower(text[pos + k]) != Lower(word[k])) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A cursor over the text being parsed.
struct Scanner {
  std::string_view text;
  // Stays at or below text.size(); EatText and StartsWithNoCase depend on that.
  size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  // Gives '\0' past the end, so callers can test the next character without a bounds check. Eat
  // asks AtEnd as well, since a real '\0' in the text would look the same.
  char Peek(size_t ahead = 0) const { return pos + ahead < text.size() ? text[pos + ahead] : '\0'; }
  bool Eat(char c) {
    if (Peek() != c || AtEnd()) return false;
    ++pos;
    return true;
  }
  bool EatText(std::string_view s) {
    if (text.substr(pos, s.size()) != s) return false;
    pos += s.size();
    return true;
  }
  bool EatNoCase(std::string_view s) {
    if (!StartsWithNoCase(text, pos, s)) return false;
    pos += s.size();
    return true;
  }
  size_t SkipBlanks() {
    const size_t start = pos;
    while (!AtEnd() && IsBlank(text[pos])) ++pos;
    return pos - start;
  }
  // Reads between min and max digits (greedy); digits beyond max are left in the text.
  bool Digits(int minDigits, int maxDigits, int& value, int* count = nullptr) {
    // On failure value is left alone, but the digits read so far stay consumed; callers give up or
    // move pos back. With a maximum of 2, "0102" yields 1 and leaves "02", which is how patterns
    // without separators are split.
    int n = 0;
    int v = 0;
    while (n < maxDigits && IsDigit(Peek())) {
      v = v * 10 + (Peek() - '0');
      ++pos;
      ++n;
    }
    if (count) *count = n;
    if (n < minDigits) return false;
    value = v;
    return true;
  }
  int DigitRun() const {
    size_t k = pos;
    while (k < text.size() && IsDigit(text[k])) ++k;
    return static_cast<int>(k - pos);
  }
  // The index of the longest name that the text starts with, or -1.
  template <size_t N>
  int Name(const std::array<std::string, N>& names) {
    // The longest match wins, so a name that is the beginning of another one in the same table
    // does not hide it. When nothing matches, bestLength is 0 and pos does not move.
    int best = -1;
    size_t bestLength = 0;
    for (size_t k = 0; k < N; ++k)
      if (names[k].size() > bestLength && StartsWithNoCase(text, pos, names[k])) {
        best = static_cast<int>(k);
        bestLength = names[k].size();
      }
    pos += bestLength;
    return best;
  }
};

// Everything a text may say about a date-time; -1 is "not given".
struct Fields {
  int year = -1, month = -1, day = -1;
  int hour = -1, minute = -1, second = -1;
  int64_t fraction = 0;  // ticks
  // Kept apart from hour because the AM/PM mark may come later in the text than the hour; Finish
  // combines them.
  int hour12 = -1;
  int pm = -1;  // 0 AM, 1 PM
  int dayOfWeek = -1;
  // Local time minus UTC, so "+02:00" is positive and is subtracted to get UTC.
  std::optional<int64_t> offset;  // ticks
  // Tells "Z", "GMT" and "UTC" from a numeric "+00:00"; the offset is zero for all of them, but
  // RoundtripKind gives kind Utc only for the former.
  bool zulu = false;
};

// Reads "+hh", "+hhmm", "+hh:mm" (or '-').
bool ReadOffset(Scanner& s, Fields& f) {
  const char sign = s.Peek();
  if (sign != '+' && sign != '-') return false;
  ++s.pos;
  int hours = 0, minutes = 0;
  if (!s.Digits(1, 2, hours)) return false;
  if (s.Eat(':')) {
    if (!s.Digits(2, 2, minutes)) return false;
  } else if (s.DigitRun() >= 2) {
    s.Digits(2, 2, minutes);
  }
  if (hours > 14 || minutes > 59) return false;
  const int64_t ticks = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
  f.offset = sign == '-' ? -ticks : ticks;
  return true;
}

// Reads up to seven digits of a fraction of a second (more digits are read and dropped).
int64_t ReadFraction(Scanner& s, int minDigits, int maxDigits, bool& ok) {
  int64_t ticks = 0;
  int n = 0;
  while (n < maxDigits && IsDigit(s.Peek())) {
    // Digits past the seventh are consumed but not added, which cuts the value to whole ticks and
    // keeps a long fraction from overflowing.
    if (n < 7) ticks = ticks * 10 + (s.Peek() - '0');
    ++s.pos;
    ++n;
  }
  ok = n >= minDigits;
  // Scales a short fraction to ticks: ".5" has read one digit, so 5 is multiplied by 10 six times
  // and gives 5000000, half a second.
  for (int k = n; k < 7; ++k) ticks *= 10;
  return ticks;
}

int CurrentLocalField(char which) {
  const DateTime now = SystemClock::Now();
  return which == 'y' ? now.Year() : which == 'M' ? now.Month() : now.Day();
}

// Builds the result from the fields and applies the zone rules of the styles.
std::optional<DateTime> Finish(Fields f, DateTimeStyles styles) {
  // Today fills in only when no part of a date was given. All three parts come from one reading of
  // the clock, so midnight passing in between cannot mix two days.
  if (f.year < 0 && f.month < 0 && f.day < 0) {
    const DateTime today = SystemClock::Now();
    f.year = today.Year();
    f.month = today.Month();
    f.day = today.Day();
  }
  // With part of a date given, a missing year is the current one and a missing month or day is 1:
  // "yyyy" alone gives 1 January, and "MMMM dd" a day of this year.
  if (f.year < 0) f.year = CurrentLocalField('y');
  if (f.month < 0) f.month = 1;
  if (f.day < 0) f.day = 1;
  // A 12-hour value replaces any 24-hour one. The remainder by 12 turns 12 AM into 0 and 12 PM
  // into 0 + 12 = 12, and 3 PM becomes 15. Without a designator the number is used as it stands.
  if (f.hour12 >= 0) {
    if (f.hour12 > 12) return std::nullopt;
    f.hour = f.pm < 0 ? f.hour12 : f.hour12 % 12 + (f.pm == 1 ? 12 : 0);
  } else if (f.hour >= 0 && f.pm >= 0) {
    // "13:00 PM" is read as 13:00; "12:00 AM" as midnight.
    if (f.hour > 12) {
      if (f.pm == 0) return std::nullopt;
    } else {
      f.hour = f.hour % 12 + (f.pm == 1 ? 12 : 0);
    }
  }
  if (f.hour < 0) f.hour = 0;
  if (f.minute < 0) f.minute = 0;
  if (f.second < 0) f.second = 0;
  // Must come before the DateTime below, whose constructor throws on a bad component, while a
  // parser has to return nullopt. Month and year are tested before DaysInMonth is called with
  // them.
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
      f.day > DateTime::DaysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59)
    return std::nullopt;
  const DateTime date(f.year, f.month, f.day);
  // A day name is a check and not a source for the date: "Mon, 01 Jan 2019" is refused because
  // that day was a Tuesday.
  if (f.dayOfWeek >= 0 && static_cast<int>(date.GetDayOfWeek()) != f.dayOfWeek) return std::nullopt;
  const int64_t clock = date.Ticks() + f.hour * TimeSpan::TicksPerHour + f.minute * TimeSpan::TicksPerMinute +
                        f.second * TimeSpan::TicksPerSecond + f.fraction;

  // Treating the text as if it carried a zero offset sends it down the path below, so without
  // AdjustToUniversal the result is converted to local time. It also means AssumeUniversal wins
  // when AssumeLocal is set too.
  if (!f.offset && HasStyle(styles, DateTimeStyles::AssumeUniversal)) f.offset = 0;
  if (f.offset) {
    // 10:00 with "+02:00" is 08:00 UTC. Near the ends of the calendar the subtraction can leave
    // the range, as for 0001-01-01 00:00 with "+01:00", and that is a failed parse instead of an
    // exception.
    const int64_t utc = clock - *f.offset;
    if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
    const DateTime asUtc(utc, DateTimeKind::Utc);
    // Tested before RoundtripKind, so AdjustToUniversal decides when both are set.
    if (HasStyle(styles, DateTimeStyles::AdjustToUniversal)) return asUtc;
    if (HasStyle(styles, DateTimeStyles::RoundtripKind) && f.zulu) return asUtc;
    return asUtc.ToLocalTime();
  }
  if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
    const DateTime local(clock, DateTimeKind::Local);
    return HasStyle(styles, DateTimeStyles::AdjustToUniversal) ? local.ToUniversalTime() : local;
  }
  // With no zone and no Assume style there is nothing to convert from, so even AdjustToUniversal
  // leaves the value Unspecified.
  return DateTime(clock, DateTimeKind::Unspecified);
}

bool MatchLiteral(Scanner& s, const std::string& literal, const std::vector<Token>& tokens, size_t index) {
  if (s.EatText(literal)) return true;
  // A point before an 'F' fraction may be missing along with the fraction.
  return literal == "." && index + 1 < tokens.size() && tokens[index + 1].letter == 'F';
}

}  // namespace

// Walks the tokens of the pattern and the text side by side, and the first mismatch ends the
// parse. A pattern that cannot be resolved or split is caught and reported as nullopt, just like a
// text that does not match.
std::optional<DateTime> ParseExact(std::string_view text, std::string_view format, const DateTimeFormatInfo& givenInfo,
                                   DateTimeStyles styles) {
  const DateTimeFormatInfo* info = &givenInfo;
  std::vector<Token> tokens;
  try {
    tokens = Tokenize(ResolvePattern(format, info));
  } catch (const FormatError&) {
    return std::nullopt;
  }
  Scanner s{text};
  Fields f;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const int fixed = t.count >= 2 ? 2 : 1;  // "dd" takes two digits, "d" one or two
    bool ok = true;
    switch (t.letter) {
      case 0: ok = MatchLiteral(s, t.literal, tokens, i); break;
      case ':': ok = s.EatText(info->timeSeparator); break;
      case '/': ok = s.EatText(info->dateSeparator); break;
      case 'd':
        if (t.count <= 2)
          ok = s.Digits(fixed, 2, f.day);
        else
          ok = (f.dayOfWeek = s.Name(t.count == 3 ? info->abbreviatedDayNames : info->dayNames)) >= 0;
        break;
      case 'M':
        if (t.count <= 2) {
          ok = s.Digits(fixed, 2, f.month);
        } else {
          const int m = s.Name(t.count == 3 ? info->abbreviatedMonthNames : info->monthNames);
          ok = m >= 0;
          f.month = m + 1;
        }
        break;
      case 'y':
        if (t.count <= 2) {
          int yy = 0;
          ok = s.Digits(fixed, 2, yy);
          f.year = FromTwoDigitYear(yy);
        } else {
          // Takes exactly as many digits as there are letters, so "yyyyMMdd" can split "20190102"
          // into 2019, 01 and 02.
          ok = s.Digits(t.count, t.count, f.year);
        }
        break;
      case 'h': ok = s.Digits(fixed, 2, f.hour12); break;
      case 'H': ok = s.Digits(fixed, 2, f.hour); break;
      case 'm': ok = s.Digits(fixed, 2, f.minute); break;
      case 's': ok = s.Digits(fixed, 2, f.second); break;
      case 'f':
      case 'F':
        if (t.count > 7) return std::nullopt;
        // 'f' demands all its digits, while 'F' accepts any number from none up to its count.
        f.fraction = ReadFraction(s, t.letter == 'f' ? t.count : 0, t.count, ok);
        break;
      case 't':
        if (t.count == 1) {
          // A single letter can be told apart only if the record has both designators. AM is tried
          // first and wins if both start with the same letter.
          ok = !info->amDesignator.empty() && !info->pmDesignator.empty();
          if (ok && s.EatNoCase(info->amDesignator.substr(0, 1)))
            f.pm = 0;
          else if (ok && s.EatNoCase(info->pmDesignator.substr(0, 1)))
            f.pm = 1;
          else
            ok = false;
        } else if (s.EatNoCase(info->amDesignator)) {
          f.pm = 0;
        } else if (s.EatNoCase(info->pmDesignator)) {
          f.pm = 1;
        } else {
          ok = false;
        }
        break;
      case 'z': ok = ReadOffset(s, f); break;
      case 'K':
        // Having no zone at all is also a match for 'K': nothing is read, ok stays true and the
        // offset stays unset, mirroring what Format writes for an Unspecified value.
        if (s.Eat('Z') || s.Eat('z')) {
          f.offset = 0;
          f.zulu = true;
        } else if (s.Peek() == '+' || s.Peek() == '-') {
          ok = ReadOffset(s, f);
        }
        break;
      case 'g': ok = s.EatText("A.D.") || s.EatText("AD"); break;
    }
    if (!ok) return std::nullopt;
  }
  // Text left over after the last token is a mismatch, so a trailing blank is refused unless the
  // pattern has one.
  if (!s.AtEnd()) return std::nullopt;
  return Finish(f, styles);
}

namespace {

// "H:mm[:ss[.f…]]" with an optional AM/PM designator after blanks.
bool ReadTime(Scanner& s, Fields& f) {
  // Checks the shape only; "25:00" passes here and is refused by Finish.
  if (!s.Digits(1, 2, f.hour) || !s.Eat(':') || !s.Digits(2, 2, f.minute)) return false;
  if (s.Eat(':')) {
    if (!s.Digits(2, 2, f.second)) return false;
    // The point is taken only when a digit follows. Otherwise it stays in the text, and
    // ParseGeneral fails on the leftover.
    if (s.Peek() == '.' && IsDigit(s.Peek(1))) {
      ++s.pos;
      bool ok = true;
      f.fraction = ReadFraction(s, 1, 64, ok);
    }
  }
  // If no designator follows, the blanks are given back, so the position is right behind the time.
  const size_t mark = s.pos;
  s.SkipBlanks();
  if (s.EatNoCase("AM"))
    f.pm = 0;
  else if (s.EatNoCase("PM"))
    f.pm = 1;
  else
    s.pos = mark;
  return true;
}

// "Z", "GMT", "UTC", an offset, or "GMT"/"UTC" followed by an offset.
void ReadZone(Scanner& s, Fields& f) {
  // A missing zone is no error, so nothing is returned. Whatever cannot be read as a zone stays in
  // the text and makes the end check in ParseGeneral fail.
  const size_t mark = s.pos;
  s.SkipBlanks();
  if (s.Eat('Z') || s.Eat('z')) {
    f.offset = 0;
    f.zulu = true;
    return;
  }
  if (s.EatNoCase("GMT") || s.EatNoCase("UTC")) {
    f.offset = 0;
    f.zulu = true;
    if (s.Peek() == '+' || s.Peek() == '-') {
      // "GMT+2" is a numeric offset, so it no longer counts as UTC for RoundtripKind. If the
      // offset is malformed, going back to mark leaves "GMT" unread and the text is refused.
      f.zulu = false;
      if (!ReadOffset(s, f)) s.pos = mark;
    }
    return;
  }
  if ((s.Peek() == '+' || s.Peek() == '-') && ReadOffset(s, f)) return;
  // Also undoes a failed ReadOffset, which may have moved past the sign and some digits.
  s.pos = mark;
}

// The date part of the general forms; false when the text has no date there.
bool ReadDate(Scanner& s, Fields& f, bool isoOnly) {
  const DateTimeFormatInfo& inv = DateTimeFormatInfo::Invariant();
  // The number of leading digits picks the form: four mean year first, one or two mean month first
  // or a day before a month name. Other lengths, such as "20190101", are no date here. On false,
  // fields and position may be half changed; ParseGeneral resets both.
  const int run = s.DigitRun();
  if (run == 4) {  // year first: yyyy-M-d, yyyy/M/d, yyyy.M.d
    s.Digits(4, 4, f.year);
    const char sep = s.Peek();
    if (isoOnly ? sep != '-' : (sep != '-' && sep != '/' && sep != '.')) return false;
    ++s.pos;
    // The second separator must equal the first, so "2019-1/2" is refused.
    return s.Digits(isoOnly ? 2 : 1, 2, f.month) && s.Eat(sep) && s.Digits(isoOnly ? 2 : 1, 2, f.day);
  }
  if (isoOnly) return false;
  if (run == 1 || run == 2) {
    const size_t mark = s.pos;
    int first = 0;
    s.Digits(1, 2, first);
    // A '-' counts as numeric only before a digit: "1-2-2019" is 2 January, while "1-Jan-2019"
    // goes on to the month-name form.
    if (s.Peek() == '/' || (s.Peek() == '-' && IsDigit(s.Peek(1)))) {  // M/d/yyyy, month first
      const char sep = s.Peek();
      ++s.pos;
      f.month = first;
      if (!s.Digits(1, 2, f.day) || !s.Eat(sep)) return false;
      int digits = 0;
      int year = 0;
      // Two-digit years go through the window, so "1/2/30" is 1930; three digits are refused.
      if (!s.Digits(1, 4, year, &digits) || digits == 3) return false;
      f.year = digits <= 2 ? FromTwoDigitYear(year) : year;
      return true;
    }
    // d MMM yyyy, d-MMM-yyyy
    const char sep = s.Peek();
    if (sep == ' ' || sep == '-') {
      s.SkipBlanks();
      s.Eat('-');
      // Full names have to be tried before the abbreviated ones: "Jan" would also match the start
      // of "January" and leave "uary" behind.
      int m = s.Name(inv.monthNames);
      if (m < 0) m = s.Name(inv.abbreviatedMonthNames);
      if (m >= 0) {
        f.day = first;
        f.month = m + 1;
        if (sep == '-' ? !s.Eat('-') : s.SkipBlanks() == 0) return false;
        return s.Digits(4, 4, f.year);
      }
    }
    s.pos = mark;
    return false;
  }
  if (IsLetter(s.Peek())) {  // MMM d[,] yyyy
    int m = s.Name(inv.monthNames);
    if (m < 0) m = s.Name(inv.abbreviatedMonthNames);
    if (m < 0 || s.SkipBlanks() == 0 || !s.Digits(1, 2, f.day)) return false;
    f.month = m + 1;
    // The comma is optional but the blank after it is not: "Jan 5 2019" and "Jan 5, 2019" match,
    // "Jan 5,2019" does not.
    s.Eat(',');
    return s.SkipBlanks() > 0 && s.Digits(4, 4, f.year);
  }
  return false;
}

}  // namespace

std::optional<DateTime> ParseGeneral(std::string_view text, DateTimeStyles styles, bool isoOnly) {
  Scanner s{text};
  Fields f;
  s.SkipBlanks();
  if (!isoOnly && IsLetter(s.Peek())) {
    const size_t mark = s.pos;
    const DateTimeFormatInfo& inv = DateTimeFormatInfo::Invariant();
    int d = s.Name(inv.dayNames);
    if (d < 0) d = s.Name(inv.abbreviatedDayNames);
    // The name must be followed by a comma or a blank; otherwise the position goes back and the
    // letters are offered to ReadDate as a month name.
    if (d >= 0 && (s.Eat(',') || IsBlank(s.Peek()))) {
      f.dayOfWeek = d;
      s.SkipBlanks();
    } else {
      s.pos = mark;
    }
  }
  const size_t dateStart = s.pos;
  const bool hasDate = ReadDate(s, f, isoOnly);
  if (!hasDate) {
    // A time alone is today's.
    if (isoOnly) return std::nullopt;
    s.pos = dateStart;
    // Clears what the failed date attempt stored, or Finish would take it for a given date and not
    // use today's. The day name is kept, so "Tue 10:30" parses only on a Tuesday.
    f = Fields{.dayOfWeek = f.dayOfWeek};
    if (!ReadTime(s, f)) return std::nullopt;
    ReadZone(s, f);
  } else {
    const size_t mark = s.pos;
    const bool tee = s.Eat('T');
    const size_t blanks = tee ? 0 : s.SkipBlanks();
    // After a 'T' a time is required. After blanks, a digit starts a time and anything else is
    // tried as a zone from the end of the date, so "2019-01-01 Z" is accepted.
    if ((tee || blanks > 0) && IsDigit(s.Peek())) {
      if (!ReadTime(s, f)) return std::nullopt;
      ReadZone(s, f);
    } else if (tee) {
      return std::nullopt;
    } else {
      s.pos = mark;
      ReadZone(s, f);
    }
  }
  // Blanks at the end are allowed in both modes, but any other leftover refuses the whole text.
  s.SkipBlanks();
  if (!s.AtEnd()) return std::nullopt;
  return Finish(f, styles);
}

}  // namespace DateTimeText
}  // namespace Engine
