/*
 * Reads and changes single values of the progression record that UserProgressionManager currently
 * holds. The record is fetched anew on every call, so a pointer taken from Data() should not be
 * kept across a reset, which replaces the record. Setters go through Change, which saves locally
 * and marks the record for the next push.
 */
#include "data/progression/user_progression.h"

#include <algorithm>

#include "data/progression/user_progression_data.h"
#include "data/progression/user_progression_manager.h"

namespace Velmo::Sparvo {
namespace {

using Velmo::Connect::Progression::UserProgressionManager;

// Saves even if the value did not change, so each call with a record stamps it and raises the
// saved event.
template <class F>
void Change(F&& change) {
  if (auto* data = UserProgression::Data()) {
    change(*data);
    UserProgressionManager::SaveToLocal();
  }
}

}  // namespace

UserProgressionData* UserProgression::Data() { return UserProgressionManager::DataAs<UserProgressionData>(); }

bool UserProgression::IsTutorialPlayed() { return Data() && Data()->IsTutorialPlayed; }
void UserProgression::SetIsTutorialPlayed(bool value) {
  Change([&](UserProgressionData& d) { d.IsTutorialPlayed = value; });
}

int32_t UserProgression::MatchStarLevel() { return Data() ? Data()->MatchStarLevel() : 0; }
void UserProgression::SetMatchStarLevel(int32_t value) {
  Change([&](UserProgressionData& d) { d.SetMatchStarLevel(std::max(d.MatchStarLevel(), value)); });
}

int32_t UserProgression::ByNumbersSessionCount() { return Data() ? Data()->ByNumbersSessionCount : 0; }
// Reads the count back after saving; without a record nothing is counted and the result is 0.
int32_t UserProgression::IncrementByNumbersSessionCount() {
  Change([](UserProgressionData& d) { ++d.ByNumbersSessionCount; });
  return ByNumbersSessionCount();
}

bool UserProgression::DidAlreadyShowDailyGem() { return Data() && Data()->DidAlreadyCollectDailyGem; }
void UserProgression::SetDidAlreadyShowDailyGem(bool value) {
  Change([&](UserProgressionData& d) { d.DidAlreadyCollectDailyGem = value; });
}

// Without a record the date is that of a newly built one, the game day before today.
Engine::DateTime UserProgression::LastDailyGemShownAtDate() {
  return Data() ? Data()->LastDailyGemShownAtDate : UserProgressionData().LastDailyGemShownAtDate;
}
void UserProgression::SetLastDailyGemShownAtDate(const Engine::DateTime& value) {
  Change([&](UserProgressionData& d) { d.LastDailyGemShownAtDate = value; });
}

void UserProgression::MarkDatabaseModified() { UserProgressionManager::SaveToLocal(); }

}  // namespace Velmo::Sparvo
