#pragma once
// Texts in the shapes .NET gives them, which stored files, keys and log lines rely on:
// composite formatting ("{0}", "{1,-5}", "{2:F3}", "{{" and "}}"), bools as "True"/"False",
// and invariant numbers (floats and doubles as their shortest round-trip text, "1E+15" style
// exponents, "NaN", "Infinity", "-Infinity").
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/format_error.h"

namespace Engine::DotNet {

std::string ToString(bool value);  // "True" / "False"
std::string ToString(const char*) = delete;  // would read as a bool
std::string ToString(int64_t value);
std::string ToString(uint64_t value);
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, int64_t> && !std::same_as<T, uint64_t>)
std::string ToString(T value) {
  if constexpr (std::is_signed_v<T>)
    return ToString(static_cast<int64_t>(value));
  else
    return ToString(static_cast<uint64_t>(value));
}
// Shortest text that reads back as the same value; exponent form from 1E+15 (float: 1E+07) up
// and below 1E-05, as .NET does.
std::string ToString(double value);
std::string ToString(float value);

// Standard numeric formats: "D[n]" (integers), "X[n]"/"x[n]" (integers), "F[n]", "N[n]"
// (thousands separated), "E[n]"/"e[n]", "G[n]", "R", "P[n]"; an empty spec is ToString.
// Throws FormatError on any other spec.
std::string FormatNumber(int64_t value, std::string_view spec);
std::string FormatNumber(uint64_t value, std::string_view spec);
std::string FormatNumber(double value, std::string_view spec, bool isFloat = false);
inline std::string FormatNumber(float value, std::string_view spec) { return FormatNumber(value, spec, true); }
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, int64_t> && !std::same_as<T, uint64_t>)
std::string FormatNumber(T value, std::string_view spec) {
  if constexpr (std::is_signed_v<T>)
    return FormatNumber(static_cast<int64_t>(value), spec);
  else
    return FormatNumber(static_cast<uint64_t>(value), spec);
}

// Invariant parsing as .NET's int.TryParse / long.TryParse (blanks around, leading sign) and
// double.TryParse (blanks, sign, decimal point, exponent, thousands separators, "NaN",
// "Infinity"). Nothing on failure or overflow.
std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

// One argument of a composite format. It refers to the caller's text: format at once.
class FormatArg {
 public:
  FormatArg(bool v) : kind_(Kind::Bool), i_(v) {}
  FormatArg(char v) : kind_(Kind::Text), owned_(1, v), owns_(true) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && std::is_signed_v<T>)
  FormatArg(T v) : kind_(Kind::Signed), i_(v) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && std::is_unsigned_v<T>)
  FormatArg(T v) : kind_(Kind::Unsigned), u_(v) {}
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
  // Anything with a ToString() member.
  template <class T>
    requires requires(const T& t) {
      { t.ToString() } -> std::convertible_to<std::string>;
    }
  FormatArg(const T& v) : kind_(Kind::Text), owned_(v.ToString()), owns_(true) {}
  // Enumerations format as their number (names are the caller's: pass the name text).
  template <class T>
    requires std::is_enum_v<T>
  FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}

  std::string Format(std::string_view spec) const;

 private:
  enum class Kind { Bool, Signed, Unsigned, Float, Double, Text };
  std::string_view Text() const { return owns_ ? std::string_view(owned_) : text_; }
  Kind kind_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  std::string_view text_;
  std::string owned_;
  bool owns_ = false;
};

// Composite formatting: "{index[,alignment][:spec]}"; alignment pads to that many UTF-16 units
// (negative: on the right). Throws FormatError on a malformed format or a missing argument.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatList(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatList(format, list);
  }
}

}  // namespace Engine::DotNet
