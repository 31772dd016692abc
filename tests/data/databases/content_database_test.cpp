/*
 * Checks how the content database gets from the bundle to the persistent folder, and what happens
 * to it and to the save database over several starts. The set-up compares the shipped checksum
 * with the stored one, copies the file if needed, applies the release-date overrides and stores
 * the checksum last, so that a failure on the way is tried again. NextStart repeats this over the
 * same folder with a new component. Damaged files are made by hand between two starts, and the
 * tests then look at the log, the files and the stored settings.
 */
#include <gtest/gtest.h>

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/progression_startup.h"
#include "engine/io/asset_bundle_archive.h"
#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "engine/io/settings_store.h"
#include "foundation/prefs/player_props.h"
#include "tests/data/data_test_support.h"

namespace {

using Engine::SettingsStore;
using Velmo::Sparvo::PlayerProps;
using Velmo::Sparvo::SparvoDB;

// The parts join into one JSON text. An entry's dayOffset counts days from the first launch:
// dog_001 comes out at once, fox_001 and cat_001 two days later, and overrideStatus makes the
// statuses apply too.
constexpr const char* kOverrides =
    R"({"overrideStatus":true,"entries":[{"dayOffset":0,"drawings":[{"id":"dog_001","status":"FREE_WITHOUT_AD"}]},)"
    R"({"dayOffset":2,"drawings":[{"id":"fox_001","status":"FREE"},{"id":"cat_001","status":"FREE"}]}]})";

// Ships content and overrides but does not run the set-up, so that a test can still change files,
// settings or the clock before the first start.
class ContentDatabaseTest : public DataTesting::DataTest {
 protected:
  ContentDatabaseTest() {
    ShipContent(DataTesting::kContentSql, "checksum-1");
    WriteResource("NumberColoringDrawingsOverride", kOverrides);
  }
  std::string Release(const std::string& id) { return SparvoDB::GetDrawing(id)->releaseDate; }
  std::string Status(const std::string& id) { return SparvoDB::GetDrawing(id)->status; }
  // The next start of the game: a new component over the same folder.
  void NextStart() {
    // The component goes first, so that nothing holds the databases or writes settings while these
    // are read again. The log is cleared so that later checks see this start's messages and not
    // those of an earlier one.
    DestroyDatabase();
    RestartSettings();
    log.Clear();
    RunSetup();
  }
};

// The ways a database file is found damaged on a device: a storage that zero-filled it, a
// write cut short, a file that is a database of something else.
enum class Damage { ZeroFilled, Truncated, OtherSchema };

// The component must be destroyed before this is called, as the file is changed beneath it. The
// size is taken first because the zero-filled file keeps it: its length alone does not give the
// damage away.
void DamageFile(const std::string& path, Damage damage) {
  const auto size = std::filesystem::file_size(path);
  switch (damage) {
    case Damage::ZeroFilled: Engine::Files::WriteAllBytes(path, std::vector<uint8_t>(size, 0)); break;
    // The first half stays as it was, including the SQLite header at the start of the file.
    case Damage::Truncated: std::filesystem::resize_file(path, size / 2); break;
    case Damage::OtherSchema:
      std::filesystem::remove(path);
      // A perfectly readable SQLite file. It even has a Creation table, though with an id column
      // alone, so finding a table of that name in the save database proves nothing.
      Engine::Sql::Database::Open(path).ExecuteScript("CREATE TABLE Creation (id TEXT); CREATE TABLE other (x);");
      break;
  }
}

TEST_F(ContentDatabaseTest, AFirstStartInstallsTheDatabaseAppliesTheOverridesAndStoresTheChecksum) {
  RunSetup();
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[SparvoDB] FullDB needs to be installed"));
  EXPECT_EQ(PlayerProps::Database_md5(), "checksum-1");
  // First launch: now minus 2 seconds, stored to the minute.
  EXPECT_EQ(SettingsStore::GetString("com.velmo.sparvo.firstLaunchDateTime"), "2025-03-10 11:59");
  // An offset of 0 gives the first launch itself: 12:00:00 less 2 seconds is 11:59:58, kept as
  // 11:59. That is already past, so dog_001 is out although the shipped date was the next day.
  EXPECT_EQ(Release("dog_001"), "2025-03-10 11:59");
  EXPECT_EQ(Status("dog_001"), "FREE_WITHOUT_AD");
  // Two days after the first launch, at the same minute. The override moves a release back as
  // well: the shipped date was 1 March.
  EXPECT_EQ(Release("fox_001"), "2025-03-12 11:59");
  EXPECT_EQ(Release("cat_001"), "2025-03-12 11:59");
  // Not named in the overrides, so the shipped date stays.
  EXPECT_EQ(Release("rose_001"), "2025-02-01 09:00");
  EXPECT_TRUE(Engine::Files::Exists(persistent.Path() / "FullDB.db"));
  // The staged copy must not be left behind once the installation is done.
  EXPECT_FALSE(Engine::Files::Exists(persistent.Path() / "FullDB.db.staged"));
  // The bundle is released right after the copy.
  EXPECT_FALSE(Velmo::AssetBundle::AssetBundleManager::Instance()->bundles.contains("database"));
}

TEST_F(ContentDatabaseTest, WithoutNumberColouringTheDefaultOverridesApply) {
  // Replaced before the set-up, which asks it to choose between the two override lists. The
  // fixture's own list would give dog_001 the date of the first launch, not a day later.
  Velmo::Sparvo::DataSources::numberColoringModeEnabled = [] { return false; };
  WriteResource("DefaultDrawingsOverride", R"({"overrideStatus":false,"entries":[{"dayOffset":1,"drawings":[{"id":"dog_001","status":"PREMIUM"}]}]})");
  RunSetup();
  EXPECT_EQ(Release("dog_001"), "2025-03-11 11:59");
  EXPECT_EQ(Status("dog_001"), "FREE");  // the status is left alone without overrideStatus
}

TEST_F(ContentDatabaseTest, TheSameChecksumAtTheNextStartNeitherCopiesNorOverridesAgain) {
  RunSetup();
  // This change lives in the installed copy alone, which makes it the witness: a second copy would
  // bring back 2025-02-01 09:00.
  SparvoDB::SetFirstDrawings({"rose_001"});  // 2025-03-10 11:59, lasts until the next install
  Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 20, 12, 0, 0, Engine::DateTimeKind::Utc));
  NextStart();
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[SparvoDB] FullDB already installed"));
  EXPECT_EQ(Release("rose_001"), "2025-03-10 11:59");
  EXPECT_EQ(Release("dog_001"), "2025-03-10 11:59");
}

