/*
 * Wraps SQLite connections, prepared statements, rows and transactions in C++ types, with
 * SqliteError carrying the failure code. A Database prepares SQL into a Statement; binding and
 * stepping it exposes Rows, which borrow the statement's handle and column map and so must not
 * outlive it. Scalar reads and schema queries are built on that same path. A Transaction sends its
 * BEGIN, COMMIT and ROLLBACK through a pointer to its Database, which therefore must not be moved
 * or destroyed before the transaction ends.
 */
#include "engine/io/sqlite_database.h"

#include <sqlite3.h>

namespace Engine::Sql {
namespace {

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view what) {
  std::string message(what);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  throw SqliteError(code, message);
}

void Check(sqlite3* db, int code, std::string_view what) {
  if (code != SQLITE_OK) Fail(db, code, what);
}

}  // namespace

// ---- Row

int Row::ColumnCount() const { return sqlite3_column_count(stmt_); }
std::string Row::ColumnName(int index) const { return sqlite3_column_name(stmt_, index); }

int Row::FindIndex(std::string_view column) const {
  auto it = names_->find(std::string(column));
  return it == names_->end() ? -1 : it->second;
}

int Row::IndexOf(std::string_view column) const {
  const int index = FindIndex(column);
  if (index < 0) throw SqliteError(SQLITE_RANGE, "No column named '" + std::string(column) + "'");
  return index;
}

bool Row::IsNull(std::string_view column) const { return IsNull(IndexOf(column)); }
bool Row::IsNull(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

template <>
int64_t Row::Get<int64_t>(int index) const {
  return sqlite3_column_int64(stmt_, index);
}
template <>
int Row::Get<int>(int index) const {
  return sqlite3_column_int(stmt_, index);
}
template <>
bool Row::Get<bool>(int index) const {
  // Reads 64 bits so that 4294967296, whose low 32 bits are zero, is still true.
  return sqlite3_column_int64(stmt_, index) != 0;
}
template <>
double Row::Get<double>(int index) const {
  return sqlite3_column_double(stmt_, index);
}
template <>
float Row::Get<float>(int index) const {
  return static_cast<float>(sqlite3_column_double(stmt_, index));
}
template <>
std::string Row::Get<std::string>(int index) const {
  // Fetched before the length, because this call may convert the value to text and
  // sqlite3_column_bytes then counts the converted bytes.
  const auto* text = sqlite3_column_text(stmt_, index);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
}
template <>
Blob Row::Get<Blob>(int index) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, index));
  const int size = sqlite3_column_bytes(stmt_, index);
  return data ? Blob(data, data + size) : Blob{};
}
template <>
std::optional<std::string> Row::Get<std::optional<std::string>>(int index) const {
  if (IsNull(index)) return std::nullopt;
  return Get<std::string>(index);
}
template <>
std::optional<int64_t> Row::Get<std::optional<int64_t>>(int index) const {
  if (IsNull(index)) return std::nullopt;
  return Get<int64_t>(index);
}

// ---- Statement

Statement::Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {
  const int n = sqlite3_column_count(stmt);
  // emplace keeps the first entry: of two columns named id, the name finds the left one, and the
  // right one needs its index.
  for (int i = 0; i < n; ++i) names_.emplace(sqlite3_column_name(stmt, i), i);
}

Statement::Statement(Statement&& o) noexcept
    : db_(o.db_), stmt_(o.stmt_), names_(std::move(o.names_)), done_(o.done_) {
  o.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    if (stmt_) sqlite3_finalize(stmt_);
    db_ = o.db_;
    stmt_ = o.stmt_;
    names_ = std::move(o.names_);
    done_ = o.done_;
    o.stmt_ = nullptr;
  }
  return *this;
}

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

void Statement::BindOne(int index, std::nullptr_t) { Check(db_, sqlite3_bind_null(stmt_, index), "bind"); }
void Statement::BindOne(int index, int64_t value) { Check(db_, sqlite3_bind_int64(stmt_, index, value), "bind"); }
void Statement::BindOne(int index, double value) { Check(db_, sqlite3_bind_double(stmt_, index, value), "bind"); }
void Statement::BindOne(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before the
  // step.
  Check(db_, sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
}
void Statement::BindOne(int index, const Blob& value) {
  Check(db_, sqlite3_bind_blob64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT), "bind");
}

