#pragma once
// A small RAII layer over the SQLite C API: positional parameters, rows read by column name,
// scalar reads, transactions that roll back unless committed, PRAGMA user_version.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Sql {

class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

using Blob = std::vector<uint8_t>;

// One result row of a statement being stepped; valid until the next step.
class Row {
 public:
  bool IsNull(std::string_view column) const;
  bool IsNull(int index) const;
  // Reads a column by name; a missing column throws, a NULL gives the type's empty value.
  template <class T>
  T Get(std::string_view column) const {
    return Get<T>(IndexOf(column));
  }
  template <class T>
  T Get(int index) const;
  // Reads a column when the statement has it, else the fallback.
  template <class T>
  T GetOr(std::string_view column, T fallback) const {
    const int index = FindIndex(column);
    return index < 0 || IsNull(index) ? fallback : Get<T>(index);
  }
  bool Has(std::string_view column) const { return FindIndex(column) >= 0; }
  int ColumnCount() const;
  std::string ColumnName(int index) const;

 private:
  friend class Statement;
  Row(sqlite3_stmt* stmt, const std::unordered_map<std::string, int>* names) : stmt_(stmt), names_(names) {}
  int FindIndex(std::string_view column) const;
  int IndexOf(std::string_view column) const;
  sqlite3_stmt* stmt_;
  const std::unordered_map<std::string, int>* names_;
};

template <>
int64_t Row::Get<int64_t>(int index) const;
template <>
int Row::Get<int>(int index) const;
template <>
bool Row::Get<bool>(int index) const;
template <>
double Row::Get<double>(int index) const;
template <>
float Row::Get<float>(int index) const;
template <>
std::string Row::Get<std::string>(int index) const;
template <>
Blob Row::Get<Blob>(int index) const;
template <>
std::optional<std::string> Row::Get<std::optional<std::string>>(int index) const;
template <>
std::optional<int64_t> Row::Get<std::optional<int64_t>>(int index) const;

// A prepared statement; reusable: Reset clears the bindings' results, Bind sets parameters.
class Statement {
 public:
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  ~Statement();

  // Binds parameters 1..N in order (int, int64, double, bool, text, blob, nullptr, optional).
  template <class... Args>
  Statement& BindAll(Args&&... args) {
    Reset();
    int index = 1;
    (BindOne(index++, std::forward<Args>(args)), ...);
    return *this;
  }
  void BindOne(int index, std::nullptr_t);
  void BindOne(int index, int64_t value);
  void BindOne(int index, int value) { BindOne(index, static_cast<int64_t>(value)); }
  void BindOne(int index, long long value) { BindOne(index, static_cast<int64_t>(value)); }
  void BindOne(int index, bool value) { BindOne(index, static_cast<int64_t>(value ? 1 : 0)); }
  void BindOne(int index, double value);
  void BindOne(int index, float value) { BindOne(index, static_cast<double>(value)); }
  void BindOne(int index, std::string_view value);
  void BindOne(int index, const std::string& value) { BindOne(index, std::string_view(value)); }
  void BindOne(int index, const char* value) { BindOne(index, std::string_view(value)); }
  void BindOne(int index, const Blob& value);
  template <class T>
  void BindOne(int index, const std::optional<T>& value) {
    if (value)
      BindOne(index, *value);
    else
      BindOne(index, nullptr);
  }

  // Steps once: true while a row is available (read it with CurrentRow()).
  bool Step();
  Row CurrentRow() const { return Row(stmt_, &names_); }
  void Reset();
  // Runs to completion, ignoring rows.
  void Run();

  template <class F>
  void ForEach(F&& f) {
    while (Step()) f(CurrentRow());
  }
  template <class T, class F>
  std::vector<T> Map(F&& f) {
    std::vector<T> out;
    while (Step()) out.push_back(f(CurrentRow()));
    return out;
  }

 private:
  friend class Database;
  Statement(sqlite3* db, sqlite3_stmt* stmt);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  std::unordered_map<std::string, int> names_;
  bool done_ = false;
};

class Transaction;

class Database {
 public:
  enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

  // Throws SqliteError when the file cannot be opened.
  static Database Open(const std::string& path, Mode mode = Mode::ReadWriteCreate);
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  bool IsOpen() const { return db_ != nullptr; }
  void Close();
  const std::string& Path() const { return path_; }

  Statement Prepare(std::string_view sql);
  // Runs one statement with positional parameters; returns the number of rows changed.
  template <class... Args>
  int Execute(std::string_view sql, Args&&... args) {
    Statement s = Prepare(sql);
    s.BindAll(std::forward<Args>(args)...);
    s.Run();
    return Changes();
  }
  // Runs a script of several statements without parameters.
  void ExecuteScript(std::string_view sql);

  // The first column of the first row, or nullopt when there is no row or it is NULL.
  template <class T, class... Args>
  std::optional<T> Scalar(std::string_view sql, Args&&... args) {
    Statement s = Prepare(sql);
    s.BindAll(std::forward<Args>(args)...);
    if (!s.Step() || s.CurrentRow().IsNull(0)) return std::nullopt;
    return s.CurrentRow().Get<T>(0);
  }
  // Every row, each turned into a T by the reader.
  template <class T, class F, class... Args>
  std::vector<T> Query(std::string_view sql, F&& reader, Args&&... args) {
    Statement s = Prepare(sql);
    s.BindAll(std::forward<Args>(args)...);
    return s.Map<T>(std::forward<F>(reader));
  }

  int Changes() const;
  int64_t LastInsertRowId() const;
  int UserVersion();
  void SetUserVersion(int version);
  bool TableExists(std::string_view table);
  std::vector<std::string> ColumnsOf(std::string_view table);

  Transaction BeginTransaction();

  sqlite3* Handle() const { return db_; }

 private:
  Database(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  sqlite3* db_ = nullptr;
  std::string path_;
};

// Rolls back when it goes out of scope without Commit, on every path (exceptions included).
class Transaction {
 public:
  explicit Transaction(Database& db);
  Transaction(Transaction&& other) noexcept : db_(other.db_), open_(other.open_) { other.open_ = false; }
  Transaction(const Transaction&) = delete;
  ~Transaction();
  void Commit();
  void Rollback();
  bool IsOpen() const { return open_; }

 private:
  Database* db_;
  bool open_ = false;
};

}  // namespace Engine::Sql
