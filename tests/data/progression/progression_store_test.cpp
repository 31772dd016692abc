/*
 * Checks how two progression records, a local one and a synced one, are kept as JSON text in the
 * settings store. Most of the tests prepare the store, start the progression, and compare the
 * values in memory with the text stored afterwards. The start reads what it finds, so old keys and
 * records have to be in place before it; depending on the text, a record is taken as it is,
 * upgraded, replaced by defaults or set aside under a backup key. The remaining tests cover the
 * setters, resets, the different local and cloud forms, merging and the version control.
 */
#include <gtest/gtest.h>

#include "data/data_sources.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "engine/core/system_clock.h"
#include "engine/io/settings_store.h"
#include "tests/data/progression/progression_test_support.h"
#include "ui/theming/ui_theme_manager.h"

namespace {

using Engine::SettingsStore;
using Velmo::Connect::Progression::JsonSerializationTarget;
using Velmo::Connect::Progression::SaveDataStatus;
using Velmo::Connect::Progression::UserProgressionManager;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::UnlockedAsset;
using Velmo::Sparvo::UserProgression;
using Velmo::Sparvo::UserProgressionData;
using Velmo::Sparvo::UserProgressionDataFactory;

class ProgressionStoreTest : public DataTesting::ProgressionTest {
 protected:
  // Puts raw text under the synced record's key, as an earlier run would have left it, without
  // going through the record's own serialization.
  void Store(const std::string& text) {
    SettingsStore::SetString(DataTesting::kSyncedKey, text);
    SettingsStore::Save();
  }
  int saved = 0;
  int reset = 0;
  // Counts the events from this call on. Tests that call it after the start leave the start's own
  // saves out of the count.
  void Listen() {
    UserProgressionManager::OnSaved().Subscribe([this](const auto&) { ++saved; });
    UserProgressionManager::OnReset().Subscribe([this](const auto&) { ++reset; });
  }
};

TEST_F(ProgressionStoreTest, AFirstStartWritesBothRecordsWithTheirImportVersions) {
  // The result tells whether a stored record was found: false here, and true on the second start
  // in the import test below.
  EXPECT_FALSE(StartProgression());
  const auto local = Engine::Json::Parse(SettingsStore::GetString("com.velmo.sparvo.user_progression_local"));
  EXPECT_EQ(local["prefsImportVersion"], 0);
  const auto synced = StoredSynced();
  std::vector<std::string> keys;
  for (const auto& [key, value] : synced.items()) keys.push_back(key);
  // The full list is compared, so the order of the keys counts too, and a member meant for the
  // cloud alone would break the test.
  EXPECT_EQ(keys, (std::vector<std::string>{"schemaVersion", "updatedAt", "mergeBaseTime", "prefsImportVersion", "tutorialPlayed",
                                            "matchStarLevel", "byNumbersSessionCount", "didAlreadyCollectDailyGem",
                                            "lastDailyGemShownAtDate"}));
  EXPECT_EQ(synced["schemaVersion"], 1);
  EXPECT_EQ(synced["prefsImportVersion"], 1);
  EXPECT_EQ(synced["tutorialPlayed"], false);
  // The smallest date means that no data has been exchanged with the server yet, and the reset
  // rule further down relies on it.
  EXPECT_EQ(synced["mergeBaseTime"], "0001-01-01T00:00:00+00:00");
  EXPECT_TRUE(synced["updatedAt"].get<std::string>().starts_with("2025-03-10T12:00:00")) << synced["updatedAt"];
  EXPECT_TRUE(synced["updatedAt"].get<std::string>().ends_with("+00:00"));
  // The default is the day before the clock's 10 March, so the gem of the current day does not
  // count as shown.
  EXPECT_EQ(synced["lastDailyGemShownAtDate"], "2025-03-09T00:00:00+00:00");
}

TEST_F(ProgressionStoreTest, TheUIThemeIsSavedInTheLocalRecordFromStartUpOn) {
  // The theme manager has no store until the progression starts and provides one.
  EXPECT_EQ(Velmo::UI::UIThemeManager::SavedThemeStore(), nullptr);
  StartProgression();
  Velmo::UI::ISavedThemeStore* store = Velmo::UI::UIThemeManager::SavedThemeStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetCurrentTheme(), "");
  store->SetCurrentTheme("Dark");
  EXPECT_EQ(Velmo::Sparvo::UserLocalProgression::GetCurrentTheme(), "Dark");
  // The theme is read back from the settings text without an explicit save, so setting it must
  // have saved the local record.
  const auto local = Engine::Json::Parse(SettingsStore::GetString("com.velmo.sparvo.user_progression_local"));
  EXPECT_EQ(local["CurrentTheme"], "Dark");
}