bool Statement::Step() {
  // Stepping a finished statement would start it over, so an INSERT could run twice; Reset lifts
  // this.
  if (done_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  done_ = true;
  if (rc != SQLITE_DONE) Fail(db_, rc, sqlite3_sql(stmt_));
  return false;
}

void Statement::Reset() {
  // Comes before any new binding, which SQLite refuses on a statement in mid-run. The return code
  // only repeats a failure that Step has already thrown.
  sqlite3_reset(stmt_);
  // Parameters left unbound next time are NULL instead of keeping the previous run's values.
  sqlite3_clear_bindings(stmt_);
  done_ = false;
}

void Statement::Run() {
  while (Step()) {
  }
}

// ---- Database

Database Database::Open(const std::string& path, Mode mode) {
  int flags = SQLITE_OPEN_FULLMUTEX;
  switch (mode) {
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still return a handle; its message is copied before the close that frees
    // it.
    std::string message = "Cannot open database '" + path + "': " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    throw SqliteError(rc, message);
  }
  sqlite3_busy_timeout(db, 2000);
  // Later SQLite errors can carry extended codes, such as SQLITE_CONSTRAINT_UNIQUE rather than
  // plain SQLITE_CONSTRAINT.
  sqlite3_extended_result_codes(db, 1);
  return Database(db, path);
}

Database::Database(Database&& o) noexcept : db_(o.db_), path_(std::move(o.path_)) { o.db_ = nullptr; }

Database& Database::operator=(Database&& o) noexcept {
  if (this != &o) {
    Close();
    db_ = o.db_;
    path_ = std::move(o.path_);
    o.db_ = nullptr;
  }
  return *this;
}

Database::~Database() { Close(); }

void Database::Close() {
  // With statements still alive, the connection stays usable to them and is freed when the last
  // one is finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Statement Database::Prepare(std::string_view sql) {
  if (!db_) throw SqliteError(SQLITE_MISUSE, "The database is closed");
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) Fail(db_, rc, sql);
  if (!stmt) throw SqliteError(SQLITE_MISUSE, "Empty statement");
  return Statement(db_, stmt);
}

void Database::ExecuteScript(std::string_view sql) {
  char* error = nullptr;
  // The copy supplies the terminating zero that a string_view does not guarantee.
  const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw SqliteError(rc, message);
  }
}

int Database::Changes() const { return sqlite3_changes(db_); }
int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int Database::UserVersion() { return Scalar<int>("PRAGMA user_version").value_or(0); }

void Database::SetUserVersion(int version) { ExecuteScript("PRAGMA user_version = " + std::to_string(version)); }

bool Database::TableExists(std::string_view table) {
  return Scalar<int>("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", table).has_value();
}

std::vector<std::string> Database::ColumnsOf(std::string_view table) {
  // The table-valued form accepts a bound name; an unknown table gives an empty list.
  Statement s = Prepare("SELECT name FROM pragma_table_info(?)");
  s.BindAll(table);
  return s.Map<std::string>([](const Row& r) { return r.Get<std::string>(0); });
}

Transaction Database::BeginTransaction() { return Transaction(*this); }

// ---- Transaction

Transaction::Transaction(Database& db) : db_(&db) {
  // Takes the write lock now, so a competing writer is met here and not at the first write.
  db_->ExecuteScript("BEGIN IMMEDIATE");
  open_ = true;
}

Transaction::~Transaction() {
  if (open_) {
    try {
      Rollback();
    } catch (...) {
    }
  }
}

void Transaction::Commit() {
  if (!open_) throw SqliteError(SQLITE_MISUSE, "The transaction is not open");
  // If this throws, open_ stays true, and the destructor still tries to roll back.
  db_->ExecuteScript("COMMIT");
  open_ = false;
}

void Transaction::Rollback() {
  if (!open_) return;
  // Cleared first, so a failed ROLLBACK is not tried again by the destructor.
  open_ = false;
  db_->ExecuteScript("ROLLBACK");
}

}  // namespace Engine::Sql
