#include "data/databases/sqlite_database_file.h"

#include <stdexcept>

#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace Velmo::Sparvo {

std::string SqliteDatabaseFile::WorkingPath() const {
  return Engine::Paths::Join(Engine::Paths::Persistent(), workingName_ + ".db");
}

void SqliteDatabaseFile::SetSchemaScript(std::string table, std::string script) {
  schemaTable_ = std::move(table);
  schemaScript_ = std::move(script);
}

void SqliteDatabaseFile::Close() {
  cache_.Clear();
  db_.reset();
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
