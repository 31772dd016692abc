/*
 * Installs, creates and opens one working database. Init starts by closing whatever is open, then
 * uses the packaged bytes, verifier and schema script set beforehand. SetAsideIfDamaged belongs
 * before Init: when it moves a damaged file away it leaves the object closed, and Init then finds
 * no file and builds a new one. Db and the pooled queries work only between Init and Close.
 */
#include "data/databases/sqlite_database_file.h"

#include <stdexcept>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/stored_file.h"

namespace Velmo::Sparvo {

std::string SqliteDatabaseFile::WorkingPath() const {
  return Engine::Paths::Join(Engine::Paths::Persistent(), workingName_ + ".db");
}

void SqliteDatabaseFile::SetSchemaScript(std::string table, std::string script) {
  schemaTable_ = std::move(table);
  schemaScript_ = std::move(script);
}

void SqliteDatabaseFile::Close() {
  // The pooled statements belong to the connection, so they go before it.
  cache_.Clear();
  db_.reset();
}

std::optional<std::string> SqliteDatabaseFile::SetAsideIfDamaged(const std::function<void(Engine::Sql::Database&)>& check) {
  const std::string path = WorkingPath();
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link whose target is gone still counts as
  // present and is examined.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  std::string reason;
  try {
    if (!Engine::Files::Exists(path)) throw std::runtime_error("it is not a file");
    auto db = Engine::Sql::Database::Open(path, Engine::Sql::Database::Mode::ReadWrite);
    QuickCheck(db);
    if (check) check(db);
    return std::nullopt;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  Close();
  std::string aside = Engine::StoredFile::KeepAside(path);
  for (const char* suffix : {"-journal", "-wal"})
    if (Engine::Files::Exists(path + suffix)) Engine::StoredFile::KeepAside(path + suffix);
  // The shared-memory file is an index that SQLite rebuilds from the WAL, so it is not worth
  // keeping.
  Engine::Files::Delete(path + "-shm");
  return reason + ")" + aside;
}

void SqliteDatabaseFile::QuickCheck(Engine::Sql::Database& db) {
  // SQLite answers with one row "ok" or with the problems it found. An absent answer also differs
  // from "ok" and throws.
  const auto verdict = db.Scalar<std::string>("PRAGMA quick_check");
  if (verdict != "ok") throw std::runtime_error("quick_check: " + verdict.value_or("no answer"));
}

void SqliteDatabaseFile::Init() {
  Close();
  const std::string path = WorkingPath();
  const bool exists = Engine::Files::Exists(path);
  if (databaseFile_ && (!exists || overwrite_)) {
    const std::string staged = path + ".staged";
    Engine::Files::WriteAtomic(staged, *databaseFile_);
    if (verifier_) {
      try {
        auto copy = Engine::Sql::Database::Open(staged, Engine::Sql::Database::Mode::ReadOnly);
        verifier_(copy);
      } catch (...) {
        Engine::Files::Delete(staged);
        throw;
      }
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) Engine::Files::Delete(path + suffix);
    Engine::Files::Move(staged, path, true);
  } else if (!exists && schemaScript_.empty()) {
    return;
  }
  db_ = Engine::Sql::Database::Open(path, Engine::Sql::Database::Mode::ReadWriteCreate);
  if (writeAheadLog_) db_->ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  // The table marks the script as done; the single transaction keeps a half-run script from
  // leaving that mark.
  if (!schemaScript_.empty() && !db_->TableExists(schemaTable_)) {
    auto transaction = db_->BeginTransaction();
    db_->ExecuteScript(schemaScript_);
    transaction.Commit();
  }
}

Engine::Sql::Database& SqliteDatabaseFile::Db() {
  if (!IsOpen()) throw std::logic_error("The database " + workingName_ + " is not open");
  return *db_;
}

}  // namespace Velmo::Sparvo
