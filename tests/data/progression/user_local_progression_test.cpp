/*
 * Tests the progression record kept on the device: how it is loaded from the settings store,
 * written back by the setters, and treated when the stored text is damaged or has a higher schema
 * version. The tests start from an empty store or seed a text through Start, then compare the raw
 * JSON as well as the getters. Record, store and clock are reached through static calls, so the
 * fixture redirects them before a test and puts them back after it. A check after Restart sees
 * what reached the file, not what was still in memory.
 */
#include "data/progression/user_local_progression.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/system_clock.h"
#include "engine/io/json.h"
#include "engine/io/settings_store.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::SettingsStore;
using Velmo::Sparvo::DailyProgress;
using Velmo::Sparvo::UserLocalProgression;
using Velmo::Sparvo::UserLocalProgressionManager;
using Status = UserLocalProgressionManager::SaveDataStatus;

constexpr const char* kKey = "com.velmo.sparvo.user_progression_local";
constexpr const char* kBackup = "com.velmo.sparvo.user_progression_local.backup";

// A new record as written on 2025-03-10 12:00 UTC, with the given import version and theme.
std::string NewRecord(int importVersion, const std::string& theme) {
  // Tests compare this text character for character, so the member order and the spacing must
  // match the writer's. The presented time lies 24 hours before the fixed clock: 2025-03-10 12:00
  // gives 2025-03-09T12:00:00+00:00. The theme goes in unescaped, so it must hold no quotes or
  // backslashes.
  return R"({"schemaVersion":0,"prefsImportVersion":)" + std::to_string(importVersion) +
         R"(,"LastKtzGiftCodeMothersDay2024PresentedTime":"2025-03-09T12:00:00+00:00","WasNotificationsPermissionRequestedOnce":false,)"
         R"("AreNotificationsEnabled":false,"IsKtzGiftCodeMothersDay2024AlreadyUsed":false,"IsOnboardingCompleted":false,)"
         R"("IsFavoriteCategorySelected":false,"FavoriteCategories":[],"DailyProgression":{"YearsProgress":{}},"CurrentTheme":")" +
         theme + R"("})";
}

class UserLocalProgressionTest : public Testing::EngineTest {
 protected:
  UserLocalProgressionTest() {
    // With a zero offset, local time equals UTC on every machine, and the fixed clock makes the
    // date inside the record predictable.
    Engine::SystemClock::SetLocalOffset(Engine::TimeSpan(0));
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
    SettingsStore::UseFile(data.Path() / "settings.json");
  }
  ~UserLocalProgressionTest() override {
    // The store leaves the temporary file here, in the destructor's body, because the member
    // holding the folder is destroyed right after it.
    SettingsStore::UseFile();
    Engine::SystemClock::UseRealClock();
    Engine::SystemClock::UseProcessZone();
  }
  // Stores a record as an earlier run left it, then starts a run.
  void Start(const std::string& stored) {
    SettingsStore::SetString(kKey, stored);
    // Restart opens the file again, so the seeded text has to be in the file by then; a value
    // still in memory would be lost.
    SettingsStore::Save();
    Restart();
  }
  // What the next run reads: the store's file, read again, and the record loaded from it.
  void Restart() {
    SettingsStore::UseFile(data.Path() / "settings.json");
    UserLocalProgressionManager::CreateFromPrefs();
  }
  // Lives as long as the test, so the same settings.json serves several runs.
  Testing::TempDir data;
};

TEST_F(UserLocalProgressionTest, AFirstStartWritesANewRecordWithImportVersionZero) {
  // With nothing stored, the new record is written at once and has import version 0. A rejected
  // record is handled differently further down: version 1, and no write until a setter runs.
  UserLocalProgressionManager::CreateFromPrefs();
  EXPECT_EQ(SettingsStore::GetString(kKey), NewRecord(0, ""));
  UserLocalProgression::SetCurrentTheme("Dark");
  EXPECT_EQ(SettingsStore::GetString(kKey), NewRecord(0, "Dark"));
  Restart();  // without the explicit save the new store would not see it
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "Dark");
  EXPECT_EQ(UserLocalProgressionManager::Status(), Status::UpToDate);
}

