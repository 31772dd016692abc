#pragma once
// The device-local progression record: what never leaves the device (here, the chosen UI
// theme), kept as JSON in the settings store under "com.velmo.sparvo.user_progression_local":
//
//   {"schemaVersion":0,"CurrentTheme":"Dark"}
//
// The record is read from the store on first use (or by CreateFromPrefs at start-up). Members
// this build does not know are kept as they were stored and written back unchanged. A stored
// text that is no JSON object or has a missing, malformed or negative "schemaVersion" is logged
// and replaced by an empty record; a greater "schemaVersion" belongs to a newer game, so the
// record starts empty and the stored text is left untouched for the whole run. Main thread.
#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace Velmo::Sparvo {

struct UserLocalProgressionData {
  static constexpr int SchemaVersion = 0;

  int SerializedSchemaVersion = SchemaVersion;  // "schemaVersion"
  std::string CurrentTheme;                     // "CurrentTheme"
  // The record as stored, with the members of other parts of the game.
  Engine::Json::Value document = Engine::Json::Value::object();

  static UserLocalProgressionData Empty() { return {}; }
  // The record's JSON: the stored members in their order, with this record's values.
  Engine::Json::Value ToJson() const;
};

class UserLocalProgressionManager {
 public:
  static constexpr std::string_view LocalPrefsKey = "com.velmo.sparvo.user_progression_local";
  enum class SaveDataStatus { Corrupted = 0, Upgraded = 1, UpToDate = 2, NewerSchemaVersion = 3 };

  // (Re)reads the record from the settings store.
  static void CreateFromPrefs();
  // Writes the whole record under LocalPrefsKey and saves the store (skipped while the store
  // holds a newer version's record).
  static void SaveToLocal();
  static UserLocalProgressionData& Data();
  static SaveDataStatus Status();
};

class UserLocalProgression {
 public:
  // The saved UI theme id; empty when none was ever saved.
  static std::string GetCurrentTheme();
  // Stores the theme id and writes the record at once.
  static void SetCurrentTheme(std::string_view theme);
};

}  // namespace Velmo::Sparvo
