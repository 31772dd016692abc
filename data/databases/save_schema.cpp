#include "data/databases/save_schema.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Velmo::Sparvo {
namespace {

// The month-first form "MM/dd/yyyy HH:mm" with or without seconds.
constexpr const char* kMonthFirst = "'[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]*'";

// Cuts the date at fixed positions, counted from 1: month 1, day 4, year 7, hour 12, minute 15,
// seconds 18. "03/09/2021 14:05" has 16 characters and becomes "2021-03-09T14:05:00"; with ":27"
// at its end it has 19 and keeps its seconds. The GLOB passes over NULL and dates already
// rewritten. The column name goes into the SQL unquoted, so pass only fixed names.
std::string RewriteDate(const std::string& column) {
  const std::string& c = column;
  return "UPDATE Creation SET " + c + " = substr(" + c + ", 7, 4) || '-' || substr(" + c + ", 1, 2) || '-' || substr(" +
         c + ", 4, 2) || 'T' || substr(" + c + ", 12, 2) || ':' || substr(" + c + ", 15, 2) || ':' || CASE WHEN length(" +
         c + ") >= 18 THEN substr(" + c + ", 18, 2) ELSE '00' END WHERE " + c + " GLOB " + kMonthFirst;
}

}  // namespace

int DBExtensions::Version(Engine::Sql::Database& db) { return db.Scalar<int>("PRAGMA user_version").value_or(0); }

void DBExtensions::SetVersion(Engine::Sql::Database& db, int version) {
  db.ExecuteScript("PRAGMA user_version = " + std::to_string(version));
}

std::string DBExtensions::GetFormattedTime(const Engine::DateTime& time) { return time.ToString("yyyy-MM-dd'T'HH:mm:ss"); }

std::string SaveSchema::CreateScript() {
  return R"sql(
    CREATE TABLE Creation (id TEXT PRIMARY KEY NOT NULL, sparvo TEXT, category TEXT, type INTEGER, progress TEXT,
                           creation_date TEXT, progress_date TEXT);
    CREATE INDEX Creation_category ON Creation (category);
    CREATE INDEX Creation_type ON Creation (type);
    CREATE TABLE unlocked_asset (asset_id TEXT NOT NULL PRIMARY KEY, asset_type INTEGER NOT NULL, date TEXT NOT NULL);
    CREATE INDEX unlocked_asset_index ON unlocked_asset(asset_type);
    PRAGMA user_version = 2;
  )sql";
}

void SaveSchema::Verify(Engine::Sql::Database& db) {
  const std::pair<const char*, std::vector<std::string>> tables[] = {
      {"Creation", {"id", "sparvo", "category", "type", "progress", "creation_date", "progress_date"}},
      {"unlocked_asset", {"asset_id", "asset_type", "date"}},
  };
  // With neither table the file counts as new; with just one of them the loop below throws.
  if (!db.TableExists("Creation") && !db.TableExists("unlocked_asset")) return;
  for (const auto& [table, columns] : tables) {
    if (!db.TableExists(table)) throw std::runtime_error(std::string("missing table ") + table);
    const std::vector<std::string> present = db.ColumnsOf(table);
    for (const std::string& column : columns)
      if (std::find(present.begin(), present.end(), column) == present.end())
        throw std::runtime_error(std::string("missing column ") + table + "." + column);
  }
}

void SaveSchema::EnsureQueryIndexes(Engine::Sql::Database& db) {
  // With sparvo and type fixed by a query, this column order yields the rows already sorted by
  // progress_date.
  db.ExecuteScript("CREATE INDEX IF NOT EXISTS Creation_sparvo_type ON Creation (sparvo, type, progress_date)");
}

void SaveSchema::MigrateFrom0To1(Engine::Sql::Database& db) {
  auto transaction = db.BeginTransaction();
  // SQLite cannot add a primary key to an existing table, so the rows move to a new one. OR IGNORE
  // with the rowid order keeps the first row of a repeated asset_id. Dropping the old table drops
  // its indexes too, which frees the index name for the last statement.
  db.ExecuteScript(R"sql(
    CREATE TABLE unlocked_asset_v1 (asset_id TEXT NOT NULL PRIMARY KEY, asset_type INTEGER NOT NULL, date TEXT NOT NULL);
    INSERT OR IGNORE INTO unlocked_asset_v1 (asset_id, asset_type, date)
      SELECT asset_id, asset_type, date FROM unlocked_asset ORDER BY rowid;
    DROP TABLE unlocked_asset;
    ALTER TABLE unlocked_asset_v1 RENAME TO unlocked_asset;
    CREATE INDEX unlocked_asset_index ON unlocked_asset(asset_type);
  )sql");
  DBExtensions::SetVersion(db, 1);
  transaction.Commit();
}

void SaveSchema::MigrateFrom1To2(Engine::Sql::Database& db) {
  auto transaction = db.BeginTransaction();
  db.Execute(RewriteDate("progress_date"));
  db.Execute(RewriteDate("creation_date"));
  DBExtensions::SetVersion(db, 2);
  transaction.Commit();
}

}  // namespace Velmo::Sparvo
