/*
 * Reads a whole text as one int32_t and reports failure as an empty optional, which Deserialize
 * turns into its own error.
 */
#include "gameplay/model/model_text.h"

#include <charconv>

namespace Velmo::Gameplay::Sparvo::ModelText {

std::optional<int32_t> ParseInt32(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a leading '-' but no '+', so the plus is removed by hand, and "+-5" is
  // refused before it could be read as -5.
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return std::nullopt;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace Velmo::Gameplay::Sparvo::ModelText