TEST_F(ProgressionStoreTest, TheOldKeysAreImportedOnceAndDeleted) {
  SettingsStore::SetInt("TUTO_PLAYED", 1);
  SettingsStore::SetInt("BY_NUMBERS_SESSION_COUNT_KEY", 7);
  // The old date has the month first: "03/05/2025" is 5 March, as the check below shows.
  SettingsStore::SetString("DAILY_GEM_COLLECT_DATE_KEY", "03/05/2025 10:00:00");
  for (const char* id : {"b1_l1", "b2_l1", "b3_l1"}) {
    Creation c;
    c.id = id;
    c.sparvo = "b1";
    // No old key for the match level is set. The level comes from the number of creations in this
    // category, so three of them give level 3.
    c.category = "brindlo";
    SparvoDB::AddCreations({c});
  }
  StartProgression();
  EXPECT_TRUE(UserProgression::IsTutorialPlayed());
  EXPECT_EQ(UserProgression::ByNumbersSessionCount(), 7);
  EXPECT_EQ(UserProgression::MatchStarLevel(), 3);
  EXPECT_TRUE(UserProgression::DidAlreadyShowDailyGem());
  EXPECT_EQ(UserProgression::LastDailyGemShownAtDate(), Engine::DateTime(2025, 3, 5, 10, 0, 0));
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset("b4"));  // the level's first two "brindlo" artworks
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset("b3"));
  EXPECT_FALSE(SparvoDB::IsUnlockedAsset("b2"));
  for (const char* key : {"TUTO_PLAYED", "BY_NUMBERS_SESSION_COUNT_KEY", "MATCH_STAR_LEVEL", "DAILY_GEM_COLLECT_DATE_KEY"})
    EXPECT_FALSE(SettingsStore::HasKey(key)) << key;
  EXPECT_EQ(StoredSynced()["tutorialPlayed"], true);
  // The next start finds the record and imports nothing.
  SettingsStore::SetInt("TUTO_PLAYED", 0);
  SettingsStore::Save();
  // The settings are loaded anew, so the second start depends on what was really saved and not on
  // values left in memory.
  RestartSettings();
  EXPECT_TRUE(StartProgression());
  EXPECT_TRUE(UserProgression::IsTutorialPlayed());
  // The old key is still there because a start that finds a record does not run the import that
  // would delete it.
  EXPECT_TRUE(SettingsStore::HasKey("TUTO_PLAYED"));
}

TEST_F(ProgressionStoreTest, AnOldKeyThatDoesNotReadKeepsItsDefaultAndStays) {
  // Both values are of a kind the import cannot convert. They fail independently: each logs its
  // own error, and the start goes on.
  SettingsStore::SetString("DAILY_GEM_COLLECT_DATE_KEY", "not a date");
  SettingsStore::SetString("BY_NUMBERS_SESSION_COUNT_KEY", "seven");
  StartProgression();
  EXPECT_TRUE(UserProgression::DidAlreadyShowDailyGem());
  EXPECT_EQ(UserProgression::LastDailyGemShownAtDate(), Engine::DateTime(2025, 3, 9));
  EXPECT_EQ(UserProgression::ByNumbersSessionCount(), 0);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Error trying to import `DAILY_GEM_COLLECT_DATE_KEY` key from the Prefs: "));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Error trying to import `BY_NUMBERS_SESSION_COUNT_KEY` key from the Prefs: "));
  // A key is deleted only after it was read, so the unreadable value is not lost.
  EXPECT_TRUE(SettingsStore::HasKey("DAILY_GEM_COLLECT_DATE_KEY"));
}

