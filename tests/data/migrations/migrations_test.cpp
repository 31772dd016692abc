/*
 * Checks the import of data handed over by the iOS game and the clean-ups that run at start-up. A
 * payload stored in the settings under the migration key is both the data and the marker that an
 * import is due. The early step decodes it and writes settings only; once the progression records
 * are ready, the data step fills the database, moves the pictures and clears the marker. The
 * outcome is then reported through one of three hooks. A payload that cannot be read changes
 * nothing and stays for the next start.
 */
#include "data/migrations/migrations.h"

#include <gtest/gtest.h>

#include "data/data_sources.h"
#include "data/progression/user_progression.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/files.h"
#include "engine/io/settings_store.h"
#include "tests/data/progression/progression_test_support.h"

namespace {

using Engine::SettingsStore;
using Velmo::Sparvo::IOSToEngineMigration;
using Velmo::Sparvo::Migrations;
using Velmo::Sparvo::SparvoDB;
using Status = IOSToEngineMigration::Status;

std::string Fixture(const char* name) {
  return Engine::Files::ReadAllText(Testing::SourceDir() / "tests" / "fixtures" / "data" / name);
}
// Builds a payload as the importer expects it: JSON, compressed, then Base64. Reading undoes this
// in the opposite order.
std::string Encoded(const std::string& json) { return Engine::Base64::Encode(Engine::Deflate::Compress(json)); }

// Replaces the three reporting hooks with ones that note their call in reports, so a test can
// check both which outcome was reported and that it was reported once.
class MigrationsTest : public DataTesting::ProgressionTest {
 protected:
  MigrationsTest() {
    Velmo::Sparvo::DataSources::logMigrationSucceed = [this](int64_t s, int32_t size) {
      reports.push_back("succeed " + std::to_string(s) + " " + std::to_string(size));
    };
    Velmo::Sparvo::DataSources::logMigrationWarning = [this](int64_t, int32_t, const std::string& w) {
      reports.push_back("warning " + w);
    };
    Velmo::Sparvo::DataSources::logMigrationFailed = [this](const std::string& e, int64_t, int32_t) {
      reports.push_back("failed " + e);
    };
  }
  // The start-up order: the early step before the progression records, the rest after them.
  void StartUp(const std::optional<std::string>& payload) {
    // Without a payload the key is left unset, which is how a start with nothing to import looks.
    if (payload) SettingsStore::SetString(IOSToEngineMigration::MigrationKey, *payload);
    Migrations::RunIOSToEngine();
    StartProgression();
    Migrations::ReportIOSToEngineMigrationStatus();
    Migrations::RunUpdateByNumbersLegacyName();
    Migrations::RunVersioned();
  }
  std::vector<std::string> reports;
};

TEST_F(MigrationsTest, WithoutTheMarkerNothingIsImportedOrReported) {
  StartUp(std::nullopt);
  EXPECT_EQ(IOSToEngineMigration::CurrentStatus(), Status::None);
  EXPECT_TRUE(reports.empty());
  // The versioned clean-up does not depend on an import; it moves the version to 1 on an ordinary
  // start too.
  EXPECT_EQ(SettingsStore::GetInt("SerializedVersion"), 1);
}

TEST_F(MigrationsTest, AValidPayloadIsImportedAndTheMarkerGoes) {
  std::filesystem::create_directories(persistent.Path() / "TessivoAsset");
  std::filesystem::create_directories(persistent.Path() / "__creations__");
  // "_draftImage" is cut from the name and ".jpg" added, so this file becomes draft-7.jpg. The
  // next one becomes fox_001_l1.png.jpg, which already exists: the present picture is kept, and
  // the old folder is removed all the same.
  Engine::Files::WriteAllText(persistent.Path() / "TessivoAsset" / "draft-7_draftImage", "new picture");
  Engine::Files::WriteAllText(persistent.Path() / "TessivoAsset" / "fox_001_l1_draftImage.png", "old picture");
  Engine::Files::WriteAllText(persistent.Path() / "__creations__" / "fox_001_l1.png.jpg", "kept");
  const std::string payload = Encoded(Fixture("migration_valid.json"));
  StartUp(payload);
  EXPECT_EQ(IOSToEngineMigration::CurrentStatus(), Status::Success);
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "iOS Migration done with success !"));
  EXPECT_FALSE(SettingsStore::HasKey(IOSToEngineMigration::MigrationKey));
  EXPECT_EQ(SettingsStore::GetString("com.velmo.sparvo.game_time"), "5400");
  EXPECT_EQ(SettingsStore::GetString("AWSUserData"), R"({"NumTotalSession":12})");
  EXPECT_TRUE(Velmo::Sparvo::UserProgression::IsTutorialPlayed());
  EXPECT_EQ(SparvoDB::GetUnlockedGemIds(), std::vector<std::string>{"brillant-028"});
  EXPECT_EQ(SparvoDB::GetUnlockedDrawingCount(), 2);
  EXPECT_EQ(SparvoDB::GetUnlockedDrawings().front().date, "2025-03-09T12:00:00");
  EXPECT_EQ(SparvoDB::GetCreation("fox_001_l1")->progress, "");
  EXPECT_EQ(SparvoDB::GetCreation("draft-7")->progress, "0,brillant-028");
  EXPECT_EQ(Engine::Files::ReadAllText(persistent.Path() / "__creations__" / "draft-7.jpg"), "new picture");
  EXPECT_EQ(Engine::Files::ReadAllText(persistent.Path() / "__creations__" / "fox_001_l1.png.jpg"), "kept");
  EXPECT_FALSE(Engine::Files::FolderExists(persistent.Path() / "TessivoAsset"));
  // The reported size is the length of the encoded text, not of the JSON inside it.
  EXPECT_EQ(IOSToEngineMigration::Size(), static_cast<int32_t>(payload.size()));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].starts_with("succeed ")) << reports[0];
}

