#pragma once
// ReviewUtils: when the store review may be asked for. The earliest date is the player
// setting MinimalDateTimeToAskForReview (now, when it was never stored).
#include "engine/core/routine.h"

namespace Velmo::Sparvo {

class ReviewUtils {
 public:
  // The game's UTC now is at or after the stored date.
  static bool ShouldAskForReview();
  // The stored date becomes now + 7 days.
  static void DidAskedForReview();
  // Run by the visualize mode: each waits one frame when a review is due, and ends at once
  // otherwise. Neither requests anything itself.
  static Engine::Routine GetReviewRequestRoutine();
  static Engine::Routine GetPreWarmReviewRequestRoutine();
};

}  // namespace Velmo::Sparvo