TEST_F(ContentDatabaseTest, ANewChecksumReplacesTheCopyAndOverridesAgainFromTheStoredFirstLaunch) {
  RunSetup();
  SparvoDB::SetFirstDrawings({"rose_001"});
  Engine::SystemClock::SetFixed(Engine::DateTime(2025, 4, 1, 9, 0, 0, Engine::DateTimeKind::Utc));
  // The same SQL under another checksum: the text alone decides that the copy is replaced, not a
  // difference in content.
  ShipContent(DataTesting::kContentSql, "checksum-2");
  NextStart();
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[SparvoDB] FullDB needs to be installed"));
  EXPECT_EQ(PlayerProps::Database_md5(), "checksum-2");
  EXPECT_EQ(Release("rose_001"), "2025-02-01 09:00");  // the shipped value again
  // The clock stands at 1 April here. Counting from now would make artworks already released
  // disappear again after an update.
  EXPECT_EQ(Release("dog_001"), "2025-03-10 11:59");   // from the first launch, not from now
}

TEST_F(ContentDatabaseTest, AnInstallationCutShortStoresNoChecksumAndRunsAgainAtTheNextStart) {
  // No bundle file: nothing to copy.
  std::filesystem::remove(packaged.Path() / "Bundles" / "database.velmobundle");
  RunSetup();
  // The missing checksum is what brings the installation back at the next start; storing it here
  // would leave the game without a content database.
  EXPECT_EQ(PlayerProps::Database_md5(), "");
  EXPECT_FALSE(SparvoDB::Instance()->sparvoDB().IsOpen());
  ShipContent(DataTesting::kContentSql, "checksum-1");
  NextStart();
  EXPECT_EQ(PlayerProps::Database_md5(), "checksum-1");
  EXPECT_EQ(Release("dog_001"), "2025-03-10 11:59");
}

