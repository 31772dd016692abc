#pragma once
// The save database's layout at version 2, the query indexes kept beside it, and the
// PRAGMA user_version migrations from the older layouts.
//
//   0: unlocked_asset without a primary key (an asset may stand twice), month-first dates
//      ("MM/dd/yyyy HH:mm[:ss]") in Creation.
//   1: unlocked_asset with asset_id as primary key and the index unlocked_asset_index.
//   2: every Creation date "yyyy-MM-ddTHH:mm:ss".
#include <string>

#include "engine/core/date_time.h"
#include "engine/io/sqlite_database.h"

namespace Velmo::Sparvo {

class DBExtensions {
 public:
  static int Version(Engine::Sql::Database& db);
  static void SetVersion(Engine::Sql::Database& db, int version);
  // "yyyy-MM-ddTHH:mm:ss" of the time.
  static std::string GetFormattedTime(const Engine::DateTime& time);
};

class SaveSchema {
 public:
  // Both tables at version 2, with the version set (run in one transaction).
  static std::string CreateScript();
  // Throws std::runtime_error unless the database holds both tables with their columns, or
  // neither (a new file that the create script fills).
  static void Verify(Engine::Sql::Database& db);
  // The indexes of the per-cell queries (artwork status, counts by artwork); created when missing.
  static void EnsureQueryIndexes(Engine::Sql::Database& db);
  // One step each, in one transaction with its version change; throws (and rolls back) on failure.
  static void MigrateFrom0To1(Engine::Sql::Database& db);
  static void MigrateFrom1To2(Engine::Sql::Database& db);
};

}  // namespace Velmo::Sparvo