// A bad entry is skipped and noted, and the entries around it are still imported.
TEST_F(MigrationsTest, MalformedEntriesAreWarningsAndTheRestIsImported) {
  StartUp(Encoded(Fixture("migration_warning.json")));
  EXPECT_EQ(IOSToEngineMigration::CurrentStatus(), Status::Warning);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "iOS Migration: Asset type to unlock not reconized: 2,c"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "iOS Migration: Bad creation format: five%fox_001%animals%1%x"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "iOS Migration: Bad creation type: 7"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "iOS Migration finished with warnings !"));
  // The message collects the warnings in the order they came, each ended by a line break and
  // without the prefix used in the log.
  EXPECT_EQ(IOSToEngineMigration::StatusMessage(),
            "Asset type to unlock not reconized: 2,c\nBad creation format: five%fox_001%animals%1%x\nBad creation type: 7\n");
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset("a"));
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset("b"));
  EXPECT_NE(SparvoDB::GetCreation("ok"), nullptr);
  // The marker goes after warnings as well, so the skipped entries are not tried again.
  EXPECT_FALSE(SettingsStore::HasKey(IOSToEngineMigration::MigrationKey));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].starts_with("warning Asset type"));
}

TEST_F(MigrationsTest, APayloadThatDoesNotReadFailsAndKeepsTheMarkerForTheNextStart) {
  // Each payload fails at a later point than the one before: Base64, decompression, a JSON array
  // where an object is needed, and then objects that lack required keys.
  for (const std::string& payload : {std::string("not base64!"), Engine::Base64::Encode(std::string("not deflate")),
                                     Encoded("[1,2]"), Encoded(R"({"game_time":5})"), Encoded(Fixture("migration_missing_key.json"))}) {
    SCOPED_TRACE(payload);
    // All payloads share one fixture, so the log and reports of the previous round would otherwise
    // satisfy or spoil the checks of this one.
    log.Clear();
    reports.clear();
    StartUp(payload);
    EXPECT_EQ(IOSToEngineMigration::CurrentStatus(), Status::Failure);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "iOS Migration failed !"));
    EXPECT_EQ(SettingsStore::GetString(IOSToEngineMigration::MigrationKey), payload);
    // One payload does hold a game_time, yet it is not written: the keys are checked before the
    // first setting is stored.
    EXPECT_FALSE(SettingsStore::HasKey("com.velmo.sparvo.game_time"));
    EXPECT_EQ(SparvoDB::GetUnlockedDrawingCount(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].starts_with("failed ")) << reports[0];
  }
}

