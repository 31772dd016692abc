/*
 * Parses, searches, converts and writes JSON values, reporting bad input as JsonError. Text passes
 * a nesting check before nlohmann's parser builds the tree; lookups then return pointers into that
 * tree, and the conversions switch on the stored type of a value. Integer targets share ToInteger
 * and real targets share ToReal, while text goes through ParseInteger or ParseReal first.
 * Conversion errors name only the type or text at fault; ThrowForKey adds the member name where a
 * keyed lookup made the call.
 */
#include "engine/io/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/io/base64.h"

namespace Engine::Json {
namespace {

const char* TokenName(const Value& value) {
  switch (value.type()) {
    case Value::value_t::object: return "Object";
    case Value::value_t::array: return "Array";
    case Value::value_t::string: return "String";
    case Value::value_t::boolean: return "Boolean";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned: return "Integer";
    case Value::value_t::number_float: return "Float";
    case Value::value_t::null: return "Null";
    default: return "Undefined";
  }
}

// Being noreturn, this and the two helpers below can end a switch branch in functions that must
// return a value.
[[noreturn]] void CannotConvert(const Value& value, const char* target) {
  throw JsonError(std::string("Can not convert ") + TokenName(value) + " to " + target + ".");
}

[[noreturn]] void BadText(std::string_view text, const char* target) {
  throw JsonError("Could not convert string to " + std::string(target) + ": '" + std::string(text) + "'.");
}

[[noreturn]] void OutOfRange(const std::string& shown, const char* target) {
  throw JsonError("Value " + shown + " is too large or too small for " + target + ".");
}

// The result is a view into the given text, so it must not outlive it. Once a first non-blank is
// found, the search for the last one cannot fail.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Folds only A to Z, independent of the locale; bytes of non-ASCII UTF-8 characters must match
// exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Invariant numeric text: optional sign, digits with an optional '.', optional exponent;
// "NaN" and "Infinity" in any case.
std::optional<double> ParseReal(std::string_view raw) {
  std::string_view text = Trim(raw);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  std::string_view body = text;
  if (body[0] == '+' || body[0] == '-') {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCase(body, "Infinity")) {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<double>::quiet_NaN();
  // The sign is already gone, so a second one as in "+-5" is refused here. The test also keeps out
  // the spellings "inf" and "nan(...)", which from_chars would accept by itself.
  if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  // The whole body must be consumed, so "1.5x" and "1,000" are no numbers.
  if (end != body.data() + body.size()) return std::nullopt;
  // from_chars leaves value untouched when the number does not fit, so the exponent's sign picks
  // the result: "1e-400" becomes 0 and "1e400" infinity.
  if (error == std::errc::result_out_of_range) {
    const size_t e = body.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// Returns no value both for malformed text and for a number beyond int64; overflow is set only for
// the latter, so that the caller can report the two differently.
std::optional<int64_t> ParseInteger(std::string_view raw, bool& overflow) {
  std::string_view text = Trim(raw);
  overflow = false;
  // from_chars takes a minus but no plus, so the plus is removed here. The check after it stops
  // "+-5" from being read as -5.
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Tested before the range, so a long run of digits followed by a letter counts as malformed, not
  // as overflow.
  if (end != text.data() + text.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    overflow = true;
    return std::nullopt;
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

int64_t RealToInteger(double value, double low, double high, const char* target) {
  // Whole numbers are taken as they are, halves go to the even neighbour.
  const double rounded = std::nearbyint(value);
  // The limits apply to the rounded value: for Int32, 2147483647.4 passes as 2147483647, while
  // 2147483647.5 rounds to 2147483648 and is refused. NaN compares false with both limits, so only
  // the isfinite test catches it. The cast below would be undefined for a value outside int64.
  if (!std::isfinite(value) || rounded < low || rounded > high) {
    Value shown = value;
    OutOfRange(shown.dump(), target);
  }
  return static_cast<int64_t>(rounded);
}

// low and high are inclusive, and high must not be negative because the unsigned branch casts it
// to uint64_t. Signed numbers and parsed text meet at the range check at the end; reals are
// checked in RealToInteger.
int64_t ToInteger(const Value& value, int64_t low, int64_t high, const char* target) {
  int64_t result = 0;
  switch (value.type()) {
    case Value::value_t::number_integer: result = value.get<int64_t>(); break;
    case Value::value_t::number_unsigned: {
      const auto u = value.get<uint64_t>();
      // Compared while still unsigned: a value above int64's maximum would turn negative in the
      // cast and could slip under high.
      if (u > static_cast<uint64_t>(high)) OutOfRange(std::to_string(u), target);
      result = static_cast<int64_t>(u);
      break;
    }
    case Value::value_t::number_float:
      // 2^63 is the first double past int64's range.
      return RealToInteger(value.get<double>(), static_cast<double>(low),
                           high == std::numeric_limits<int64_t>::max() ? 9223372036854774784.0 : static_cast<double>(high),
                           target);
    case Value::value_t::boolean: return value.get<bool>() ? 1 : 0;
    case Value::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      bool overflow = false;
      const auto parsed = ParseInteger(text, overflow);
      if (overflow) OutOfRange(text, target);
      if (!parsed) BadText(text, target);
      result = *parsed;
      break;
    }
    default: CannotConvert(value, target);
  }
  if (result < low || result > high) OutOfRange(std::to_string(result), target);
  return result;
}

// Integers beyond 2^53 may lose their low digits here, as a double cannot hold each of them.
double ToReal(const Value& value, const char* target) {
  switch (value.type()) {
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float: return value.get<double>();
    case Value::value_t::boolean: return value.get<bool>() ? 1.0 : 0.0;
    case Value::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      const auto parsed = ParseReal(text);
      if (!parsed) BadText(text, target);
      return *parsed;
    }
    default: CannotConvert(value, target);
  }
}

std::string RealText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buffer[64];
  // Gives the shortest text that reads back as the same double, which fits the buffer easily. With
  // the exponent letter raised below, 1e20 becomes "1E+20" and 1.0 becomes "1".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

// The deepest nesting of arrays and objects, counted as the reader lexes: brackets inside texts
// and comments do not count.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // Skips the escaped character, so that \" does not end the text.
        if (text[i] == '\\') ++i;
      }
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find_first_of("\n\r", i);
      if (i == std::string_view::npos) break;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      ++i;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Value Parse(std::string_view text) { return Parse(text, nullptr); }

Value Parse(std::string_view text, const Value::parser_callback_t& callback) {
  // Exactly MaxDepth levels are still accepted.
  if (NestingDepth(text) > MaxDepth) {
    throw JsonError("The document nests deeper than " + std::to_string(MaxDepth) + " levels.");
  }
  try {
    // The last two arguments make the parser throw on errors and skip comments.
    return Value::parse(text, callback, true, true);
  } catch (const Value::exception& e) {
    // parse_error for the syntax, out_of_range for a number such as 1e400.
    std::string message = e.what();
    const size_t end = message.find("] ");
    // Drops the library's prefix, such as "[json.exception.parse_error.101] ", and keeps the
    // readable rest.
    if (message.starts_with("[json.exception") && end != std::string::npos) message.erase(0, end + 2);
    throw JsonError(message);
  }
}

// The literal must be lower case, so " null\n" counts but "NULL" does not.
bool IsEmptyOrNull(std::string_view text) {
  const std::string_view body = Trim(text);
  return body.empty() || body == "null";
}

// Non-ASCII characters are written as UTF-8, not as escapes. NaN and infinities have no JSON form
// and come out as null.
std::string Write(const Value& value) { return value.dump(-1, ' ', false, Value::error_handler_t::replace); }

// The pointer refers into the object and is good only while its members stay unchanged: an ordered
// object keeps them in a vector, which an insertion may move. A value that is no object simply has
// no members.
const Value* Find(const Value& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Value* FindIgnoreCase(const Value& object, std::string_view key) {
  // The exact match goes first, so with both "ID" and "id" present each is found by its own
  // spelling.
  if (const Value* exact = Find(object, key)) return exact;
  if (!object.is_object()) return nullptr;
  for (const auto& [name, member] : object.items()) {
    if (EqualsIgnoreCase(name, key)) return &member;
  }
  return nullptr;
}

const Value& Required(const Value& object, std::string_view key) {
  const Value* member = Find(object, key);
  if (member == nullptr || member->is_null()) {
    throw JsonError("Missing required property '" + std::string(key) + "'.");
  }
  return *member;
}

float ToFloat(const Value& value) { return static_cast<float>(ToReal(value, "Single")); }
double ToDouble(const Value& value) { return ToReal(value, "Double"); }

int32_t ToInt(const Value& value) {
  return static_cast<int32_t>(ToInteger(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "Int32"));
}

int64_t ToInt64(const Value& value) {
  return ToInteger(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), "Int64");
}

bool ToBool(const Value& value) {
  switch (value.type()) {
    case Value::value_t::boolean: return value.get<bool>();
    case Value::value_t::number_integer:
    // The cast may turn a large unsigned number negative, but never into zero, so the test holds.
    case Value::value_t::number_unsigned: return value.get<int64_t>() != 0;
    case Value::value_t::number_float: return value.get<double>() != 0.0;
    // Only the two words are accepted: the text "1" throws although the number 1 reads as true.
    case Value::value_t::string: {
      const std::string_view text = Trim(value.get_ref<const std::string&>());
      if (EqualsIgnoreCase(text, "true")) return true;
      if (EqualsIgnoreCase(text, "false")) return false;
      BadText(value.get_ref<const std::string&>(), "Boolean");
    }
    default: CannotConvert(value, "Boolean");
  }
}

std::string ToString(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string: return value.get<std::string>();
    // Capitalised, which ToBool reads back because it ignores case.
    case Value::value_t::boolean: return value.get<bool>() ? "True" : "False";
    case Value::value_t::number_integer: return std::to_string(value.get<int64_t>());
    case Value::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
    case Value::value_t::number_float: return RealText(value.get<double>());
    default: CannotConvert(value, "String");
  }
}

std::vector<uint8_t> ToBytes(const Value& value) {
  if (!value.is_string()) CannotConvert(value, "Byte[]");
  try {
    return Base64::Decode(value.get_ref<const std::string&>());
  } catch (const DecodeError& e) {
    throw JsonError(e.what());
  }
}

Value FromBytes(const std::vector<uint8_t>& bytes) { return Base64::Encode(bytes); }

// Called from catch blocks; the noreturn on its declaration lets those blocks end without a
// return.
void ThrowForKey(std::string_view key, const std::exception& error) {
  throw JsonError("Error converting property '" + std::string(key) + "': " + error.what());
}

StringMap ToStringMap(const Value& value) {
  if (!value.is_object()) CannotConvert(value, "Dictionary<String, String>");
  StringMap map;
  for (const auto& [name, member] : value.items()) {
    // Null is handled here because ToString refuses it. Nested arrays and objects still throw.
    map[name] = member.is_null() ? std::string() : ToString(member);
  }
  return map;
}

Value FromStringMap(const StringMap& map) {
  // Starting from an explicit object makes an empty map write as {} and not as null.
  Value object = Value::object();
  for (const auto& [name, text] : map) object[name] = text;
  return object;
}

std::optional<StringMap> OptionalStringMap(const Value& object, std::string_view key) {
  const Value* member = Find(object, key);
  if (member == nullptr || member->is_null()) return std::nullopt;
  try {
    return ToStringMap(*member);
  } catch (const std::exception& e) {
    // The key named is that of the map, not of the entry at fault: {"tags":{"a":[1]}} reports
    // 'tags'.
    ThrowForKey(key, e);
  }
}

std::string IntKey(int64_t key) { return std::to_string(key); }

int ParseIntKey(std::string_view name) {
  int value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // Unlike the value conversions, this allows neither blanks nor a plus: " 5" and "+5" throw, as
  // does "2147483648" where int has 32 bits. Leading zeros pass, so "007" and "7" give the same
  // key.
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) {
    throw JsonError("The member name '" + std::string(name) + "' is not an integer key.");
  }
  return value;
}

}  // namespace Engine::Json
