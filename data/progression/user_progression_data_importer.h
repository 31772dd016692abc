#pragma once
// The one-time import of the settings keys older versions of the game used into the synced
// record, and the read-and-delete helpers it uses.
#include <string>

#include "data/progression/progression_types.h"
#include "engine/core/date_time.h"

namespace Velmo::Sparvo {

class UserProgressionData;

class ImportFromPrefs {
 public:
  // Each reads the key and deletes it; any error is logged ("Error trying to import `{0}` key
  // from the Prefs: {1}"), the key stays and the default comes back.
  static bool GetBoolAndDelete(const std::string& key, bool defaultValue);
  static int GetIntAndDelete(const std::string& key, int defaultValue);
  static Engine::DateTime GetDateTimeAndDelete(const std::string& key, const Engine::DateTime& defaultValue);
  static Velmo::Connect::Progression::DateTimeOffset GetDateTimeOffsetAndDelete(
      const std::string& key, const Velmo::Connect::Progression::DateTimeOffset& defaultValue);
};

class UserProgressionDataImporter {
 public:
  static void ImportPrefs(UserProgressionData& data);
};

}  // namespace Velmo::Sparvo
