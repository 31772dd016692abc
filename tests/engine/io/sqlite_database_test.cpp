/*
 * Runs the SQLite wrapper against a database file in a temporary folder, with a fresh Creation
 * table for each test. Values are bound to the question marks in order, and rows come back through
 * a mapping function or as a single scalar. The tests also cover rollback of an uncommitted
 * transaction, schema queries, errors reported as exceptions, and repeated use of one prepared
 * statement.
 */
#include "engine/io/sqlite_database.h"

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace {

using Engine::Sql::Database;
using Engine::Sql::Row;

struct Creation {
  std::string id;
  int type = 0;
  // Empty stands for SQL NULL, which stays distinct from an empty string.
  std::optional<std::string> progress;
};

class SqliteTest : public ::testing::Test {
 protected:
  Testing::TempDir dir;
  // Declared after dir because members are built in order and destroyed in reverse: the folder
  // exists before the file is opened, and the database is closed before dir goes away.
  Database db = Database::Open((dir.Path() / "save.db").string());
  void SetUp() override {
    db.ExecuteScript("CREATE TABLE Creation (id TEXT PRIMARY KEY, type INTEGER, progress TEXT, extra TEXT)");
  }
};

TEST_F(SqliteTest, RowsAreReadByColumnNameWithPositionalParameters) {
  // The empty optional is bound as NULL, and reading the column into an optional gives it back
  // empty.
  db.Execute("INSERT INTO Creation (id, type, progress) VALUES (?, ?, ?)", "a", 1, std::optional<std::string>{});
  db.Execute("INSERT INTO Creation (id, type, progress) VALUES (?, ?, ?)", "b", 0, std::string("0;1;2"));
  // The columns are selected in another order than the struct's fields, so reading by position
  // would mix them up.
  auto rows = db.Query<Creation>(
      "SELECT progress, id, type FROM Creation WHERE type >= ? ORDER BY id",
      [](const Row& r) { return Creation{r.Get<std::string>("id"), r.Get<int>("type"), r.Get<std::optional<std::string>>("progress")}; },
      0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, "a");
  EXPECT_EQ(rows[0].type, 1);
  EXPECT_FALSE(rows[0].progress);
  EXPECT_EQ(rows[1].progress, "0;1;2");
  EXPECT_EQ(db.Scalar<int>("SELECT COUNT(*) FROM Creation WHERE type = ?", 1), 1);
  // No row matches, so the scalar is empty rather than an error.
  EXPECT_FALSE(db.Scalar<std::string>("SELECT id FROM Creation WHERE id = ?", "missing"));
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
  {
    auto tx = db.BeginTransaction();
    db.Execute("INSERT INTO Creation (id, type) VALUES (?, ?)", "kept", 0);
    tx.Commit();
  }
  try {
    // The second insert throws before Commit, so tx is destroyed uncommitted and rolls back. That
    // also removes "lost", whose own insert had succeeded.
    auto tx = db.BeginTransaction();
    db.Execute("INSERT INTO Creation (id, type) VALUES (?, ?)", "lost", 0);
    db.Execute("INSERT INTO Creation (id, type) VALUES (?, ?)", "kept", 0);  // primary key clash
    tx.Commit();
    FAIL();
  } catch (const Engine::Sql::SqliteError&) {
  }
  EXPECT_EQ(db.Scalar<int>("SELECT COUNT(*) FROM Creation"), 1);
  EXPECT_FALSE(db.Scalar<int>("SELECT 1 FROM Creation WHERE id = 'lost'"));
}

TEST_F(SqliteTest, UserVersionSchemaAndErrors) {
  EXPECT_EQ(db.UserVersion(), 0);
  db.SetUserVersion(2);
  EXPECT_EQ(db.UserVersion(), 2);
  EXPECT_TRUE(db.TableExists("Creation"));
  EXPECT_FALSE(db.TableExists("Nope"));
  EXPECT_EQ(db.ColumnsOf("Creation"), (std::vector<std::string>{"id", "type", "progress", "extra"}));
  EXPECT_THROW(db.Execute("SELECT * FROM Nope"), Engine::Sql::SqliteError);
  // Read-only mode must not create anything, so a missing file is an error.
  EXPECT_THROW(Database::Open((dir.Path() / "missing" / "x.db").string(), Database::Mode::ReadOnly),
               Engine::Sql::SqliteError);
}

TEST_F(SqliteTest, PreparedStatementIsReusedAcrossBindings) {
  // i % 2 gives types 0, 1, 0, 1, 0: three rows of type 0 and two of type 1.
  for (int i = 0; i < 5; ++i) db.Execute("INSERT INTO Creation (id, type) VALUES (?, ?)", "c" + std::to_string(i), i % 2);
  auto count = db.Prepare("SELECT COUNT(*) FROM Creation WHERE type = ?");
  std::vector<int> counts;
  for (int type : {0, 1, 2}) {
    count.BindAll(type);
    // COUNT(*) yields a row even when nothing matches, so type 2 also steps to a row, holding 0.
    ASSERT_TRUE(count.Step());
    counts.push_back(count.CurrentRow().Get<int>(0));
  }
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 0}));
}

}  // namespace