TEST_F(ProgressionStoreTest, TheSchemaVersionDecidesWhatHappensToAStoredRecord) {
  // The time has an offset of +01:00, so rewriting the record could change the text. The first
  // case thereby shows that an up-to-date record is left exactly as stored.
  const std::string upToDate =
      R"({"schemaVersion":1,"updatedAt":"2025-01-01T00:00:00+01:00","mergeBaseTime":"0001-01-01T00:00:00+00:00","prefsImportVersion":1,"tutorialPlayed":true,"byNumbersSessionCount":4})";
  // Version 1 is current and stays untouched, also when written as the string "1". Version 0 is
  // upgraded, keeping its values. A missing, negative or unreadable version logs an error and
  // gives defaults, so tutorialPlayed turns from true to false. An empty object also gives
  // defaults, but without an error.
  const struct {
    std::string stored;
    bool rewritten;
    const char* logged;
    bool tutorial;
  } cases[] = {
      {upToDate, false, nullptr, true},
      {R"({"schemaVersion":0,"prefsImportVersion":1,"tutorialPlayed":true})", true, nullptr, true},
      {R"({"schemaVersion":"1","prefsImportVersion":1,"tutorialPlayed":true})", false, nullptr, true},
      {R"({"prefsImportVersion":1,"tutorialPlayed":true})", true, "Missing key schemaVersion in save.", false},
      {R"({"schemaVersion":-1,"tutorialPlayed":true})", true, "schemaVersion must be a positive integer (-1).", false},
      {R"({"schemaVersion":"x","tutorialPlayed":true})", true, "Bad format for key schemaVersion in save (x).", false},
      {"{}", true, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    log.Clear();
    Store(c.stored);
    StartProgression();
    EXPECT_EQ(UserProgression::IsTutorialPlayed(), c.tutorial);
    // Comparing the stored text with the input detects any rewrite, even one that would keep the
    // same values.
    EXPECT_EQ(SettingsStore::GetString(DataTesting::kSyncedKey) != c.stored, c.rewritten);
    if (c.rewritten) {
      EXPECT_EQ(StoredSynced()["schemaVersion"], 1);
      EXPECT_EQ(StoredSynced()["tutorialPlayed"], c.tutorial);
    }
    if (c.logged)
      EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.logged));
    else
      EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
  }
}

TEST_F(ProgressionStoreTest, ANewerSchemasRecordStaysAsStoredForTheWholeRun) {
  // Version 5 is above the current 1 and has a member this code does not know. Writing the record
  // back would lose it, so the text must survive the start, a setter and a reset.
  const std::string newer = R"({"schemaVersion":5,"tutorialPlayed":true,"future":[1,2]})";
  Store(newer);
  Listen();
  StartProgression();
  EXPECT_FALSE(UserProgression::IsTutorialPlayed());
  UserProgression::SetIsTutorialPlayed(true);
  UserProgressionManager::Reset();
  EXPECT_EQ(SettingsStore::GetString(DataTesting::kSyncedKey), newer);
  // The events are still raised although nothing is written, so listeners act as they do with a
  // normal record.
  EXPECT_GE(saved, 1);
  EXPECT_EQ(reset, 1);
}

TEST_F(ProgressionStoreTest, ARecordThatIsNoJsonIsKeptUnderTheBackupKeyAndStartUpGoesOn) {
  Store("{oops");
  StartProgression();
  // The unreadable text is copied unchanged to the backup key before a fresh record takes its
  // place.
  EXPECT_EQ(SettingsStore::GetString("com.velmo.sparvo.user_progression.backup"), "{oops");
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "com.velmo.sparvo.user_progression.backup"));
  EXPECT_EQ(StoredSynced()["schemaVersion"], 1);
  // The load itself reports it as the store's error.
  SaveDataStatus status;
  try {
    // Loading directly throws, whereas the start above catches the same failure and continues. The
    // parser's own message stays available as the inner one.
    UserProgressionManager::LoadFromSaveData("{oops", JsonSerializationTarget::Local, status);
    FAIL();
  } catch (const Velmo::Connect::Progression::MigrationException& e) {
    EXPECT_STREQ(e.what(), "AUserProgressionData version upgrade as thrown an exception.");
    EXPECT_FALSE(e.InnerMessage().empty());
  }
}

