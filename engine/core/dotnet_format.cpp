/*
 * Turns numbers, bools and text into .NET-style strings and parses such numbers back.
 * Floating-point values take one of two routes: the shortest and G forms go through to_chars'
 * scientific text into a Decimal, which General lays out as fixed or exponent text, while F, N, E
 * and P edit to_chars' output directly. Integers are written from magnitude and sign, and go over
 * to the double route only for specs that need it. FormatList splits a composite format into items
 * and hands each spec to its FormatArg, which picks the FormatNumber overload by kind. Formatting
 * reports errors by throwing, parsing by returning nothing.
 */
#include "engine/core/dotnet_format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/utf16.h"

namespace Engine::DotNet {
namespace {

// A finite non-zero value as significant digits and a decimal point position: 0.DIGITS × 10^scale.
struct Decimal {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// Digits of to_chars' scientific text ("-1.2345e+17").
Decimal FromScientific(std::string_view text) {
  Decimal d;
  size_t i = 0;
  if (text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (text[i] != '.') d.digits.push_back(text[i]);
  int exponent = 0;
  // Integer from_chars accepts a leading '-' but not a '+', so the plus is stepped over first.
  std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  // Scientific text has one digit before the point and 0.DIGITS has none, hence the extra one:
  // "-1.2345e+17" becomes digits 12345 with scale 18.
  d.scale = exponent + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// T matters: the shortest digits that identify a float are fewer than those of the same value
// widened to double.
template <class T>
Decimal Shortest(T value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return FromScientific(std::string_view(buf, r.ptr - buf));
}

// to_chars counts the digits after the point, so one is taken off for the digit before it. Needs
// significant to be at least 1.
Decimal Rounded(double value, int significant) {
  char buf[512];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
  return FromScientific(std::string_view(buf, r.ptr - buf));
}

// Always writes a sign and zero-pads the number to minDigits: exponent 5 gives "E+05" with two
// digits and "E+005" with three.
std::string ExponentText(int exponent, int minDigits, char letter) {
  std::string out(1, letter);
  out.push_back(exponent < 0 ? '-' : '+');
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  return out + digits;
}

// .NET's general form: fixed point unless the exponent is beyond maxDigits or below -5.
std::string General(const Decimal& d, int maxDigits, char letter = 'E') {
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  // The scale is the exponent plus one, so 0.0001 (scale -3) stays fixed while 0.00001 (scale -4)
  // becomes "1E-05". With maxDigits 15, 1e15 has scale 16 and becomes "1E+15".
  if (d.scale > maxDigits || d.scale < -3) {
    out.push_back(d.digits[0]);
    if (n > 1) out.append(".").append(d.digits, 1);
    return out + ExponentText(d.scale - 1, 2, letter);
  }
  // 0.05 has digits 5 and scale -1, so one zero goes between the point and the digits.
  if (d.scale <= 0) return out + "0." + std::string(-d.scale, '0') + d.digits;
  // The trimmed trailing zeros of a whole number come back here: 1200 is digits 12 with scale 4,
  // so two zeros are added.
  if (d.scale >= n) return out + d.digits + std::string(d.scale - n, '0');
  return out + d.digits.substr(0, d.scale) + "." + d.digits.substr(d.scale);
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// precisionDigits is the least size at which exponent form may start. Non-finite values and zero
// are answered first, because Decimal holds neither.
template <class T>
std::string ShortestText(T value, int precisionDigits) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const Decimal d = Shortest(value);
  // A value with more digits than the threshold raises it, so no whole number is cut into exponent
  // form while its own digits still reach the units: the float 16777216 has 8 digits and scale 8,
  // and prints in full despite the threshold of 7.
  return General(d, std::max(static_cast<int>(d.digits.size()), precisionDigits));
}

struct Spec {
  char letter = 0;
  int precision = -1;  // -1: not given
};

// Splits "F3" into letter 'F' and precision 3. An empty spec leaves letter 0, which callers treat
// as the default form. Whether the letter is supported is decided later, by the switch of the
// caller.
Spec ParseSpec(std::string_view spec) {
  Spec s;
  if (spec.empty()) return s;
  s.letter = spec[0];
  const bool isLetter = (s.letter >= 'A' && s.letter <= 'Z') || (s.letter >= 'a' && s.letter <= 'z');
  // One letter and at most two more characters keep the precision below 100, which bounds the text
  // the fixed 512-byte buffers must hold.
  if (!isLetter || spec.size() > 3) throw FormatError("Format specifier was invalid.");
  if (spec.size() > 1) {
    int p = 0;
    const auto r = std::from_chars(spec.data() + 1, spec.data() + spec.size(), p);
    // The end pointer must reach the end of the spec, otherwise "F2x" would pass as F2.
    if (r.ec != std::errc() || r.ptr != spec.data() + spec.size()) throw FormatError("Format specifier was invalid.");
    s.precision = p;
  }
  return s;
}

// "1234567.891" → "1,234,567.891"
std::string Grouped(std::string_view number) {
  std::string out;
  size_t start = 0;
  if (!number.empty() && number[0] == '-') {
    out.push_back('-');
    start = 1;
  }
  size_t end = number.find('.');
  if (end == std::string_view::npos) end = number.size();
  for (size_t i = start; i < end; ++i) {
    out.push_back(number[i]);
    // Counts the integer digits still to come. In "1234567" the commas follow the 1 (six left) and
    // the 4 (three left); the test for zero keeps one from following the last digit.
    const size_t left = end - i - 1;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  out.append(number.substr(end));
  return out;
}

// Even the largest double, with 309 integer digits, a sign, a point and 99 decimals, fits in the
// buffer.
std::string Fixed(double value, int precision) {
  char buf[512];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
  if (r.ec != std::errc()) throw FormatError("Format specifier was invalid.");
  return std::string(buf, r.ptr - buf);
}

// Keeps to_chars' mantissa but rewrites its exponent, which has at least two digits, with at least
// three: 1500 at precision 1 goes from "1.5e+03" to "1.5E+003".
std::string Scientific(double value, int precision, char letter) {
  char buf[512];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  if (r.ec != std::errc()) throw FormatError("Format specifier was invalid.");
  std::string_view text(buf, r.ptr - buf);
  const size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  return std::string(text.substr(0, e)) + ExponentText(exponent, 3, letter == 'e' ? 'e' : 'E');
}

// The sign is added after padding and does not count towards minDigits: magnitude 5, negative,
// with minDigits 3 gives "-005". A minDigits of 0 or -1 pads nothing.
std::string IntegerDigits(uint64_t magnitude, bool negative, int minDigits) {
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string Hex(uint64_t value, int minDigits, bool upper) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
  std::string digits(buf, r.ptr - buf);
  if (upper)
    for (char& c : digits)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return digits;
}

// Magnitude and sign serve the decimal forms; bits, the unsigned 64-bit pattern of the value,
// serves hexadecimal, which shows no sign.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, std::string_view specText) {
  const Spec spec = ParseSpec(specText);
  switch (spec.letter) {
    case 0:
    case 'R':
    case 'r': return IntegerDigits(magnitude, negative, 0);
    case 'G':
    case 'g':
      // G without a precision, or with 0, prints the integer exactly; a positive precision asks
      // for rounding and so goes through double.
      if (spec.precision <= 0) return IntegerDigits(magnitude, negative, 0);
      return FormatNumber(negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude), specText);
    case 'D':
    case 'd': return IntegerDigits(magnitude, negative, spec.precision);
    case 'X':
    case 'x': return Hex(bits, spec.precision, spec.letter == 'X');
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      // F and N stay on integer digits, since a double cannot hold every integer above 2^53. The
      // decimals are plain zeros: 1234567 with "N" gives "1,234,567.00".
      std::string text = IntegerDigits(magnitude, negative, 0);
      const int precision = spec.precision < 0 ? 2 : spec.precision;
      if (precision > 0) text += "." + std::string(precision, '0');
      return spec.letter == 'N' || spec.letter == 'n' ? Grouped(text) : text;
    }
    // E and P are worked out on the double; letters that no switch knows end up in the FormatError
    // of the double overload.
    default: {
      const double v = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
      return FormatNumber(v, specText);
    }
  }
}

bool IsNumberWhite(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

std::string_view TrimNumberWhite(std::string_view s) {
  while (!s.empty() && IsNumberWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberWhite(s.back())) s.remove_suffix(1);
  return s;
}

// Only the first text is lowercased, and only its ASCII letters, so b must be passed in lower
// case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::string ToString(bool value) { return value ? "True" : "False"; }
std::string ToString(int64_t value) { return std::to_string(value); }
std::string ToString(uint64_t value) { return std::to_string(value); }
// 15 here and 7 for float are the digit counts below which whole numbers never use an exponent.
std::string ToString(double value) { return ShortestText(value, 15); }
std::string ToString(float value) { return ShortestText(value, 7); }

std::string FormatNumber(int64_t value, std::string_view spec) {
  // Negating as unsigned is defined for the smallest int64 too, whose magnitude does not fit in
  // int64.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return FormatInteger(magnitude, value < 0, static_cast<uint64_t>(value), spec);
}

std::string FormatNumber(uint64_t value, std::string_view spec) { return FormatInteger(value, false, value, spec); }

// A float arrives widened to double, and isFloat records that. It matters only for the shortest
// form; the other specs work on the double value.
std::string FormatNumber(double value, std::string_view specText, bool isFloat) {
  const Spec spec = ParseSpec(specText);
  if (spec.letter == 0 || spec.letter == 'R' || spec.letter == 'r' ||
      ((spec.letter == 'G' || spec.letter == 'g') && spec.precision <= 0))
    return isFloat ? ToString(static_cast<float>(value)) : ToString(value);
  // Has to come before the switch, because to_chars spells these values "inf" and "nan".
  if (!std::isfinite(value)) return NonFinite(value);
  switch (spec.letter) {
    case 'F':
    case 'f': return Fixed(value, spec.precision < 0 ? 2 : spec.precision);
    case 'N':
    case 'n': return Grouped(Fixed(value, spec.precision < 0 ? 2 : spec.precision));
    case 'E':
    case 'e': return Scientific(value, spec.precision < 0 ? 6 : spec.precision, spec.letter);
    case 'P':
    case 'p': return Grouped(Fixed(value * 100, spec.precision < 0 ? 2 : spec.precision)) + " %";
    case 'G':
    case 'g': {
      // Drops the sign of negative zero, which the shortest form keeps.
      if (value == 0) return "0";
      // 1234.5 with "G3" rounds to digits 123 with scale 4, which is above 3, so the result is
      // "1.23E+03".
      return General(Rounded(value, spec.precision), spec.precision, spec.letter == 'g' ? 'e' : 'E');
    }
    default: throw FormatError("Format specifier was invalid.");
  }
}

// The sign is taken off by hand and the rest read as unsigned, so a second sign, as in "+-5", is
// refused.
std::optional<int64_t> TryParseInt64(std::string_view text) {
  text = TrimNumberWhite(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  constexpr uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // The negative range reaches one further, so -9223372036854775808 is accepted and the same
  // number without the sign is not.
  if (magnitude > limit + (negative ? 1 : 0)) return std::nullopt;
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// Parses as 64-bit and then checks the range, so an int32 overflow is refused instead of being cut
// down.
std::optional<int32_t> TryParseInt32(std::string_view text) {
  const auto v = TryParseInt64(text);
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<double> TryParseDouble(std::string_view text) {
  text = TrimNumberWhite(text);
  // Tested before the sign is removed, so a signed "nan" does not match.
  if (EqualsNoCase(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (EqualsNoCase(text, "infinity") || text == "\u221E")
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // digits with thousands separators, [. digits], [e [sign] digits]
  std::string plain;
  size_t i = 0;
  bool anyDigit = false;
  // Commas are dropped wherever they follow a first digit, without checking groups of three:
  // "1,2,3" reads as 123.
  for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && anyDigit)); ++i) {
    if (text[i] != ',') {
      plain.push_back(text[i]);
      anyDigit = true;
    }
  }
  if (i < text.size() && text[i] == '.') {
    plain.push_back('.');
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      plain.push_back(text[i]);
      anyDigit = true;
    }
  }
  // Either side of the point may be empty, but not both: "5." and ".5" pass, "." does not.
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
    const size_t start = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) plain.push_back(text[i]);
    // An exponent mark needs digits after it, so "1e" and "1e+" fail as a whole.
    if (i == start) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero.
    const size_t e = plain.find('e');
    const bool tiny = e != std::string::npos && plain[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (r.ec != std::errc() || r.ptr != plain.data() + plain.size()) {
    return std::nullopt;
  }
  // Applied last, so zero and infinity get their sign as well.
  return negative ? -value : value;
}

// The spec only affects numbers; bools and text ignore it.
std::string FormatArg::Format(std::string_view spec) const {
  switch (kind_) {
    case Kind::Bool: return ToString(i_ != 0);
    case Kind::Signed: return FormatNumber(i_, spec);
    case Kind::Unsigned: return FormatNumber(u_, spec);
    case Kind::Float: return FormatNumber(d_, spec, true);
    case Kind::Double: return FormatNumber(d_, spec, false);
    case Kind::Text: return std::string(Text());
  }
  return {};
}

// Copies plain text and replaces each item with its formatted argument. Arguments may be used in
// any order, repeatedly or not at all; only an index past the end is an error.
std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const auto fail = [] { throw FormatError("Input string was not in a correct format."); };
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      fail();
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    // {index[,alignment][:spec]}
    const size_t close = format.find('}', i);
    // An item ends at the first closing brace, so a spec cannot contain one.
    if (close == std::string_view::npos) fail();
    std::string_view item = format.substr(i + 1, close - i - 1);
    std::string_view spec;
    // The colon is split off before the comma, so a comma inside the spec is not taken for an
    // alignment: "{1,-5:F2}" yields spec "F2", alignment "-5" and index "1".
    if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
      spec = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    std::string_view alignText;
    if (const size_t comma = item.find(','); comma != std::string_view::npos) {
      alignText = TrimNumberWhite(item.substr(comma + 1));
      item = item.substr(0, comma);
    }
    item = TrimNumberWhite(item);
    size_t index = 0;
    const auto r = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size()) fail();
    if (index >= args.size())
      throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    std::string text = args[index].Format(spec);
    if (!alignText.empty()) {
      const auto width = TryParseInt32(alignText);
      if (!width) fail();
      // The width is widened before negation because the smallest int32 has no positive int32
      // counterpart.
      text = *width < 0 ? Utf16::PadRight(text, static_cast<size_t>(-static_cast<int64_t>(*width)))
                        : Utf16::PadLeft(text, static_cast<size_t>(*width));
    }
    out += text;
    // Lands on the closing brace; the loop's own increment then moves past it.
    i = close;
  }
  return out;
}

}  // namespace Engine::DotNet
