#pragma once
// UserLocalProgressionData: the device-local progression record, kept under
// "com.velmo.sparvo.user_progression_local". Schema version 0, no upgrade path. Members this
// build does not know are kept as they were stored and written back unchanged, in their place.
#include <cstdint>
#include <string>
#include <vector>

#include "data/progression/daily_progress.h"
#include "data/progression/progression_types.h"
#include "engine/io/json.h"

namespace Velmo::Sparvo {

struct UserLocalProgressionData {
  static constexpr int SchemaVersion = 0;
  static constexpr int PrefsImportVersion = 1;

  UserLocalProgressionData();
  static UserLocalProgressionData Empty() { return UserLocalProgressionData(); }

  int32_t SerializedSchemaVersion = SchemaVersion;
  int32_t SerializedPrefsImportVersion = PrefsImportVersion;
  Velmo::Connect::Progression::DateTimeOffset LastKtzGiftCodeMothersDay2024PresentedTime;
  bool WasNotificationsPermissionRequestedOnce = false;
  bool AreNotificationsEnabled = false;
  bool IsKtzGiftCodeMothersDay2024AlreadyUsed = false;
  bool IsOnboardingCompleted = false;
  bool IsFavoriteCategorySelected = false;
  std::vector<std::string> FavoriteCategories;
  DailyProgress DailyProgression;
  std::string CurrentTheme;
  // The record as stored, with the members of other versions of the game.
  Engine::Json::Value document = Engine::Json::Value::object();

  // The stored members in their order, with this record's values; new members after them.
  Engine::Json::Value ToJson() const;
  // Members that are missing keep their defaults; a member of the wrong kind throws
  // Engine::JsonError naming it.
  static UserLocalProgressionData FromJson(const Engine::Json::Value& value);
};

}  // namespace Velmo::Sparvo
