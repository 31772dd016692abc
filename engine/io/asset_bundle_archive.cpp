/*
 * Reads and writes asset bundles as SQLite archives. Open keeps a read-only connection and a
 * sorted list of the regular entries' names; Contains searches that list, and Read consults it
 * before fetching a row and, where needed, inflating it. Write shares no state with an opened
 * archive: it checks the names, fills a temporary database in one transaction and renames it over
 * the target.
 */
#include "engine/io/asset_bundle_archive.h"

#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <set>
#include <system_error>

namespace Engine {
namespace {

// Entries above this size are taken for damage rather than allocated (the largest asset, a
// font, is about 20 MB).
constexpr int64_t kMaxEntryBytes = int64_t{1} << 28;
// No zlib stream inflates to more than 1032 times its length, so a stated size beyond that is
// damage too.
constexpr int64_t kMaxInflationRatio = 1032;
// The file-type bits of a Unix mode: 0100644 & 0170000 gives 0100000, a regular file, while a
// folder's 0040755 gives 0040000.
constexpr uint32_t kTypeMask = 0170000;
constexpr uint32_t kRegular = 0100000;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw AssetBundleArchiveError("Asset bundle '" + file.string() + "': " + what);
}

struct Statement {
  Statement(sqlite3* db, const char* sql, const std::filesystem::path& file) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(file, sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt); }
  sqlite3_stmt* stmt = nullptr;
};

}  // namespace

std::unique_ptr<AssetBundleArchive> AssetBundleArchive::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) Fail(file, "no such file");
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
  // The archive takes the handle before rc is checked, because SQLite can hand back a handle even
  // when opening fails and it still has to be closed; the throw below then closes it through the
  // destructor.
  std::unique_ptr<AssetBundleArchive> archive(new AssetBundleArchive(file, db));
  if (rc != SQLITE_OK) Fail(file, db ? sqlite3_errmsg(db) : "cannot open");
  {
    // Contains does a binary search, so names_ must be in byte order; SQLite's default text
    // collation gives the same order as comparing std::string values.
    Statement list(db, "SELECT name, mode FROM sqlar ORDER BY name", file);
    int step;
    while ((step = sqlite3_step(list.stmt)) == SQLITE_ROW) {
      const auto mode = static_cast<uint32_t>(sqlite3_column_int64(list.stmt, 1));
      // A mode of 0, which is also what a NULL column reads as, counts as a regular file.
      if ((mode & kTypeMask) != kRegular && mode != 0) continue;
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list.stmt, 0));
      if (name) archive->names_.emplace_back(name);
    }
    if (step != SQLITE_DONE) Fail(file, sqlite3_errmsg(db));
  }
  return archive;
}

AssetBundleArchive::~AssetBundleArchive() { sqlite3_close_v2(db_); }

bool AssetBundleArchive::Contains(std::string_view name) const {
  return std::binary_search(names_.begin(), names_.end(), name);
}

std::vector<uint8_t> AssetBundleArchive::Read(std::string_view name) const {
  if (!Contains(name)) Fail(file_, "no entry '" + std::string(name) + "'");
  Statement read(db_, "SELECT sz, data FROM sqlar WHERE name = ?1", file_);
  sqlite3_bind_text(read.stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  if (sqlite3_step(read.stmt) != SQLITE_ROW) Fail(file_, "cannot read '" + std::string(name) + "': " + sqlite3_errmsg(db_));
  const int64_t size = sqlite3_column_int64(read.stmt, 0);
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(read.stmt, 1));
  const auto stored = static_cast<size_t>(sqlite3_column_bytes(read.stmt, 1));
  // Data is stored compressed only when that is shorter, so stored may not exceed sz. The 64 spare
  // bytes loosen the ratio for tiny streams: 10 stored bytes may claim at most 10 * 1032 + 64 =
  // 10384.
  if (size < 0 || size > kMaxEntryBytes || static_cast<int64_t>(stored) > size ||
      size > static_cast<int64_t>(stored) * kMaxInflationRatio + 64)
    Fail(file_, "entry '" + std::string(name) + "' has a bad size");
  // Equal sizes are the sole mark of uncompressed data: sz 100 with 100 stored bytes is copied, sz
  // 100 with 40 is inflated. The copy is made while the statement lives, as SQLite owns the blob.
  if (static_cast<int64_t>(stored) == size) return std::vector<uint8_t>(data, data + stored);
  std::vector<uint8_t> out(static_cast<size_t>(size));
  uLongf length = static_cast<uLongf>(size);
  // uncompress replaces the capacity in length with the number of bytes written, so a stream that
  // ends short of sz is caught too.
  if (uncompress(out.data(), &length, data, static_cast<uLong>(stored)) != Z_OK || length != static_cast<uLongf>(size))
    Fail(file_, "entry '" + std::string(name) + "' is damaged");
  return out;
}

void AssetBundleArchive::Write(const std::filesystem::path& file, std::span<const Entry> entries) {
  std::set<std::string_view> seen;
  for (const Entry& e : entries) {
    if (e.name.empty()) Fail(file, "an entry has no name");
    if (!seen.insert(e.name).second) Fail(file, "duplicate entry '" + e.name + "'");
  }
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + std::to_string(::getpid());
  std::error_code ec;
  // A leftover of the same name would already hold the table and make CREATE TABLE fail.
  std::filesystem::remove(temporary, ec);
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const std::string error = db ? sqlite3_errmsg(db) : "cannot create";
    sqlite3_close_v2(db);
    Fail(file, error);
  }
  // The message arrives as a std::string, copied before the handle closes, because the memory
  // behind sqlite3_errmsg belongs to the handle.
  auto fail = [&](const std::string& what) {
    sqlite3_close_v2(db);
    std::filesystem::remove(temporary, ec);
    Fail(file, what);
  };
  const char* schema =
      "PRAGMA journal_mode=OFF; BEGIN;"
      "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB);";
  if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
  {
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO sqlar VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr) != SQLITE_OK)
      fail(sqlite3_errmsg(db));
    std::vector<uint8_t> packed;
    for (const Entry& e : entries) {
      uLongf length = compressBound(static_cast<uLong>(e.data.size()));
      packed.resize(length);
      const bool smaller = compress2(packed.data(), &length, e.data.data(), static_cast<uLong>(e.data.size()), 9) == Z_OK &&
                           length < e.data.size();
      const uint8_t* data = smaller ? packed.data() : e.data.data();
      const size_t size = smaller ? length : e.data.size();
      sqlite3_reset(insert);
      sqlite3_bind_text(insert, 1, e.name.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int64(insert, 2, e.mode);
      sqlite3_bind_int64(insert, 3, e.mtime);
      sqlite3_bind_int64(insert, 4, static_cast<sqlite3_int64>(e.data.size()));
      // Binding a null pointer would store NULL; the non-null empty text makes an empty entry a
      // blob of length 0.
      sqlite3_bind_blob64(insert, 5, size ? data : reinterpret_cast<const uint8_t*>(""), size, SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) {
        const std::string error = sqlite3_errmsg(db);
        // The statement goes first, since sqlite3_close_v2 keeps a connection alive until its
        // statements are finalized.
        sqlite3_finalize(insert);
        fail(error);
      }
    }
    sqlite3_finalize(insert);
  }
  if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
  if (sqlite3_close_v2(db) != SQLITE_OK) {
    std::filesystem::remove(temporary, ec);
    Fail(file, "cannot close the archive");
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    Fail(file, "cannot replace the file: " + ec.message());
  }
}

}  // namespace Engine
