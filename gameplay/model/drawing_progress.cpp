/*
 * Converts a progress between its slot-to-key map and its text, and checks it against an artwork.
 * Serialize feeds the map entries to AppendPiece in ascending index order, so equal progresses
 * give equal texts: slots 7 and 2 holding "a" and "b" give "2,b:7,a". Deserialize checks the form
 * of each piece but not the range of its index, so -1 gets through until Validate is called with
 * the artwork's slot count.
 */
#include "gameplay/model/drawing_progress.h"

#include <algorithm>
#include <charconv>

#include "gameplay/model/model_text.h"

namespace Velmo::Gameplay::Sparvo {

std::string DrawingProgress::Serialize() const {
  std::string text;
  for (const auto& [index, key] : content_) AppendPiece(text, index, key);
  return text;
}

void DrawingProgress::AppendPiece(std::string& text, int32_t index, std::string_view key) {
  // The longest int32_t text, "-2147483648", has 11 characters, so to_chars cannot run out of
  // room.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  if (!text.empty()) text += ':';
  text.append(digits, end);
  text += ',';
  text += key;
}

DrawingProgress DrawingProgress::Deserialize(std::string_view text) {
  ContentMap content;
  ModelText::ForEachPiece(text, ':', true, [&content](std::string_view piece) {
    const size_t comma = piece.find(',');
    if (comma == std::string_view::npos) {
      throw CorruptedModelError("The progress piece '" + std::string(piece) + "' has no gem key.");
    }
    const auto index = ModelText::ParseInt32(piece.substr(0, comma));
    if (!index) throw CorruptedModelError("The progress piece '" + std::string(piece) + "' has no slot index.");
    const std::string_view rest = piece.substr(comma + 1);
    // For "5,ab,x" rest is "ab,x" and the key "ab"; with no second comma the key is all of rest.
    const std::string_view key = rest.substr(0, rest.find(','));
    if (key.empty()) throw CorruptedModelError("The progress piece '" + std::string(piece) + "' has an empty gem key.");
    content.insert_or_assign(*index, std::string(key));
  });
  return DrawingProgress(std::move(content));
}

// AppendPiece writes keys unescaped: "a:b" on slot 1 would give "1,a:b", whose second piece "b"
// has no comma and makes Deserialize throw.
bool DrawingProgress::CanHoldKey(std::string_view key) {
  return !key.empty() && key.find_first_of(":,") == std::string_view::npos;
}

void DrawingProgress::Validate(size_t slotCount) const {
  for (const auto& [index, key] : content_) {
    if (index < 0 || static_cast<size_t>(index) >= slotCount) {
      throw CorruptedModelError("The progress places a gem on the slot " + std::to_string(index) +
                                ", but the artwork has " + std::to_string(slotCount) + " slots.");
    }
  }
}

int DrawingProgress::CountGems(std::string_view key) const {
  return static_cast<int>(std::count_if(content_.begin(), content_.end(),
                                        [key](const auto& entry) { return entry.second == key; }));
}

}  // namespace Velmo::Gameplay::Sparvo