TEST_F(UserLocalProgressionTest, EverySetterWritesItsMemberAndTheNextRunReadsThemAll) {
  UserLocalProgressionManager::CreateFromPrefs();
  UserLocalProgression::SetAreNotificationsEnabled(true);
  UserLocalProgression::SetIsOnboardingCompleted(true);
  UserLocalProgression::SetIsFavoriteCategorySelected(true);
  UserLocalProgression::SetFavoriteCategories({"animals", "space"});
  UserLocalProgression::SetWasNotificationsPermissionRequestedOnce(true);
  UserLocalProgression::SetIsKtzGiftCodeAlreadyUsed(true);
  DailyProgress& daily = UserLocalProgression::DailyProgression();
  // The date becomes nested year, month and day keys without leading zeros: 5 November 2024 is
  // stored under "2024", "11" and "5".
  daily.AddProgress(Engine::DateTime(2024, 11, 5), DailyProgress::DayProgress{true});
  UserLocalProgression::SetDailyProgression(daily);
  const auto stored = Engine::Json::Parse(SettingsStore::GetString(kKey));
  EXPECT_EQ(Engine::Json::Write(stored["DailyProgression"]),
            R"({"YearsProgress":{"2024":{"MonthsProgress":{"11":{"DaysProgress":{"5":{"Progress":{"Completed":true}}}}}}}})");
  Restart();
  EXPECT_TRUE(UserLocalProgression::AreNotificationsEnabled());
  EXPECT_TRUE(UserLocalProgression::IsOnboardingCompleted());
  EXPECT_EQ(UserLocalProgression::FavoriteCategories(), (std::vector<std::string>{"animals", "space"}));
  EXPECT_TRUE(UserLocalProgression::WasNotificationsPermissionRequestedOnce());
  EXPECT_TRUE(UserLocalProgression::IsKtzGiftCodeAlreadyUsed());
  EXPECT_TRUE(UserLocalProgression::DailyProgression().GetDayProgress(Engine::DateTime(2024, 11, 5))->Completed);

  // Clearing this flag also empties the favourite list, which held animals and space until now;
  // the restart then shows that both changes were stored.
  UserLocalProgression::SetIsFavoriteCategorySelected(false);
  EXPECT_TRUE(UserLocalProgression::FavoriteCategories().empty());
  Restart();
  EXPECT_FALSE(UserLocalProgression::IsFavoriteCategorySelected());
  EXPECT_TRUE(UserLocalProgression::FavoriteCategories().empty());
}

TEST_F(UserLocalProgressionTest, MembersOfOtherVersionsOfTheGameAreKeptInTheirPlace) {
  // The unknown member stands between known ones, so a writer that dropped it or moved it to the
  // end would fail the check below.
  Start(R"({"schemaVersion":0,"Other":{"a":1},"prefsImportVersion":1,"CurrentTheme":"Default","FavoriteCategories":["a"]})");
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "Default");
  UserLocalProgression::SetCurrentTheme("Dark");
  const std::string text = SettingsStore::GetString(kKey);
  // Just the beginning is compared, up to the comma after FavoriteCategories: members the stored
  // text lacked come after those it had.
  EXPECT_TRUE(text.starts_with(
      R"({"schemaVersion":0,"Other":{"a":1},"prefsImportVersion":1,"CurrentTheme":"Dark","FavoriteCategories":["a"],)"))
      << text;
}

TEST_F(UserLocalProgressionTest, ARecordWithABadSchemaVersionIsLoggedAndReplacedAtTheNextWrite) {
  // The first three texts are valid JSON without any record members. The other three are objects
  // whose schemaVersion is absent, a text, or negative, and their theme "Dark" must be dropped
  // along with the record.
  const struct {
    const char* stored;
    const char* logged;
  } cases[] = {
      {"{}", "[UserLocalProgression] The save holds no record"},
      {"null", "[UserLocalProgression] The save holds no record"},
      {"[1]", "[UserLocalProgression] The save holds no record"},
      {R"({"CurrentTheme":"Dark"})", "Missing key schemaVersion in save."},
      {R"({"schemaVersion":"zero","CurrentTheme":"Dark"})", "Bad format for key schemaVersion in save (zero)."},
      {R"({"schemaVersion":-1,"CurrentTheme":"Dark"})", "schemaVersion must be a positive integer (-1)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // All cases share one log, so without this a message from an earlier case could satisfy a
    // later one.
    log.Clear();
    Start(c.stored);
    EXPECT_EQ(UserLocalProgressionManager::Status(), Status::Corrupted);
    EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.logged));
    EXPECT_EQ(SettingsStore::GetString(kKey), c.stored);  // import version 1: not written at once
    UserLocalProgression::SetCurrentTheme("Default");
    EXPECT_EQ(SettingsStore::GetString(kKey), NewRecord(1, "Default"));
  }
}

TEST_F(UserLocalProgressionTest, AnUnreadableRecordIsKeptUnderTheBackupKeyAndTheRunStartsEmpty) {
  // The first text is not JSON at all. The second is, and its schema version is accepted, but the
  // theme is a number: one member of the wrong type rejects the whole record, so the stored true
  // for onboarding is not taken over.
  for (const char* stored : {"{not json", R"({"schemaVersion":0,"CurrentTheme":7,"IsOnboardingCompleted":true})"}) {
    SCOPED_TRACE(stored);
    log.Clear();
    Start(stored);
    EXPECT_EQ(UserLocalProgressionManager::Status(), Status::Corrupted);
    EXPECT_FALSE(UserLocalProgression::IsOnboardingCompleted());
    // The second pass expects its own text here, so a later backup replaces an earlier one.
    EXPECT_EQ(SettingsStore::GetString(kBackup), stored);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, kBackup));
  }
}

TEST_F(UserLocalProgressionTest, ANewerGamesRecordIsNeverOverwrittenDuringTheRun) {
  // New records are written with schema version 0, so 3 counts as newer.
  const std::string newer = R"({"schemaVersion":3,"CurrentTheme":"Dark","Other":1})";
  Start(newer);
  EXPECT_EQ(UserLocalProgressionManager::Status(), Status::NewerSchemaVersion);
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "");
  UserLocalProgression::SetCurrentTheme("Default");
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "Default");  // kept in memory for the run
  EXPECT_EQ(SettingsStore::GetString(kKey), newer);
  // The theme set above lived in memory alone; reading the file again shows that none of it was
  // saved.
  Restart();
  EXPECT_EQ(SettingsStore::GetString(kKey), newer);
}

}  // namespace
