/*
 * Moves values from old settings keys into a progression record. ImportPrefs is gated by the
 * record's import version and saves once at the end; each value goes through ReadAndDelete, which
 * removes a key only after its value was read. StoredInt and StoredText turn a value of the wrong
 * kind into an exception, which ReadAndDelete logs and answers with the default.
 */
#include "data/progression/user_progression_data_importer.h"

#include <stdexcept>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_progression_data.h"
#include "data/progression/user_progression_manager.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"

namespace Velmo::Sparvo {
namespace {

// The delete comes after read(), so a value that cannot be parsed stays in the settings.
template <class T, class Read>
T ReadAndDelete(const std::string& key, const T& defaultValue, Read&& read) {
  try {
    if (!Engine::SettingsStore::HasKey(key)) {
      Engine::SettingsStore::DeleteKey(key);
      return defaultValue;
    }
    T value = read();
    Engine::SettingsStore::DeleteKey(key);
    return value;
  } catch (const std::exception& e) {
    Engine::Debug::LogError(
        Engine::DotNet::Format("Error trying to import `{0}` key from the Prefs: {1}", key, std::string(e.what())));
    return defaultValue;
  }
}

// The stored value must be of the kind asked for: a value of another kind is an error.
int StoredInt(const std::string& key) {
  // GetInt is expected to answer with the given default when the kind is wrong. A stored
  // -2147483641 equals the first marker, but the second call, with default -2147483640, still
  // gives -2147483641 and so proves that it is real.
  constexpr int kMarker = INT32_MIN + 7;
  const int value = Engine::SettingsStore::GetInt(key, kMarker);
  if (value == kMarker && Engine::SettingsStore::GetInt(key, kMarker + 1) != value)
    throw std::runtime_error("the value of " + key + " is not an integer");
  return value;
}

std::string StoredText(const std::string& key) {
  // There is only one probe here, so a stored text equal to the marker also counts as not a text.
  const std::string marker = "\x01";
  const std::string value = Engine::SettingsStore::GetString(key, marker);
  if (value == marker) throw std::runtime_error("the value of " + key + " is not a text");
  return value;
}

}  // namespace

bool ImportFromPrefs::GetBoolAndDelete(const std::string& key, bool defaultValue) {
  // Only 1 is true; 0, 2 or a negative number gives false.
  return ReadAndDelete<bool>(key, defaultValue, [&] { return StoredInt(key) == 1; });
}

int ImportFromPrefs::GetIntAndDelete(const std::string& key, int defaultValue) {
  return ReadAndDelete<int>(key, defaultValue, [&] { return StoredInt(key); });
}

Engine::DateTime ImportFromPrefs::GetDateTimeAndDelete(const std::string& key, const Engine::DateTime& defaultValue) {
  return ReadAndDelete<Engine::DateTime>(key, defaultValue, [&] { return Engine::DateTime::Parse(StoredText(key)); });
}

Velmo::Connect::Progression::DateTimeOffset ImportFromPrefs::GetDateTimeOffsetAndDelete(
    const std::string& key, const Velmo::Connect::Progression::DateTimeOffset& defaultValue) {
  return ReadAndDelete<Velmo::Connect::Progression::DateTimeOffset>(key, defaultValue, [&] {
    auto date = Velmo::Connect::Progression::DateTimeOffset::Parse(StoredText(key));
    if (!date) throw Engine::FormatError("String '" + StoredText(key) + "' was not recognized as a valid DateTime.");
    return *date;
  });
}

void UserProgressionDataImporter::ImportPrefs(UserProgressionData& data) {
  // A newly built record already holds 1 and returns here; only one read with a stored version of
  // 0 or less is imported.
  if (data.SerializedPrefsImportVersion > 0) return;
  data.SerializedPrefsImportVersion = 1;
  // The presence of the key is the value, so this must run before the date import below deletes
  // that key.
  data.DidAlreadyCollectDailyGem = Engine::SettingsStore::HasKey("DAILY_GEM_COLLECT_DATE_KEY");
  data.IsTutorialPlayed = ImportFromPrefs::GetBoolAndDelete("TUTO_PLAYED", data.IsTutorialPlayed);
  data.ByNumbersSessionCount = ImportFromPrefs::GetIntAndDelete("BY_NUMBERS_SESSION_COUNT_KEY", data.ByNumbersSessionCount);
  data.SetMatchStarLevel(ImportFromPrefs::GetIntAndDelete("MATCH_STAR_LEVEL", data.MatchStarLevel()));
  // With no level from the settings or the record, the number of creations in the match category
  // stands in for it: 4 creations give level 4.
  if (data.MatchStarLevel() == 0) data.SetMatchStarLevel(SparvoDB::GetCreationsCountByCategory(SparvoDB::MatchCategoryId));
  data.LastDailyGemShownAtDate = ImportFromPrefs::GetDateTimeAndDelete("DAILY_GEM_COLLECT_DATE_KEY", data.LastDailyGemShownAtDate);
  Velmo::Connect::Progression::UserProgressionManager::SaveToLocal();
}

}  // namespace Velmo::Sparvo
