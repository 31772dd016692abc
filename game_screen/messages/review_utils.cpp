/*
 * Limits how often a review is asked for by comparing the game's clock with a stored earliest
 * date.
 */
#include "game_screen/messages/review_utils.h"

#include "foundation/prefs/player_props.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {

namespace {

constexpr double kDaysBetweenRequests = 7;

Engine::Routine WaitAFrameWhenDue() {
  if (ReviewUtils::ShouldAskForReview()) co_await Engine::NextFrame();
}

}  // namespace

bool ReviewUtils::ShouldAskForReview() {
  // A time exactly equal to the stored date already counts as due.
  return Utility::DateTimeUtility::GameUtcNow() >= PlayerProps::MinimalDateTimeToAskForReview();
}

void ReviewUtils::DidAskedForReview() {
  // The interval counts from now, not from the old date, so an ask made 3 days late still gives a
  // full 7 days until the next.
  PlayerProps::SetMinimalDateTimeToAskForReview(Utility::DateTimeUtility::GameUtcNow().AddDays(kDaysBetweenRequests));
}

Engine::Routine ReviewUtils::GetReviewRequestRoutine() { return WaitAFrameWhenDue(); }

Engine::Routine ReviewUtils::GetPreWarmReviewRequestRoutine() { return WaitAFrameWhenDue(); }

}  // namespace Velmo::Sparvo
