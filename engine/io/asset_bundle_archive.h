#pragma once
// The file of an asset bundle ("<name>.velmobundle"): a SQLite archive, the standard "sqlar"
// table that `sqlite3 -A` lists, extracts and creates:
//
//   CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB);
//
// Each regular file is one row named by its path inside the bundle ("clips/Tick.wav"), its
// data zlib-compressed when that is smaller (sz is then the uncompressed size), stored as it
// is otherwise. Folder and link rows are ignored.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Engine {

class AssetBundleArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetBundleArchive {
 public:
  struct Entry {
    std::string name;
    std::vector<uint8_t> data;
    int64_t mtime = 0;       // seconds since 1970
    uint32_t mode = 0100644;  // a regular file
  };

  // Opens read-only and reads the list of entries. Throws AssetBundleArchiveError naming the
  // file when it is missing or is no archive.
  static std::unique_ptr<AssetBundleArchive> Open(const std::filesystem::path& file);
  ~AssetBundleArchive();
  AssetBundleArchive(const AssetBundleArchive&) = delete;
  AssetBundleArchive& operator=(const AssetBundleArchive&) = delete;

  const std::filesystem::path& File() const { return file_; }
  // The entries' names in name order.
  const std::vector<std::string>& Names() const { return names_; }
  bool Contains(std::string_view name) const;
  // The entry's bytes, inflated. Throws AssetBundleArchiveError when there is no such entry
  // or its data is damaged.
  std::vector<uint8_t> Read(std::string_view name) const;

  // Writes an archive of these entries (names must be unique), replacing the file whole:
  // the archive is built beside it and renamed over it. Throws AssetBundleArchiveError.
  static void Write(const std::filesystem::path& file, std::span<const Entry> entries);

 private:
  AssetBundleArchive(std::filesystem::path file, sqlite3* db) : file_(std::move(file)), db_(db) {}
  std::filesystem::path file_;
  sqlite3* db_;
  std::vector<std::string> names_;
};

}  // namespace Engine
