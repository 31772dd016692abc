#pragma once
// The start-up migrations: the import of what the previous native app left behind (a compressed
// payload under "__migration__" and a folder of pictures), the renaming of creations with legacy
// level ids, and the versioned clean-up of completed creations.
//
// The import runs in two steps. RunIOSToEngine, early in the start-up, reads the payload and
// writes only its two settings values (the analytics user record and the play time), before the
// services that read them start. CompleteIOSToEngine, once the databases and the progression
// records are set up, marks the tutorial played and imports the unlocked assets, the creations
// and the pictures; only then is the marker key deleted. ReportIOSToEngineMigrationStatus
// completes a pending import first.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/databases/sparvo_db.h"
#include "data/rows/creation.h"

namespace Velmo::Sparvo {

class IOSToEngineMigration {
 public:
  static constexpr const char* MigrationKey = "__migration__";
  enum class Status { None = 0, Success = 1, Warning = 2, Failure = 3 };

  // The payload's content, read and checked.
  struct Payload {
    std::string gameTime;
    std::string awsUserData;
    std::vector<AssetMigrationPayload> assets;
    std::vector<Creation> creations;
  };

  // Both steps at once (what the start-up does in two).
  static void Run();
  // The early step: decode, read, write the two settings values. A failure ends the import.
  static void RunSettingsStep();
  // The late step: the database and progression work, the pictures, the status.
  static void RunDataStep();
  static bool HasPendingDataStep();

  // base64, raw inflate, UTF-8.
  static std::string DecompressString(const std::string& text);
  // Throws for a payload that is not a JSON object of texts or lacks a key; malformed entries
  // are warnings.
  static Payload ReadPayload(const std::string& json);
  // The whole import of a decompressed payload; true when warnings were logged.
  static bool StartMigration(const std::string& text);
  static void LogMigrationWarning(const std::string& text);
  static void ReportToAnalytics();

  static Status CurrentStatus();
  static const std::string& StatusMessage();
  static int64_t Duration();
  static int32_t Size();
  // The seconds part (0 to 59) of an elapsed time, as the report gives it.
  static int64_t SecondsPart(std::chrono::steady_clock::duration elapsed);
};

class Migrations {
 public:
  static constexpr int LatestVersion = 1;
  static constexpr const char* SchemaVersionKey = "SerializedVersion";

  // The early step of the import, when the marker key exists.
  static void RunIOSToEngine();
  // The late step of the import, when the early one left one pending.
  static void CompleteIOSToEngine();
  static void ReportIOSToEngineMigrationStatus();
  static void RunUpdateByNumbersLegacyName();
  static void RunVersioned();
};

}  // namespace Velmo::Sparvo
