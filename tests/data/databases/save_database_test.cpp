/*
 * Checks how the save database is migrated, written and counted through SparvoDB. A test may first
 * leave an old save file on disk; RunSetup then opens it and brings it to version 2, and the test
 * reads the result through SparvoDB's own calls or through raw SQL on the same connection. The
 * later tests start from a fresh save and cover unlocking, completion counts, imports, legacy ids
 * and the logging mode. Whatever is left on disk must be there before RunSetup, since migration
 * happens only at set-up.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/databases/sparvo_db.h"
#include "data/rows/messages.h"
#include "engine/io/files.h"
#include "tests/data/data_test_support.h"
#include "ui/messaging/message_bus.h"

namespace {

using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::SparvoDB;

std::string Fixture(const char* name) {
  return Engine::Files::ReadAllText(Testing::SourceDir() / "tests" / "fixtures" / "data" / name);
}

// Ships the content but does not run the set-up, so that each test can place an old save file
// first and call RunSetup itself.
class SaveDatabaseTest : public DataTesting::DataTest {
 protected:
  SaveDatabaseTest() { ShipContent(DataTesting::kContentSql, "checksum-1"); }
  // A save database left by an earlier version of the game.
  void Leave(const std::string& sql) {
    // The connection is local to this function, so it is gone before RunSetup opens the same file.
    auto old = Engine::Sql::Database::Open(SavePath());
    old.ExecuteScript(sql);
  }
  // Looked up at each call because DestroyDatabase and a second RunSetup replace the instance; do
  // not keep the reference across them.
  Engine::Sql::Database& Save() { return SparvoDB::Instance()->saveDB().Db(); }
  // Reads only the first column, as text. Tests that compare several columns join them with '|' in
  // the SQL.
  std::vector<std::string> Column(const std::string& sql) {
    return Save().Query<std::string>(sql, [](const Engine::Sql::Row& r) { return r.Get<std::string>(0); });
  }
  // The default progress date is the same for every row, so rows made without one tie when sorted
  // by it.
  static Creation Make(std::string id, std::string drawing, CreationStatus type, std::string category = "animals",
                       std::string progressDate = "2025-03-01T10:00:00") {
    Creation c;
    c.id = std::move(id);
    c.sparvo = std::move(drawing);
    c.category = std::move(category);
    c.type = type;
    c.progress_date = std::move(progressDate);
    return c;
  }
};

// Both steps run in one start, 0 to 2. The fixture's five asset rows become three, one for each
// id. Only the dates in Creation turn into ISO form; the asset dates keep the text they had.
TEST_F(SaveDatabaseTest, VersionZeroKeepsTheFirstRowOfEachAssetAndGetsIsoDates) {
  Leave(Fixture("save_v0.sql"));
  RunSetup();
  EXPECT_EQ(Save().UserVersion(), 2);
  EXPECT_EQ(Column("SELECT asset_id || '|' || asset_type || '|' || date FROM unlocked_asset ORDER BY asset_id"),
            (std::vector<std::string>{"brillant-028|1|01/06/2024 11:00:00", "cat_001|0|04/09/2024 14:00:00",
                                      "fox_001|0|01/05/2024 10:00:00"}));
  EXPECT_EQ(Column("SELECT id || '|' || creation_date || '|' || progress_date FROM Creation ORDER BY id"),
            (std::vector<std::string>{"fox_001_l1|2023-12-31T23:59:58|2024-01-02T08:30:15",
                                      "free-1|2024-06-15T07:05:00|2024-06-16T21:45:00"}));
  EXPECT_EQ(Column("SELECT name FROM sqlite_master WHERE name = 'unlocked_asset_index'"),
            (std::vector<std::string>{"unlocked_asset_index"}));
  // After the migration a second row for an asset id is refused by the database itself, not just
  // by the code that unlocks.
  EXPECT_THROW(Save().Execute("INSERT INTO unlocked_asset VALUES ('fox_001', 0, 'x')"), Engine::Sql::SqliteError);
}

TEST_F(SaveDatabaseTest, VersionOneOnlyGetsItsMonthFirstDatesRewritten) {
  Leave(Fixture("save_v1.sql"));
  RunSetup();
  EXPECT_EQ(Save().UserVersion(), 2);
  // The fixture holds "03/04/2024 05:06" for the progress of fox_001_l1. Read month first, that is
  // 4 March, and the missing seconds become 00, which gives 2024-03-04T05:06:00.
  EXPECT_EQ(Column("SELECT id || '|' || creation_date || '|' || progress_date FROM Creation ORDER BY id"),
            (std::vector<std::string>{"cat_001_l1|2024-05-06T07:08:09|2024-05-06T07:08:10",
                                      "fox_001_l1|2024-03-04T05:06:07|2024-03-04T05:06:00"}));
  EXPECT_EQ(Column("SELECT date FROM unlocked_asset"), (std::vector<std::string>{"2024-01-05T10:00:00"}));
}

// The stored version number alone decides what runs: the same fixture marked as version 2 keeps
// its month-first dates.
TEST_F(SaveDatabaseTest, VersionTwoIsLeftAsItIs) {
  Leave(Fixture("save_v1.sql") + "PRAGMA user_version = 2;");
  RunSetup();
  EXPECT_EQ(Column("SELECT progress_date FROM Creation WHERE id = 'fox_001_l1'"), (std::vector<std::string>{"03/04/2024 05:06"}));
}

TEST_F(SaveDatabaseTest, AFailingStepIsRolledBackAndTriedAgainAtTheNextStart) {
  // The extra table takes a name that the first step needs, which makes that step fail.
  Leave(Fixture("save_v0.sql") + "CREATE TABLE unlocked_asset_v1 (x);");
  RunSetup();
  // A failed first step also holds back the second: the version stays 0, all five asset rows are
  // still there with their repeats, and the dates are not rewritten.
  EXPECT_EQ(Save().UserVersion(), 0);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[SparvoDB] Save database migration 0 -> 1 failed"));
  EXPECT_EQ(Column("SELECT COUNT(*) FROM unlocked_asset"), (std::vector<std::string>{"5"}));
  EXPECT_EQ(Column("SELECT progress_date FROM Creation WHERE id = 'free-1'"), (std::vector<std::string>{"06/16/2024 21:45"}));
  Save().Execute("DROP TABLE unlocked_asset_v1");
  // Destroying the database and setting it up again stands for a restart. With the blocking table
  // gone, the same file now goes through both steps.
  DestroyDatabase();
  RunSetup();
  EXPECT_EQ(Save().UserVersion(), 2);
}

// UnlockGems returns the ids it really added, in the order given. An id already stored is skipped
// even if it was stored as another asset type, because ids are unique across types.
TEST_F(SaveDatabaseTest, UnlockingReturnsOnlyNewIdsAndSkipsRepeatsAndOtherTypes) {
  RunSetup();
  std::vector<std::vector<std::string>> sent;
  // The callback writes to the local vector by reference, so it is unsubscribed before the test
  // ends.
  Velmo::UI::MessageCallback<Velmo::Sparvo::GemsUnlockedMessage> listener(
      [&](const Velmo::Sparvo::GemsUnlockedMessage& m) { sent.push_back(m.GemIDs); });
  Velmo::UI::MessageBus::Subscribe(listener);
  EXPECT_EQ(SparvoDB::UnlockGems({"g1", "g2", "g1"}), (std::vector<std::string>{"g1", "g2"}));
  EXPECT_EQ(SparvoDB::UnlockGems({"g2", "g1"}), std::vector<std::string>{});
  EXPECT_EQ(SparvoDB::UnlockGems({}), std::vector<std::string>{});
  SparvoDB::UnlockDrawing("fox_001");
  EXPECT_EQ(SparvoDB::UnlockGems({"fox_001", "g3"}), (std::vector<std::string>{"g3"}));  // fox_001 is an artwork already
  Velmo::UI::MessageBus::UnSubscribe(listener);
  // Each UnlockGems call sends one message, even when it added nothing, so listeners must accept
  // an empty list. UnlockDrawing sends none of this type.
  EXPECT_EQ(sent, (std::vector<std::vector<std::string>>{{"g1", "g2"}, {}, {}, {"g3"}}));
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset("fox_001"));
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset("g1"));
  EXPECT_FALSE(SparvoDB::IsUnlockedAsset("cat_001"));
  EXPECT_EQ(SparvoDB::GetUnlockedGemIds(), (std::vector<std::string>{"g1", "g2", "g3"}));
  EXPECT_EQ(SparvoDB::GetUnlockedGemCountStatic(), 3);
  EXPECT_EQ(SparvoDB::GetUnlockedDrawingCount(), 1);
  EXPECT_EQ(SparvoDB::GetUnlockedGems().front().date, "2025-03-10T12:00:00");
}

// The flag chooses what is counted: false counts completed levels, true counts each artwork once
// however many of its levels are done.
TEST_F(SaveDatabaseTest, CompletedCountsCountLevelsOrArtworks) {
  RunSetup();
  SparvoDB::AddCreations({Make("fox_001_l1", "fox_001", CreationStatus::COMPLETED),
                          Make("fox_001_l2", "fox_001", CreationStatus::COMPLETED),
                          Make("fox_001_l3", "fox_001", CreationStatus::PROGRESS),
                          Make("cat_001_l1", "cat_001", CreationStatus::COMPLETED),
                          Make("rose_001_l1", "rose_001", CreationStatus::COMPLETED, "plants"),
                          Make("tuto", "tutonoheart_001", CreationStatus::COMPLETED, "tutorial"),
                          Make("free", "fox_001", CreationStatus::STATIC)});
  // fox_001_l1, fox_001_l2 and cat_001_l1 make 3 levels, but only 2 artworks. The level in
  // progress and the STATIC creation are left out.
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedInCategory("animals", false), 3);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedInCategory("animals", true), 2);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersInProgressInCategory("animals", false), 1);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedExcludingTutorial(false), 4);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedExcludingTutorial(true), 3);
  // The 4 completed levels outside the tutorial plus fox_001_l3, which is in progress.
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedOrInProgressExcludingTutorial(false), 5);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedInCategories({"animals", "plants"}, true), 3);
  // An empty list of categories to include counts nothing, while an empty list to exclude, below,
  // leaves out nothing and gives all 5 completed levels.
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedInCategories({}, false), 0);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedInAllCategoriesWithout({"plants", "tutorial"}), 3);
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersCompletedInAllCategoriesWithout({}), 5);
  EXPECT_EQ(SparvoDB::CountCompletedByNumbersFor("fox_001"), 2);
  EXPECT_EQ(SparvoDB::CountCompletedByNumbersFor("nope"), 0);
  // Counts creations of any type: three fox_001 levels, one cat_001 level and the free one.
  EXPECT_EQ(SparvoDB::GetCreationsCountByCategory("animals"), 5);
  EXPECT_EQ(SparvoDB::GetLastPlayedByNumbersCreationForDrawing("fox_001")->type, CreationStatus::COMPLETED);
  EXPECT_EQ(SparvoDB::GetDrawingFreeCreation("fox_001")->id, "free");
  EXPECT_EQ(SparvoDB::GetDrawingFreeCreation("cat_001"), nullptr);
}

TEST_F(SaveDatabaseTest, SavingACompletedCreationStoresAnEmptyProgress) {
  RunSetup();
  Creation c = Make("fox_001_l1", "fox_001", CreationStatus::PROGRESS);
  c.progress = "0,a:1,b";
  ASSERT_EQ(SparvoDB::InsertCreation(c), 1);
  // The progress text is still set on the object here; saving it as completed is what empties the
  // stored column.
  c.type = CreationStatus::COMPLETED;
  c.progress_date = "2025-03-10T12:00:00";
  SparvoDB::SaveCreationProgress(c);
  auto stored = SparvoDB::GetCreation("fox_001_l1");
  EXPECT_EQ(stored->type, CreationStatus::COMPLETED);
  EXPECT_EQ(stored->progress, "");
  EXPECT_EQ(stored->progress_date, "2025-03-10T12:00:00");
}

// Ordinary imports overwrite a row with the same id. Migration imports refuse it, log the refused
// ids together and still insert the others.
TEST_F(SaveDatabaseTest, ImportsReplaceRowsAndMigrationImportsReportRefusedOnes) {
  RunSetup();
  // An id that contains a path is not stored, and the rest of its batch still is.
  SparvoDB::AddCreations({Make("a", "fox_001", CreationStatus::PROGRESS), Make("../evil", "fox_001", CreationStatus::PROGRESS)});
  SparvoDB::AddCreations({Make("a", "cat_001", CreationStatus::COMPLETED)});
  EXPECT_EQ(SparvoDB::GetCreation("a")->sparvo, "cat_001");
  EXPECT_EQ(SparvoDB::GetCreation("../evil"), nullptr);
  // Here a is already in the table and b comes twice in the list, so both are reported, while c
  // between them goes in.
  SparvoDB::AddCreationsForMigration({Make("a", "dog_001", CreationStatus::PROGRESS), Make("b", "dog_001", CreationStatus::PROGRESS),
                                      Make("c", "dog_001", CreationStatus::PROGRESS), Make("b", "x", CreationStatus::PROGRESS)});
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "iOS Migration: Cannot insert creation(s) a, b."));
  EXPECT_EQ(SparvoDB::GetCreation("c")->sparvo, "dog_001");
  SparvoDB::UnlockAssetsForMigration({{"g1", 1}, {"fox_001", 0}, {"g1", 1}});
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "iOS Migration: Cannot insert asset(s) g1."));
  // Assets from a migration are dated one day before the test clock, whereas a normal unlock takes
  // the current time.
  EXPECT_EQ(SparvoDB::GetUnlockedGems().front().date, "2025-03-09T12:00:00");
  SparvoDB::AddUnlockedAssets({{"g1", 1, "2020-01-01T00:00:00"}});
  EXPECT_EQ(SparvoDB::GetUnlockedGems().front().date, "2020-01-01T00:00:00");

  // Reset empties the rows but leaves the version at 2, so the next start has nothing to migrate.
  SparvoDB::Reset();
  EXPECT_TRUE(SparvoDB::Creations().empty());
  EXPECT_EQ(SparvoDB::GetUnlockedAssetCount(0) + SparvoDB::GetUnlockedAssetCount(1), 0);
  EXPECT_EQ(Save().UserVersion(), 2);
}

TEST_F(SaveDatabaseTest, LegacyLevelIdsBecomeTheDefaultLevelsId) {
  RunSetup();
  SparvoDB::AddCreations({Make("fox_001-byNumbers-1", "fox_001", CreationStatus::PROGRESS),
                          Make("nope-byNumbers-1", "nope", CreationStatus::PROGRESS)});
  // The returned map goes from old id to new id and holds only the rows that were renamed. "nope"
  // has no default level to take an id from, so its row keeps the old id and is missing from the
  // map.
  const auto renamed = SparvoDB::UpdateByNumbersLegacyName();
  EXPECT_EQ(renamed, (std::map<std::string, std::string>{{"fox_001-byNumbers-1", "fox_001_l1"}}));
  EXPECT_NE(SparvoDB::GetCreation("fox_001_l1"), nullptr);
  EXPECT_NE(SparvoDB::GetCreation("nope-byNumbers-1"), nullptr);
}

TEST_F(SaveDatabaseTest, TheVersionedCleanUpEmptiesTheProgressOfCompletedCreations) {
  RunSetup();
  Creation done = Make("d", "fox_001", CreationStatus::COMPLETED);
  done.progress = "0,a";
  Creation open = Make("o", "fox_001", CreationStatus::PROGRESS);
  open.progress = "0,a";
  SparvoDB::AddCreations({done, open});
  SparvoDB::ClearProgressColumnForCompletedCreations();
  EXPECT_EQ(SparvoDB::GetCreation("d")->progress, "");
  EXPECT_EQ(SparvoDB::GetCreation("o")->progress, "0,a");
}

// Saves are logged ahead without a flush per commit: a committed row is in the log before the
// commit returns, so another connection (the next run after a kill) reads it at once.
TEST_F(SaveDatabaseTest, TheSaveDatabaseLogsItsCommitsAheadWithoutAFlushEach) {
  RunSetup();
  EXPECT_EQ(Column("PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
  // Unlike the journal mode, which is kept in the file, this setting belongs to a connection, so
  // it has to be read on SparvoDB's own.
  EXPECT_EQ(Column("PRAGMA synchronous"), (std::vector<std::string>{"1"}));  // NORMAL
  SparvoDB::UnlockGems({"g1"});
  // SparvoDB's connection is still open, so the row cannot owe its visibility to the checkpoint
  // SQLite makes when the last connection closes.
  auto reader = Engine::Sql::Database::Open(SavePath(), Engine::Sql::Database::Mode::ReadOnly);
  EXPECT_EQ(reader.Scalar<int>("SELECT COUNT(*) FROM unlocked_asset WHERE asset_id = 'g1'"), 1);
}

}  // namespace
