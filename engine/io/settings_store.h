#pragma once
// The key-value settings store: text keys to ints, floats and texts, kept as one JSON file
// ("settings.json" in the persistent data folder) that a person can read:
//
//   {"USER_AGREEMENTS":1,"musicVolume":0.5,"DATABASE_MD5":"9e107d9d372bb6826bd81d3542a419d6"}
//
// JSON integers are ints, numbers with a fraction or exponent are floats (a float is always
// written with one, 1.0 for 1), strings are texts. A value keeps its type: reading it as
// another type gives the default.
//
// The file is read on first use. Sets change the store at once; Save() writes the file
// atomically (temporary file, flush to disk, rename), so a process killed at any moment leaves
// the old file or the new one, whole. A damaged file is logged, renamed aside
// ("settings.json.damaged", then ".damaged-1", ...) and the store starts empty; entries of
// another type (bool, null, object, an integer beyond 32 bits) are logged and dropped, and the
// original file is copied aside the same way before anything overwrites it.
//
// Static, like the engine's store; a mutex makes it safe from any thread.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class SettingsStore {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  // A non-finite value cannot be stored in the file: it is refused with a logged error.
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file when something changed since the last save. Failures are logged and the
  // values stay in memory (and dirty) for the next attempt; returns whether the file is current.
  static bool Save();

  // The file in use: the persistent data folder's "settings.json" unless UseFile chose another.
  static std::filesystem::path File();
  // Forgets everything in memory (unsaved changes are lost) and reads the given file (or,
  // when empty, the persistent data folder's) at the next use. Tests point it at a TempDir.
  static void UseFile(const std::filesystem::path& file = {});
};

}  // namespace Engine
