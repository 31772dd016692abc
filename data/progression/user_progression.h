#pragma once
// UserProgression: typed access to the synced progression record; every setter saves it.
// Before the store is set up the getters give the defaults and the setters do nothing.
#include <cstdint>

#include "engine/core/date_time.h"

namespace Velmo::Sparvo {

class UserProgressionData;

class UserProgression {
 public:
  static bool IsTutorialPlayed();
  static void SetIsTutorialPlayed(bool value);
  static int32_t MatchStarLevel();
  // Keeps the larger of the current and the new level, then saves.
  static void SetMatchStarLevel(int32_t value);
  static int32_t ByNumbersSessionCount();
  static int32_t IncrementByNumbersSessionCount();
  static bool DidAlreadyShowDailyGem();
  static void SetDidAlreadyShowDailyGem(bool value);
  static Engine::DateTime LastDailyGemShownAtDate();
  static void SetLastDailyGemShownAtDate(const Engine::DateTime& value);
  static void MarkDatabaseModified();

  // The record (null before the store is set up).
  static UserProgressionData* Data();
};

}  // namespace Velmo::Sparvo
