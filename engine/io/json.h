#pragma once
// JSON helpers for the readers and writers of stored and received documents. Documents are
// nlohmann::ordered_json, so members keep the order in which they were read or inserted.
//
// Conversions follow the usual lenient reader: a number may come as numeric text (invariant
// form: '.' as decimal point, no thousands separators), a bool as "true"/"false" text (any case)
// or a number, a text from a number or a bool. They throw JsonError with a clear message.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Json {

using Value = nlohmann::ordered_json;
// A text-to-text map that keeps insertion order, like the objects it is read from.
using StringMap = nlohmann::ordered_map<std::string, std::string>;

// No document of the game nests deeper; a deeper one is refused before it is read, so that no
// reader or copy of it can run out of stack.
inline constexpr int MaxDepth = 256;

// Parses a document; comments are allowed. Throws JsonError with the reader's message for any
// fault of the text (syntax, a number out of range, nesting deeper than MaxDepth).
Value Parse(std::string_view text);
// The same, with nlohmann's parse callback; what the callback throws passes through.
Value Parse(std::string_view text, const Value::parser_callback_t& callback);
// True for a body that is empty, only blanks, or the literal null.
bool IsEmptyOrNull(std::string_view text);
// Compact text in member order, no indentation; invalid UTF-8 in texts is replaced, never thrown.
std::string Write(const Value& value);

// The member of an object with exactly this name, or null.
const Value* Find(const Value& object, std::string_view key);
// The member with exactly this name, else the first whose name matches ignoring ASCII case.
const Value* FindIgnoreCase(const Value& object, std::string_view key);
// The member, which must be present and not null: else JsonError
// "Missing required property 'key'.".
const Value& Required(const Value& object, std::string_view key);

// Conversions of one value. Null converts only through the optional forms.
float ToFloat(const Value& value);
double ToDouble(const Value& value);
int32_t ToInt(const Value& value);
int64_t ToInt64(const Value& value);
bool ToBool(const Value& value);
std::string ToString(const Value& value);
// Base64 text to bytes.
std::vector<uint8_t> ToBytes(const Value& value);
Value FromBytes(const std::vector<uint8_t>& bytes);

// The typed forms: To<T> for T in float, double, int32_t, int64_t, bool, std::string,
// std::vector<uint8_t>; To<std::optional<T>> gives no value for null.
template <class T>
T To(const Value& value);
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The member converted; JsonError "Missing required property 'key'." when absent or null, and a
// conversion failure names the key.
template <class T>
T Required(const Value& object, std::string_view key);
// No value when the member is absent or null.
template <class T>
std::optional<T> Optional(const Value& object, std::string_view key);

// An object of texts (numbers and bools are taken as their texts; null reads as an empty text).
StringMap ToStringMap(const Value& value);
Value FromStringMap(const StringMap& map);
// No map when the member is absent or null, an empty map for {}.
std::optional<StringMap> OptionalStringMap(const Value& object, std::string_view key);

// Maps keyed by integers are objects whose member names are the keys in decimal.
std::string IntKey(int64_t key);
// A decimal integer member name ("-12", "2024"); anything else throws JsonError.
int ParseIntKey(std::string_view name);

template <class T, class ToJson>
Value WriteIntMap(const std::map<int, T>& map, ToJson toJson) {
  Value object = Value::object();
  for (const auto& [key, item] : map) object[IntKey(key)] = toJson(item);
  return object;
}

template <class T, class FromJson>
std::map<int, T> ReadIntMap(const Value& object, FromJson fromJson) {
  if (!object.is_object()) throw JsonError("Expected an object for a map keyed by integers.");
  std::map<int, T> map;
  for (const auto& [name, item] : object.items()) map[ParseIntKey(name)] = fromJson(item);
  return map;
}

// ---- template definitions ----

template <class T>
T To(const Value& value) {
  if constexpr (IsOptional<T>::value) {
    if (value.is_null()) return std::nullopt;
    return To<typename T::value_type>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return ToFloat(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return ToDouble(value);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return ToInt(value);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return ToInt64(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ToBool(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ToString(value);
  } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
    return ToBytes(value);
  } else {
    static_assert(sizeof(T) == 0, "Json::To has no conversion to this type");
  }
}

[[noreturn]] void ThrowForKey(std::string_view key, const std::exception& error);

template <class T>
T Required(const Value& object, std::string_view key) {
  const Value& member = Required(object, key);
  try {
    return To<T>(member);
  } catch (const std::exception& e) {
    ThrowForKey(key, e);
  }
}

template <class T>
std::optional<T> Optional(const Value& object, std::string_view key) {
  const Value* member = Find(object, key);
  if (member == nullptr || member->is_null()) return std::nullopt;
  try {
    return To<T>(*member);
  } catch (const std::exception& e) {
    ThrowForKey(key, e);
  }
}

}  // namespace Json
}  // namespace Engine
