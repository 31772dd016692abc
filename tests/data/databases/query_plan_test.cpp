// The queries that list screens run once per cell use indexes on the built content database and
// on the save database: no plan step reads a whole table.
#include <gtest/gtest.h>

#include "data/databases/sparvo_db.h"
#include "data/rows/drawings_override.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "foundation/prefs/player_props.h"
#include "tests/data/data_test_support.h"

namespace {

using Velmo::Sparvo::SparvoDB;

// Builds each test on the packaged bundle and resource files of the real game instead of the small
// SQL content other tests ship, so the plans are taken from the indexes that content really has.
// RunSetup comes last because it installs whatever lies in the packaged folder at that moment.
class QueryPlanTest : public DataTesting::DataTest {
 protected:
  QueryPlanTest() {
    // Copied without an overwrite option, so this throws if the packaged folder already holds a
    // database bundle; the resource files below replace any that are there.
    std::filesystem::copy_file(std::filesystem::path(previousPackaged) / "Bundles" / "database.velmobundle",
                               packaged.Path() / "Bundles" / "database.velmobundle");
    for (const char* resource : {"FullDB_md5.txt", "NumberColoringDrawingsOverride.json", "DefaultDrawingsOverride.json",
                                 "ChinaBannerConfig.json"})
      std::filesystem::copy_file(std::filesystem::path(previousPackaged) / "Resources" / resource,
                                 packaged.Path() / "Resources" / resource, std::filesystem::copy_options::overwrite_existing);
    RunSetup();
  }
  // The plan's steps that read a table from end to end.
  static std::vector<std::string> FullScans(Engine::Sql::Database& db, const std::string& sql) {
    std::vector<std::string> scans;
    auto plan = db.Prepare("EXPLAIN QUERY PLAN " + sql);
    while (plan.Step()) {
      const std::string detail = plan.CurrentRow().Get<std::string>("detail");
      // "SCAN CONSTANT ROW" is SQLite's step for a SELECT without a FROM, such as the outer part
      // of the SELECT EXISTS query below; it touches no table.
      if (detail.starts_with("SCAN") && detail.find("USING") == std::string::npos && detail != "SCAN CONSTANT ROW")
        scans.push_back(detail);
    }
    return scans;
  }
};

TEST_F(QueryPlanTest, PerCellQueriesAreIndexed) {
  auto& content = SparvoDB::Instance()->sparvoDB().Db();
  auto& save = SparvoDB::Instance()->saveDB().Db();
  // Shows that the full catalogue was installed before its plans are judged; a missing result
  // counts as 0 and fails too.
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

TEST_F(QueryPlanTest, TheShippedContentInstallsWithItsOverridesAndChecksum) {
  // The recorded checksum has to equal the whole text of the shipped file.
  EXPECT_EQ(Velmo::Sparvo::PlayerProps::Database_md5(),
            Engine::Files::ReadAllText(packaged.Path() / "Resources" / "FullDB_md5.txt"));
  const auto overrides = Velmo::Sparvo::DrawingsOverride::FromJson(
      Engine::Files::ReadAllText(packaged.Path() / "Resources" / "NumberColoringDrawingsOverride.json"));
  // Asserted, not expected, because front() on an empty vector is undefined.
  ASSERT_FALSE(overrides.entries.empty());
  const auto& entry = overrides.entries.front();
  ASSERT_FALSE(entry.drawings.empty());
  const auto drawing = SparvoDB::GetDrawing(entry.drawings.front().id);
  ASSERT_NE(drawing, nullptr);
  // An override's release date is its day offset counted from 11:59, one minute before the noon at
  // which the test clock stands. An offset of 0 gives "2025-03-10 11:59", which is already
  // released.
  EXPECT_EQ(drawing->releaseDate,
            Engine::DateTime(2025, 3, 10, 11, 59, 0).AddDays(entry.dayOffset).ToString("yyyy-MM-dd HH:mm"));
  // The shipped catalogue has a daily artwork for every day of the calendar.
  EXPECT_EQ(SparvoDB::GetDailySparvoDrawing(Engine::DateTime(2024, 11, 1))->releaseDate, "2024-11-01 00:00");
  EXPECT_NE(SparvoDB::GetDrawing("tutonoheart_001"), nullptr);
}

}  // namespace