TEST_F(ContentDatabaseTest, AShippedFileThatIsNoDatabaseNeverReplacesTheInstalledCopy) {
  RunSetup();
  Engine::AssetBundleArchive::Entry entry{"FullDB", {'n', 'o', 't', ' ', 'a', ' ', 'd', 'b'}};
  // Written directly, since ShipContent can only pack a real database. The new checksum is needed
  // too, or the set-up would not look at the bundle.
  Engine::AssetBundleArchive::Write(packaged.Path() / "Bundles" / "database.velmobundle", std::span(&entry, 1));
  WriteResource("FullDB_md5", "checksum-2");
  NextStart();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SparvoDB] FullDB could not be installed"));
  // The stored checksum keeps describing the copy that is really installed.
  EXPECT_EQ(PlayerProps::Database_md5(), "checksum-1");
  EXPECT_EQ(Release("dog_001"), "2025-03-10 11:59");  // the earlier copy, still open
}

// The shipped and the stored checksum agree throughout, so the new installation can come only from
// finding the file damaged. Each kind of damage goes through a whole round in the same folder.
TEST_F(ContentDatabaseTest, ADamagedInstalledCopyIsKeptAsideAndInstalledAgain) {
  for (const Damage damage : {Damage::ZeroFilled, Damage::Truncated, Damage::OtherSchema}) {
    RunSetup();
    DestroyDatabase();
    const std::string working = persistent.Str() + "/FullDB.db";
    DamageFile(working, damage);
    // Read before the next start, to prove that the file set aside is the damaged one byte for
    // byte.
    const std::vector<uint8_t> damaged = Engine::Files::ReadAllBytes(working);
    NextStart();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SparvoDB] The content database " + working + " is damaged ("))
        << static_cast<int>(damage);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[SparvoDB] FullDB needs to be installed"));
    EXPECT_EQ(Engine::Files::ReadAllBytes(working + ".damaged"), damaged);
    EXPECT_EQ(Release("dog_001"), "2025-03-10 11:59");
    EXPECT_EQ(PlayerProps::Database_md5(), "checksum-1");
    NextStart();  // sound again: nothing more is set aside
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[SparvoDB] FullDB already installed"));
    EXPECT_FALSE(Engine::Files::Exists(working + ".damaged-1"));
    DestroyDatabase();
    // Clears the name for the next round, whose damaged file is expected under the same name.
    std::filesystem::remove(working + ".damaged");
  }
}

// Progress in a damaged save file cannot be read any more, so the unlock of fox_001 is gone; the
// file is kept aside and a new database takes its place. What counts then is that saving works
// again, which the unlock of cat_001 shows by lasting through another start.
TEST_F(ContentDatabaseTest, ADamagedSaveDatabaseIsKeptAsideAndTheNextProgressIsSaved) {
  for (const Damage damage : {Damage::ZeroFilled, Damage::Truncated, Damage::OtherSchema}) {
    RunSetup();
    SparvoDB::UnlockDrawing("fox_001");
    DestroyDatabase();
    DamageFile(SavePath(), damage);
    const std::vector<uint8_t> damaged = Engine::Files::ReadAllBytes(SavePath());
    NextStart();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SparvoDB] The save database " + SavePath() + " is damaged ("))
        << static_cast<int>(damage);
    EXPECT_TRUE(SparvoDB::SaveDatabaseWasRecovered());
    EXPECT_EQ(Engine::Files::ReadAllBytes(SavePath() + ".damaged"), damaged);
    EXPECT_FALSE(SparvoDB::IsUnlockedAsset("fox_001"));
    SparvoDB::UnlockDrawing("cat_001");
    NextStart();
    // The flag speaks of the current start: a save database found sound clears it.
    EXPECT_FALSE(SparvoDB::SaveDatabaseWasRecovered());
    EXPECT_TRUE(SparvoDB::IsUnlockedAsset("cat_001"));
    DestroyDatabase();
    std::filesystem::remove(SavePath() + ".damaged");
    // The new save file goes too, so that the next round does not begin with this round's unlocks.
    std::filesystem::remove(SavePath());
  }
}