TEST_F(ProgressionStoreTest, DeeplyNestedRecordsAreSetAsideWithoutExhaustingTheStack) {
  // With 100,000 nested arrays, a parser or destructor that calls itself once per level could run
  // out of stack. The brackets are balanced, so depth is the only problem with the text.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The nesting sits inside a known member of an otherwise ordinary record, so it is met while
  // reading the record and not at its first character.
  const std::string local = R"({"schemaVersion":0,"DailyProgression":)" + deep + "}";
  const std::string synced = R"({"schemaVersion":0,"tutorialPlayed":)" + deep + "}";  // the old-schema rewrite's path
  SettingsStore::SetString("com.velmo.sparvo.user_progression_local", local);
  Store(synced);
  StartProgression();
  EXPECT_EQ(SettingsStore::GetString("com.velmo.sparvo.user_progression_local.backup"), local);
  EXPECT_EQ(SettingsStore::GetString("com.velmo.sparvo.user_progression.backup"), synced);
  EXPECT_EQ(StoredSynced()["schemaVersion"], 1);
}

TEST_F(ProgressionStoreTest, AStoredDateOutsideTheCalendarIsRefusedWhenRead) {
  using Velmo::Connect::Progression::DateTimeOffset;
  // The offset is subtracted to get UTC, and the result must stay within the years 1 to 9999.
  // Midnight on 1 January of year 1 at +01:00 would fall an hour before the calendar starts, and
  // 23:59:59 at -00:01 on its last day would fall 59 seconds into year 10000. Offsets end at 14
  // hours, minutes at 59, and a space does not count as a digit.
  const std::pair<const char*, bool> cases[] = {
      {"2025-03-01T10:20:30.5+01:00", true}, {"0001-01-01T00:00:00+00:00", true}, {"2025-03-01T10:00:00+14:00", true},
      {"0001-01-01T00:00:00+01:00", false},  {"9999-12-31T23:59:59-00:01", false}, {"2025-03-01T10:00:00+14:01", false},
      {"2025-03-01T10:00:00+01:60", false},  {"2025-03-01T10:00:00+ 1:00", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(DateTimeOffset::Parse(text).has_value(), valid) << text;

  const std::string stored = R"({"schemaVersion":1,"updatedAt":"2025-03-01T10:00:00+00:00",)"
                             R"("mergeBaseTime":"0001-01-01T00:00:00+01:00","tutorialPlayed":true})";
  Store(stored);
  StartProgression();
  // One bad date sets the whole record aside. The fresh record has the smallest merge time, so it
  // counts as never exchanged and there is nothing to reset.
  EXPECT_FALSE(UserProgressionManager::ResetIfHasAlreadyExchangedDataWithServer());
  EXPECT_EQ(SettingsStore::GetString("com.velmo.sparvo.user_progression.backup"), stored);
}

TEST_F(ProgressionStoreTest, CloudOnlyMembersNeverReachTheSettingsStoreAndMergeBaseTimeNeverTheCloud) {
  StartProgression();
  // The unlock goes to the database, and must appear in the cloud form while the stored local form
  // stays without the list.
  SparvoDB::UnlockDrawing("fox_001");
  const auto cloud = Engine::Json::Parse(UserProgressionManager::Serialize(Record(), JsonSerializationTarget::Cloud));
  EXPECT_EQ(cloud.count("mergeBaseTime"), 0u);
  ASSERT_EQ(cloud["unlockedDrawings"].size(), 1u);
  EXPECT_EQ(cloud["unlockedDrawings"][0]["asset_id"], "fox_001");
  EXPECT_TRUE(cloud["creations"].is_array());
  EXPECT_EQ(StoredSynced().count("unlockedDrawings"), 0u);

  const std::string withLists =
      R"({"schemaVersion":1,"creations":[{"id":"c","drawing":"fox_001","type":1,"createdAt":"x","updatedAt":"y"}],"mergeBaseTime":"2025-01-01T00:00:00+00:00"})";
  // The same text is read for both targets. Local drops the creations and keeps the merge time,
  // while Cloud keeps the creations and leaves the merge time at its smallest value.
  auto local = std::dynamic_pointer_cast<UserProgressionData>(UserProgressionManager::Deserialize(withLists, JsonSerializationTarget::Local));
  EXPECT_TRUE(local->ModifiedCreations.empty());
  EXPECT_FALSE(local->MergeBaseTime == Velmo::Connect::Progression::DateTimeOffset::MinValue());
  auto fromCloud = std::dynamic_pointer_cast<UserProgressionData>(UserProgressionManager::Deserialize(withLists, JsonSerializationTarget::Cloud));
  ASSERT_EQ(fromCloud->ModifiedCreations.size(), 1u);
  // The JSON member "drawing" fills the field sparvo.
  EXPECT_EQ(fromCloud->ModifiedCreations[0].sparvo, "fox_001");
  EXPECT_TRUE(fromCloud->MergeBaseTime == Velmo::Connect::Progression::DateTimeOffset::MinValue());
}

TEST_F(ProgressionStoreTest, SettersSaveAtOnceAndTheMatchLevelNeverGoesDown) {
  StartProgression();
  Listen();
  UserProgression::SetMatchStarLevel(5);
  UserProgression::SetMatchStarLevel(2);
  EXPECT_EQ(UserProgression::MatchStarLevel(), 5);
  // The lower level changes nothing, yet its setter still saves, so two calls give two events.
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(UserProgression::IncrementByNumbersSessionCount(), 1);
  EXPECT_EQ(StoredSynced()["byNumbersSessionCount"], 1);
  EXPECT_EQ(StoredSynced()["matchStarLevel"], 5);
}

TEST_F(ProgressionStoreTest, AResetHappensOnlyAfterAnExchangeWithTheServer) {
  StartProgression();
  Listen();
  UserProgression::SetIsTutorialPlayed(true);
  EXPECT_FALSE(UserProgressionManager::ResetIfHasAlreadyExchangedDataWithServer());
  EXPECT_TRUE(UserProgression::IsTutorialPlayed());
  // Sets the merge time by hand to imitate an exchange with the server. Anything later than the
  // smallest date unlocks the reset that was refused just above.
  Record().MergeBaseTime = Velmo::Connect::Progression::DateTimeOffset::UtcNow();
  EXPECT_TRUE(UserProgressionManager::ResetIfHasAlreadyExchangedDataWithServer());
  EXPECT_FALSE(UserProgression::IsTutorialPlayed());
  EXPECT_EQ(reset, 1);
  EXPECT_EQ(StoredSynced()["tutorialPlayed"], false);
}

TEST_F(ProgressionStoreTest, MergingTakesOverOnlyWhatTheLocalSideLacks) {
  // The local gems and creations are read from the database, which is why the record named mine
  // below carries no lists of its own.
  SparvoDB::AddUnlockedAssets({{"g1", 1, "2025-02-01T00:00:00"}, {"g2", 1, "2025-02-01T00:00:00"}});
  Creation local;
  local.id = "fox_001_l1";
  local.sparvo = "fox_001";
  local.progress_date = "2025-03-01T00:00:00";
  SparvoDB::AddCreations({local});
  UserProgressionData cloud;
  // The earlier unlock wins. The cloud's g1 of 1 January is older than the local 1 February and is
  // taken over, g2 of 1 March is later and dropped, and g3 is unknown locally and taken.
  cloud.ModifiedCollectedGems = {{"g1", 1, "2025-01-01T00:00:00"}, {"g2", 1, "2025-03-01T00:00:00"}, {"g3", 1, "2025-03-01T00:00:00"}};
  Creation newer = local, older = local, other = local;
  newer.progress_date = "2025-03-02T00:00:00";
  older.progress_date = "2025-02-01T00:00:00";
  other.id = "cat_001_l1";
  // For creations the later progress wins: 2 March replaces the local 1 March. The second one has
  // the same date but an id that is missing locally, so it is taken too.
  cloud.ModifiedCreations = {newer, other};
  cloud.IsTutorialPlayed = true;
  cloud.ByNumbersSessionCount = 3;
  UserProgressionData mine;
  mine.ByNumbersSessionCount = 9;
  auto merged = std::static_pointer_cast<UserProgressionData>(UserProgressionDataFactory().Merge(mine, cloud));
  std::vector<std::string> gems;
  for (const auto& g : merged->ModifiedCollectedGems) gems.push_back(g.asset_id);
  EXPECT_EQ(gems, (std::vector<std::string>{"g1", "g3"}));
  ASSERT_EQ(merged->ModifiedCreations.size(), 2u);
  EXPECT_EQ(merged->ModifiedCreations[0].progress_date, "2025-03-02T00:00:00");
  // The merged lists hold what is still to be written locally, not the union of both sides, so a
  // kind that brings no news stays empty.
  EXPECT_TRUE(merged->ModifiedUnlockedDrawings.empty());
  EXPECT_TRUE(merged->IsTutorialPlayed);
  EXPECT_EQ(merged->ByNumbersSessionCount, 9);
  // Progress of 1 February is behind the local 1 March, so this merge has nothing to take over.
  cloud.ModifiedCreations = {older};
  cloud.ModifiedCollectedGems.clear();
  merged = std::static_pointer_cast<UserProgressionData>(UserProgressionDataFactory().Merge(mine, cloud));
  EXPECT_TRUE(merged->ModifiedCreations.empty());
  EXPECT_TRUE(merged->ModifiedCollectedGems.empty());
}

TEST_F(ProgressionStoreTest, TheDormantSynchronisationFailsAtOnce) {
  StartProgression();
  // The name is asked for through a replaceable function, and the error text below must contain
  // what it returns.
  Velmo::Sparvo::DataSources::accountProxyTypeName = [] { return "FakeProxy"; };
  auto* vc = UserProgressionManager::VersionControl();
  try {
    vc->Fetch(false, nullptr);
    FAIL();
  } catch (const Velmo::Connect::Progression::NotImplementedError& e) {
    EXPECT_STREQ(e.what(), "ProgressionVersionControl does not work with FakeProxy VelmoConnect Proxy");
  }
  // The flag must be down again after the exception, or the fetch would look as if it were still
  // running.
  EXPECT_FALSE(vc->IsFetching);
  vc->IsLocalSchemaOutdated = true;
  // Starts from a different value, so Canceled can come only from the callback. The check follows
  // directly, so the callback has to run before Push returns.
  auto result = Velmo::Connect::Progression::VersionControlCallResult::Success;
  vc->Push(false, [&](auto r) { result = r; });
  EXPECT_EQ(result, Velmo::Connect::Progression::VersionControlCallResult::Canceled);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The local schema is outdated."));
  bool merged = true;
  UserProgressionManager::MergeWithRemote([&](bool ok) { merged = ok; });  // nobody signed in
  EXPECT_FALSE(merged);
}

TEST_F(ProgressionStoreTest, TheFirstDayLastsUntilMidnightOnTheGameClock) {
  StartProgression();
  EXPECT_TRUE(Velmo::Sparvo::UserLocalProgression::IsUserFirstDayOnApp());
  // The first day ends with the calendar date and not after 24 hours. The start is at noon on 10
  // March, so it lasts until 23:59:59 and is over at midnight, 12 hours after the start.
  Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 10, 23, 59, 59, Engine::DateTimeKind::Utc));
  EXPECT_TRUE(Velmo::Sparvo::UserLocalProgression::IsUserFirstDayOnApp());
  Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 11, 0, 0, 0, Engine::DateTimeKind::Utc));
  EXPECT_FALSE(Velmo::Sparvo::UserLocalProgression::IsUserFirstDayOnApp());
}

}  // namespace