TEST_F(MigrationsTest, TheEarlyStepWritesOnlySettings) {
  SettingsStore::SetString(IOSToEngineMigration::MigrationKey, Encoded(Fixture("migration_valid.json")));
  Migrations::RunIOSToEngine();
  EXPECT_EQ(SettingsStore::GetString("com.velmo.sparvo.game_time"), "5400");
  EXPECT_TRUE(IOSToEngineMigration::HasPendingDataStep());
  EXPECT_EQ(SparvoDB::GetUnlockedDrawingCount(), 0);
  // The marker stays until the data step is done, so a game closed at this point would find the
  // payload again at its next start.
  EXPECT_TRUE(SettingsStore::HasKey(IOSToEngineMigration::MigrationKey));
  Migrations::CompleteIOSToEngine();  // too early: it waits for the progression records
  EXPECT_TRUE(IOSToEngineMigration::HasPendingDataStep());
  StartProgression();  // the records' set-up keeps what the import then sets
  Migrations::CompleteIOSToEngine();
  EXPECT_TRUE(Velmo::Sparvo::UserProgression::IsTutorialPlayed());
  // The imported flag must also reach the stored record, not just the one in memory.
  EXPECT_EQ(DataTesting::ProgressionTest::StoredSynced()["tutorialPlayed"], true);
  EXPECT_EQ(SparvoDB::GetUnlockedDrawingCount(), 2);
}

// Whole minutes are dropped and fractions cut off, not rounded: 75 s gives 15, and 59.999 s gives
// 59.
TEST_F(MigrationsTest, TheReportedDurationIsTheSecondsPart) {
  EXPECT_EQ(IOSToEngineMigration::SecondsPart(std::chrono::seconds(75)), 15);
  EXPECT_EQ(IOSToEngineMigration::SecondsPart(std::chrono::milliseconds(59999)), 59);
}

TEST_F(MigrationsTest, LegacyIdsTakeTheirPicturesAlongAndTheVersionedCleanUpRunsOnce) {
  Velmo::Sparvo::Creation legacy, done;
  legacy.id = "fox_001-byNumbers-1";
  legacy.sparvo = "fox_001";
  done.id = "cat_001_l1";
  done.sparvo = "cat_001";
  done.type = Velmo::Sparvo::CreationStatus::COMPLETED;
  done.progress = "0,a";
  SparvoDB::AddCreations({legacy, done});
  std::filesystem::create_directories(persistent.Path() / "__creations__");
  // The picture is named after the creation's id, so renaming the creation without it would leave
  // the artwork without its picture.
  Engine::Files::WriteAllText(persistent.Path() / "__creations__" / "fox_001-byNumbers-1.jpg", "picture");
  // Version 0 makes the clean-up due. It empties the progress of the completed creation and stores
  // 1, which keeps it from running again.
  SettingsStore::SetInt("SerializedVersion", 0);
  StartUp(std::nullopt);
  EXPECT_EQ(Engine::Files::ReadAllText(persistent.Path() / "__creations__" / "fox_001_l1.jpg"), "picture");
  EXPECT_FALSE(Engine::Files::Exists(persistent.Path() / "__creations__" / "fox_001-byNumbers-1.jpg"));
  EXPECT_EQ(SparvoDB::GetCreation("cat_001_l1")->progress, "");
  EXPECT_EQ(SettingsStore::GetInt("SerializedVersion"), 1);
}

}  // namespace
