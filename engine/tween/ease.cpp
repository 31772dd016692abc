/*
 * Ties each ease value to its name and its curve through one table whose row number is the enum
 * value. Evaluation settles both ends first and only then looks up a curve. Lookups by value that
 * fall outside the table land on row 0, Linear, while parsing folds the given name and each row's
 * name to one form and reports a miss to its caller.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/tween/easing.h"

namespace Engine {
namespace {

struct EaseEntry {
  std::string_view name;
  Easing::Function curve;
};

// Keep the rows in enum order: lookups index by the ease and parsing casts the row number back to
// one. A missing row would still compile and leave an empty name and a null curve at the end.
constexpr std::array<EaseEntry, kEaseCount> kEases{{
    {"Linear", Easing::Linear},
    {"InSine", Easing::InSine},         {"OutSine", Easing::OutSine},         {"InOutSine", Easing::InOutSine},
    {"InQuad", Easing::InQuad},         {"OutQuad", Easing::OutQuad},         {"InOutQuad", Easing::InOutQuad},
    {"InCubic", Easing::InCubic},       {"OutCubic", Easing::OutCubic},       {"InOutCubic", Easing::InOutCubic},
    {"InQuart", Easing::InQuart},       {"OutQuart", Easing::OutQuart},       {"InOutQuart", Easing::InOutQuart},
    {"InQuint", Easing::InQuint},       {"OutQuint", Easing::OutQuint},       {"InOutQuint", Easing::InOutQuint},
    {"InExpo", Easing::InExpo},         {"OutExpo", Easing::OutExpo},         {"InOutExpo", Easing::InOutExpo},
    {"InCirc", Easing::InCirc},         {"OutCirc", Easing::OutCirc},         {"InOutCirc", Easing::InOutCirc},
    {"InBack", Easing::InBack},         {"OutBack", Easing::OutBack},         {"InOutBack", Easing::InOutBack},
    {"InElastic", Easing::InElastic},   {"OutElastic", Easing::OutElastic},   {"InOutElastic", Easing::InOutElastic},
    {"InBounce", Easing::InBounce},     {"OutBounce", Easing::OutBounce},     {"InOutBounce", Easing::InOutBounce},
}};

const EaseEntry& Entry(Ease ease) {
  const int i = static_cast<int>(ease);
  // An Ease can be cast from any int, so 40, say, must not index past the table.
  return kEases[i >= 0 && i < kEaseCount ? i : 0];
}

// Lower-case letters and digits only.
std::string Folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Other punctuation is kept, so "Out.Back" folds to "out.back" and matches nothing. The casts
    // matter where char is signed, since isspace and tolower are undefined for negative values.
    if (c == '-' || c == '_' || std::isspace(static_cast<unsigned char>(c))) continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace

float Evaluate(Ease ease, float k) {
  if (!(k > 0.0f)) return 0.0f;  // also NaN
  // Returning here keeps rounding inside a curve from leaving a finished ease slightly off 1.
  if (k >= 1.0f) return 1.0f;
  return Entry(ease).curve(k);
}

std::string_view EaseName(Ease ease) { return Entry(ease).name; }

Ease EaseFromValue(int value) { return value >= 0 && value < kEaseCount ? static_cast<Ease>(value) : Ease::Linear; }

std::optional<Ease> TryParseEase(std::string_view name) {
  const std::string folded = Folded(name);
  for (int i = 0; i < kEaseCount; ++i)
    if (Folded(kEases[i].name) == folded) return static_cast<Ease>(i);
  return std::nullopt;
}

Ease ParseEase(std::string_view name, Ease fallback) { return TryParseEase(name).value_or(fallback); }

}  // namespace Engine
