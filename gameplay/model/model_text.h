#pragma once
// Small text helpers shared by the progress text and the step list readers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmo::Gameplay::Sparvo::ModelText {

// Calls onPiece for every piece of the text between separators; empty pieces are skipped when
// asked.
template <class OnPiece>
void ForEachPiece(std::string_view text, char separator, bool skipEmpty, OnPiece&& onPiece) {
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!(skipEmpty && piece.empty())) onPiece(piece);
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// A decimal 32-bit integer as the invariant integer reader takes it: blanks around, an optional
// sign, digits. No value for anything else, overflow included.
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace Velmo::Gameplay::Sparvo::ModelText
