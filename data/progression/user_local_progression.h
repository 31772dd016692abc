#pragma once
// UserLocalProgressionManager: the device-local record's store under
// "com.velmo.sparvo.user_progression_local"; UserLocalProgression: typed access to it, each
// setter writing the record at once. The record is read on first use, or again by
// CreateFromPrefs at start-up.
//
//   {"schemaVersion":0,"prefsImportVersion":1,...,"DailyProgression":{"YearsProgress":{}},"CurrentTheme":"Dark"}
//
// A missing, malformed or negative "schemaVersion" (or no record at all) is logged and gives an
// empty record. A stored text that is not JSON or does not read does not stop the start-up: it is
// kept under "com.velmo.sparvo.user_progression_local.backup", a warning names that key, and the
// record starts empty. A record of a newer schema is left as stored: no write of this run
// reaches it. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/progression/daily_progress.h"
#include "data/progression/progression_types.h"
#include "data/progression/user_local_progression_data.h"

namespace Velmo::Sparvo {

class UserLocalProgressionManager {
 public:
  static constexpr std::string_view LocalPrefsKey = "com.velmo.sparvo.user_progression_local";
  static constexpr std::string_view BackupKey = "com.velmo.sparvo.user_progression_local.backup";
  enum class SaveDataStatus { Corrupted = 0, Upgraded = 1, UpToDate = 2, NewerSchemaVersion = 3 };

  // Loads the stored record; writes it when its import version is 0 or less (a new record has 0).
  static void CreateFromPrefs();
  // Writes the whole record under LocalPrefsKey and saves the store (skipped while the store
  // holds a newer version's record).
  static void SaveToLocal();
  static UserLocalProgressionData& Data();
  static SaveDataStatus Status();
  // The load with the schema check; throws MigrationException
  // "UserLocalProgressionData version upgrade as thrown an exception.".
  static UserLocalProgressionData Load(const std::string& text, SaveDataStatus& status);
};

class UserLocalProgression {
 public:
  static bool AreNotificationsEnabled();
  static void SetAreNotificationsEnabled(bool value);
  static bool IsOnboardingCompleted();
  static void SetIsOnboardingCompleted(bool value);
  static bool IsFavoriteCategorySelected();
  // Turning it off also empties FavoriteCategories.
  static void SetIsFavoriteCategorySelected(bool value);
  static const std::vector<std::string>& FavoriteCategories();
  static void SetFavoriteCategories(std::vector<std::string> value);
  // The record's tree; change it, then hand it back through the setter to store it.
  static DailyProgress& DailyProgression();
  static void SetDailyProgression(const DailyProgress& value);
  static bool WasNotificationsPermissionRequestedOnce();
  static void SetWasNotificationsPermissionRequestedOnce(bool value);
  static bool IsKtzGiftCodeAlreadyUsed();
  static void SetIsKtzGiftCodeAlreadyUsed(bool value);
  static Velmo::Connect::Progression::DateTimeOffset LastKtzGiftCodePresentedTime();
  static void SetLastKtzGiftCodePresentedTime(const Velmo::Connect::Progression::DateTimeOffset& value);
  // The theme id of the UI theme manager (empty when none).
  static std::string GetCurrentTheme();
  static void SetCurrentTheme(std::string_view theme);
  // The first launch was on today's date (game clock).
  static bool IsUserFirstDayOnApp();
};

}  // namespace Velmo::Sparvo
