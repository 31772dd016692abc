/*
 * Parses a start and end date and measures them against the game clock, with both ends counted as
 * inside the interval.
 */
#include "data/rows/sparvo_category_interval.h"

#include <string>

#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

Engine::DateTime Now() { return Velmo::Utility::DateTimeUtility::GameNow(); }

}  // namespace

std::optional<SparvoCategoryInterval> SparvoCategoryInterval::Parse(std::string_view piece) {
  const size_t arrow = piece.find("->");
  if (arrow == std::string_view::npos) return std::nullopt;
  const auto start = Engine::DateTime::TryParse(piece.substr(0, arrow));
  const auto end = Engine::DateTime::TryParse(piece.substr(arrow + 2));
  if (!start || !end) return std::nullopt;
  return SparvoCategoryInterval(*start, *end);
}

bool SparvoCategoryInterval::AlreadyStarted() const { return Start <= Now(); }

bool SparvoCategoryInterval::Active() const {
  // One reading serves both comparisons, so they judge the same moment.
  const Engine::DateTime now = Now();
  return Start <= now && End >= now;
}

bool SparvoCategoryInterval::AlreadyEnded() const { return End < Now(); }

int SparvoCategoryInterval::NumberOfPastDays() const {
  const Engine::DateTime until = AlreadyEnded() ? End : Now();
  // Part days are dropped: from 1 May 12:00 to 3 May 11:00 is 1. Before Start the difference is
  // negative, so 36 hours early gives -1.
  return static_cast<int>((until - Start).Ticks() / Engine::TimeSpan::TicksPerDay);
}

}  // namespace Velmo::Sparvo
