#include "data/progression/user_local_progression.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/settings_store.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::SettingsStore;
using Velmo::Sparvo::UserLocalProgression;
using Velmo::Sparvo::UserLocalProgressionManager;
using Status = UserLocalProgressionManager::SaveDataStatus;

constexpr const char* kKey = "com.velmo.sparvo.user_progression_local";

class UserLocalProgressionTest : public Testing::EngineTest {
 protected:
  UserLocalProgressionTest() { SettingsStore::UseFile(data.Path() / "settings.json"); }
  ~UserLocalProgressionTest() override {
    SettingsStore::UseFile();
    UserLocalProgressionManager::CreateFromPrefs();
  }
  // Stores a record as an earlier run left it, then starts a run.
  void Start(const std::string& stored) {
    SettingsStore::SetString(kKey, stored);
    SettingsStore::Save();
    Restart();
  }
  // What the next run reads: the store's file, read again, and the record loaded from it.
  void Restart() {
    SettingsStore::UseFile(data.Path() / "settings.json");
    UserLocalProgressionManager::CreateFromPrefs();
  }
  Testing::TempDir data;
};

TEST_F(UserLocalProgressionTest, ThemeIsWrittenAtOnceAndReadByTheNextRun) {
  UserLocalProgressionManager::CreateFromPrefs();
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "");
  UserLocalProgression::SetCurrentTheme("Dark");
  EXPECT_EQ(SettingsStore::GetString(kKey), R"({"schemaVersion":0,"CurrentTheme":"Dark"})");
  Restart();  // without the explicit save the new store would not see it
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "Dark");
  EXPECT_EQ(UserLocalProgressionManager::Status(), Status::UpToDate);
}

TEST_F(UserLocalProgressionTest, MembersOfOtherPartsOfTheGameAreKeptInTheirPlace) {
  Start(R"({"schemaVersion":0,"IsOnboardingCompleted":true,"CurrentTheme":"Default","FavoriteCategories":["a"]})");
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "Default");
  UserLocalProgression::SetCurrentTheme("Dark");
  EXPECT_EQ(SettingsStore::GetString(kKey),
            R"({"schemaVersion":0,"IsOnboardingCompleted":true,"CurrentTheme":"Dark","FavoriteCategories":["a"]})");
}

TEST_F(UserLocalProgressionTest, ADamagedRecordIsLoggedAndReplacedByAnEmptyOne) {
  const struct {
    const char* stored;
    const char* logged;
  } cases[] = {
      {"{not json", "[UserLocalProgression] The save is no JSON"},
      {"{}", "[UserLocalProgression] The save holds no record"},
      {"null", "[UserLocalProgression] The save holds no record"},
      {"[1]", "[UserLocalProgression] The save holds no record"},
      {R"({"CurrentTheme":"Dark"})", "Missing key schemaVersion in save."},
      {R"({"schemaVersion":"zero","CurrentTheme":"Dark"})", "Bad format for key schemaVersion in save (zero)."},
      {R"({"schemaVersion":-1,"CurrentTheme":"Dark"})", "schemaVersion must be a positive integer (-1)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    log.Clear();
    Start(c.stored);
    EXPECT_EQ(UserLocalProgressionManager::Status(), Status::Corrupted);
    EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.logged));
    UserLocalProgression::SetCurrentTheme("Default");
    EXPECT_EQ(SettingsStore::GetString(kKey), R"({"schemaVersion":0,"CurrentTheme":"Default"})");
  }
}

TEST_F(UserLocalProgressionTest, ThemeOfTheWrongTypeIsLoggedAndNoThemeIsTaken) {
  Start(R"({"schemaVersion":0,"CurrentTheme":7,"IsOnboardingCompleted":true})");
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "CurrentTheme"));
  UserLocalProgression::SetCurrentTheme("Dark");
  EXPECT_EQ(SettingsStore::GetString(kKey), R"({"schemaVersion":0,"CurrentTheme":"Dark","IsOnboardingCompleted":true})");
}

TEST_F(UserLocalProgressionTest, ANewerGamesRecordIsNeverOverwrittenDuringTheRun) {
  const std::string newer = R"({"schemaVersion":3,"CurrentTheme":"Dark","Other":1})";
  Start(newer);
  EXPECT_EQ(UserLocalProgressionManager::Status(), Status::NewerSchemaVersion);
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "");
  UserLocalProgression::SetCurrentTheme("Default");
  EXPECT_EQ(UserLocalProgression::GetCurrentTheme(), "Default");  // kept in memory for the run
  EXPECT_EQ(SettingsStore::GetString(kKey), newer);
  Restart();
  EXPECT_EQ(SettingsStore::GetString(kKey), newer);
}

}  // namespace
