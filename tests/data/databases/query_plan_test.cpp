// The queries that list screens run once per cell use indexes on the built content database and
// on the save database: no plan step reads a whole table.
#include <gtest/gtest.h>

#include "data/databases/sparvo_db.h"
#include "engine/io/paths.h"
#include "tests/data/data_test_support.h"

namespace {

using Velmo::Sparvo::SparvoDB;

class QueryPlanTest : public DataTesting::DataTest {
 protected:
  QueryPlanTest() {
    std::filesystem::copy_file(std::filesystem::path(previousPackaged) / "Bundles" / "database.velmobundle",
                               packaged.Path() / "Bundles" / "database.velmobundle");
    std::filesystem::copy_file(std::filesystem::path(previousPackaged) / "Resources" / "FullDB_md5.txt",
                               packaged.Path() / "Resources" / "FullDB_md5.txt", std::filesystem::copy_options::overwrite_existing);
    RunSetup();
  }
  // The plan's steps that read a table from end to end.
  static std::vector<std::string> FullScans(Engine::Sql::Database& db, const std::string& sql) {
    std::vector<std::string> scans;
    auto plan = db.Prepare("EXPLAIN QUERY PLAN " + sql);
    while (plan.Step()) {
      const std::string detail = plan.CurrentRow().Get<std::string>("detail");
      if (detail.starts_with("SCAN") && detail.find("USING") == std::string::npos && detail != "SCAN CONSTANT ROW")
        scans.push_back(detail);
    }
    return scans;
  }
};

TEST_F(QueryPlanTest, PerCellQueriesAreIndexed) {
  auto& content = SparvoDB::Instance()->sparvoDB().Db();
  auto& save = SparvoDB::Instance()->saveDB().Db();
  EXPECT_GT(content.Scalar<int>("SELECT COUNT(*) FROM Drawing").value_or(0), 100);
  for (const char* sql : {
           "SELECT id, category, status, releaseDate FROM Drawing WHERE id = ?",
           "SELECT * FROM SparvoCategory WHERE id = ?",
           "SELECT id, category, status, releaseDate FROM Drawing WHERE releaseDate = ? ORDER BY id ASC",
           "SELECT Count(*) N FROM Drawing d WHERE d.releaseDate <= ? AND d.category = ?",
           "SELECT Count(*) N FROM ByNumber b, Drawing d WHERE b.drawingID = d.id AND d.releaseDate <= ? AND d.category = ?",
           "SELECT COUNT(id) FROM ByNumber WHERE drawingID = ?",
           "SELECT id, category, status, releaseDate FROM Drawing WHERE releaseDate <= ? AND category = ? ORDER BY bannerOrder "
           "ASC LIMIT 1 OFFSET ?",
       })
    EXPECT_EQ(FullScans(content, sql), std::vector<std::string>{}) << sql;
  for (const char* sql : {
           "SELECT EXISTS(SELECT 1 FROM unlocked_asset WHERE asset_id = ?)",
           "SELECT * FROM Creation WHERE sparvo = ? AND type != ? ORDER BY progress_date DESC LIMIT 1",
           "SELECT COUNT(id) FROM Creation WHERE type = ? AND sparvo = ?",
           "SELECT count(*) as N FROM Creation WHERE sparvo = ? AND type = ?",
           "SELECT COUNT(id) N FROM Creation WHERE category = ? AND type = ?",
           "SELECT * FROM Creation WHERE id = ?",
       })
    EXPECT_EQ(FullScans(save, sql), std::vector<std::string>{}) << sql;
}

}  // namespace