// The match level lives in the settings, not in the save database, so it outlasts the damage and
// the unlocks can be worked out from it again.
TEST_F(ContentDatabaseTest, ASaveDatabaseStartedAnewGetsTheMatchLevelsUnlocksBack) {
  SettingsStore::SetString(Velmo::Sparvo::ProgressionStartup::SyncedPrefsKey,
                           R"({"schemaVersion":1,"updatedAt":"2025-03-01T10:00:00+00:00",)"
                           R"("mergeBaseTime":"0001-01-01T00:00:00+00:00","prefsImportVersion":1,"matchStarLevel":3})");
  // Written to the file now, because NextStart reads the settings from there.
  SettingsStore::Save();
  RunSetup();
  DestroyDatabase();
  DamageFile(SavePath(), Damage::ZeroFilled);
  NextStart();
  // Runs after the set-up, as the unlocks are written to the new save database. The test unlocks
  // nothing itself, so what is counted below comes from here.
  Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
  EXPECT_EQ(SparvoDB::GetUnlockedDrawings().size(), 2u);  // match level 3: the first two artworks
}

TEST_F(ContentDatabaseTest, OverridesThatFailLeaveTheChecksumUnstoredSoTheyRunAgain) {
  // A database without the status column: the status overrides cannot run.
  ShipContent("CREATE TABLE Drawing (id TEXT PRIMARY KEY, category TEXT, releaseDate TEXT);"
              "CREATE TABLE ByNumber (id TEXT); CREATE TABLE SparvoCategory (id TEXT);"
              "INSERT INTO Drawing VALUES ('dog_001', 'animals', '2025-01-01 00:00');",
              "checksum-1");
  // The fixture's overrides change both the release date and the status of dog_001, and the second
  // has no column to go to.
  RunSetup();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SparvoDB] The release-date overrides failed"));
  EXPECT_EQ(PlayerProps::Database_md5(), "");
  // Read with plain SQL from the single row of the table. The date is the shipped one, not the
  // first launch, so the date change did not survive the failed status change.
  EXPECT_EQ(SparvoDB::Instance()->sparvoDB().Db().Scalar<std::string>("SELECT releaseDate FROM Drawing"),
            "2025-01-01 00:00");  // rolled back whole
}

// A date in the stored form is kept as it is. A missing one and both foreign forms are replaced by
// now less 2 seconds, but only the form with slashes also leaves a warning.
TEST_F(ContentDatabaseTest, TheFirstLaunchDateIsKeptCreatedOrReplaced) {
  const struct {
    const char* stored;
    const char* after;
    bool warned;
  } cases[] = {
      {nullptr, "2025-03-10 11:59", false},
      {"2024-12-24 18:30", "2024-12-24 18:30", false},
      {"24.12.2024 18:30", "2025-03-10 11:59", false},
      {"12/24/2024 18:30", "2025-03-10 11:59", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    log.Clear();
    // Removes what the case before stored, which would otherwise be found by the case with no
    // date.
    SettingsStore::DeleteKey(SparvoDB::FirstLaunchDateKey);
    if (c.stored) SettingsStore::SetString(SparvoDB::FirstLaunchDateKey, c.stored);
    const Engine::DateTime first = SparvoDB::GetOrInitializeFirstLaunchDateTime();
    EXPECT_EQ(first.ToString("yyyy-MM-dd HH:mm"), c.after);
    // The returned date must also be the stored one, or a later start would count the overrides
    // from another day.
    EXPECT_EQ(SettingsStore::GetString(SparvoDB::FirstLaunchDateKey), c.after);
    EXPECT_EQ(log.Contains(Engine::LogType::Warning, "Invalid format for com.velmo.sparvo.firstLaunchDateTime: '"), c.warned);
  }
}

TEST_F(ContentDatabaseTest, AFreshDataFolderGetsASaveDatabaseAtVersionTwo) {
  RunSetup();
  // Opens the file the component has just made, as a second connection, so the checks see what is
  // on disk and not the component's view.
  auto save = Engine::Sql::Database::Open(SavePath());
  EXPECT_EQ(save.UserVersion(), 2);
  EXPECT_TRUE(save.TableExists("Creation"));
  EXPECT_TRUE(save.TableExists("unlocked_asset"));
  // Asks SQLite's own list of tables and indexes, as the check above covers tables alone.
  EXPECT_EQ(save.Scalar<std::string>("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'unlocked_asset' "
                                     "AND name = 'unlocked_asset_index'"),
            "unlocked_asset_index");
}

}  // namespace
