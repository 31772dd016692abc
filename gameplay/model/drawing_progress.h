#pragma once
// DrawingProgress: which gem key sits on which slot of an artwork, and its text form (the
// progress text): "index,key" pieces joined by ':'. A progress is never changed in place; a new
// one is built each time.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "gameplay/model/corrupted_model_error.h"

namespace Velmo::Gameplay::Sparvo {

class DrawingProgress {
 public:
  using ContentMap = std::map<int32_t, std::string>;

  DrawingProgress() = default;
  explicit DrawingProgress(ContentMap content) : content_(std::move(content)) {}

  // Slot index to gem key.
  const ContentMap& Content() const { return content_; }

  // The empty text for an empty progress.
  std::string Serialize() const;
  // Appends one "index,key" piece to a progress text, after a ':' unless the text is empty.
  static void AppendPiece(std::string& text, int32_t index, std::string_view key);
  // Empty pieces are skipped, a repeated index takes the later key, fields after the key are
  // ignored. A piece without ',', with an index that is not a decimal 32-bit integer or with an
  // empty key throws CorruptedModelError.
  static DrawingProgress Deserialize(std::string_view text);

  // Whether a gem key can stand in the progress text: not empty, and neither ':' nor ','.
  static bool CanHoldKey(std::string_view key);

  // Throws CorruptedModelError unless every index is a slot of an artwork of slotCount slots.
  void Validate(size_t slotCount) const;

  // The number of slots holding exactly this key.
  int CountGems(std::string_view key) const;

 private:
  ContentMap content_;
};

}  // namespace Velmo::Gameplay::Sparvo
