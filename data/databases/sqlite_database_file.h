#pragma once
// SqliteDatabaseFile: one database file of the persistent data folder, its working copy
// "<persistent>/<working name>.db", made from a packaged file (copied whole) or from a schema
// script, then opened.
//
// A copy is written whole beside the working copy ("<name>.db.staged"), checked by the verifier
// when one is set, and only then renamed over the working copy, after the rollback journal and WAL
// files of the old copy were removed: a kill or a failed check leaves the old copy, and a journal
// of the old copy is never played onto the new one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/databases/statement_cache.h"
#include "engine/io/sqlite_database.h"

namespace Velmo::Sparvo {

class SqliteDatabaseFile {
 public:
  explicit SqliteDatabaseFile(std::string workingName) : workingName_(std::move(workingName)) {}
  ~SqliteDatabaseFile() { Close(); }
  SqliteDatabaseFile(const SqliteDatabaseFile&) = delete;
  SqliteDatabaseFile& operator=(const SqliteDatabaseFile&) = delete;

  const std::string& WorkingName() const { return workingName_; }
  void SetWorkingName(std::string name) { workingName_ = std::move(name); }
  std::string WorkingPath() const;

  // The packaged file copied into the working copy (when none exists, or always with overwrite).
  void SetDatabaseFile(std::vector<uint8_t> bytes) { databaseFile_ = std::move(bytes); }
  void ClearDatabaseFile() { databaseFile_.reset(); }
  void SetOverwrite(bool overwrite) { overwrite_ = overwrite; }
  // Opens the staged copy and throws when it is not fit to replace the working copy.
  void SetVerifier(std::function<void(Engine::Sql::Database&)> verifier) { verifier_ = std::move(verifier); }
  // Without a packaged file: run once in one transaction on a working copy that lacks `table`.
  void SetSchemaScript(std::string table, std::string script);
  // Opened with a write-ahead log whose commits are not flushed to the disk one by one: a
  // commit is in the log before it returns, so a killed process loses nothing (a power cut may
  // lose the last commits, never the file), and a write waits on no flush.
  void SetWriteAheadLog(bool on) { writeAheadLog_ = on; }

  // When the working copy does not open, fails SQLite's quick check or the given check, it is
  // closed and kept aside as "<name>.db.damaged[-N]" (with its journal), so that the next Init
  // starts from the packaged file or the schema script. Returns why it was damaged and where it
  // went, for the log; no value for a sound or missing working copy.
  std::optional<std::string> SetAsideIfDamaged(const std::function<void(Engine::Sql::Database&)>& check);

  // Throws std::runtime_error unless SQLite's quick check finds the database sound.
  static void QuickCheck(Engine::Sql::Database& db);

  // Closes, copies or creates as above, and opens. A working copy that is missing without a file
  // to copy or a script to run stays closed. Throws Engine::IOError or Sql::SqliteError.
  void Init();
  bool IsOpen() const { return db_ && db_->IsOpen(); }
  void Close();

  // Throws std::logic_error naming the database when it is not open.
  Engine::Sql::Database& Db();
  // A pooled prepared statement of that text.
  StatementCache::Lease Cached(std::string_view sql) { return cache_.Get(Db(), sql); }

 private:
  std::string workingName_;
  std::optional<std::vector<uint8_t>> databaseFile_;
  bool overwrite_ = false;
  bool writeAheadLog_ = false;
  std::function<void(Engine::Sql::Database&)> verifier_;
  std::string schemaTable_;
  std::string schemaScript_;
  std::optional<Engine::Sql::Database> db_;
  StatementCache cache_;
};

}  // namespace Velmo::Sparvo
