#pragma once
// SparvoCategoryInterval: one date interval of a category, read from a piece "start->end" of
// its startEndDate. "Now" is the game clock.
#include <optional>
#include <string_view>

#include "engine/core/date_time.h"

namespace Velmo::Sparvo {

class SparvoCategoryInterval {
 public:
  SparvoCategoryInterval(Engine::DateTime start, Engine::DateTime end) : Start(start), End(end) {}
  // Both parts read with the invariant general parser; none when the piece has no "->" or a part
  // does not parse.
  static std::optional<SparvoCategoryInterval> Parse(std::string_view piece);

  bool AlreadyStarted() const;
  bool Active() const;
  bool AlreadyEnded() const;
  // Whole days from Start to End once ended, else to now.
  int NumberOfPastDays() const;

  Engine::DateTime Start;
  Engine::DateTime End;
};

}  // namespace Velmo::Sparvo
