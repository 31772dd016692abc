// Bundle files may be damaged on the device: a stated size is checked against the entry's data
// before anything is allocated.
#include "engine/io/asset_bundle_archive.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/io/sqlite_database.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::AssetBundleArchive;
using Engine::AssetBundleArchiveError;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Lets the process grow by at most `bytes` more address space while it lives, so that an
// allocation the data does not justify fails instead of succeeding on a large machine.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(size_t bytes) {
    getrlimit(RLIMIT_AS, &previous_);
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit = previous_;
    limit.rlim_cur = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + bytes;
    setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &previous_); }

 private:
  rlimit previous_{};
};

class AssetBundleArchiveTest : public ::testing::Test {
 protected:
  AssetBundleArchiveTest() {
    const AssetBundleArchive::Entry entries[] = {{"packed.txt", Bytes(std::string(4000, 'a'))}, {"raw.bin", Bytes("xyz")}};
    AssetBundleArchive::Write(file, entries);
  }
  void Tamper(const std::string& sql) { Engine::Sql::Database::Open(file.string()).ExecuteScript(sql); }

  Testing::TempDir dir;
  std::filesystem::path file = dir.Path() / "b.velmobundle";
};

TEST_F(AssetBundleArchiveTest, EntriesReadBackPackedOrRaw) {
  const auto archive = AssetBundleArchive::Open(file);
  EXPECT_EQ(archive->Names(), (std::vector<std::string>{"packed.txt", "raw.bin"}));
  EXPECT_EQ(archive->Read("packed.txt"), Bytes(std::string(4000, 'a')));
  EXPECT_EQ(archive->Read("raw.bin"), Bytes("xyz"));
}

TEST_F(AssetBundleArchiveTest, AStatedSizeTheDataCannotHoldIsDamage) {
  const std::pair<const char*, const char*> cases[] = {
      {"UPDATE sqlar SET sz = 2147483000 WHERE name = 'packed.txt'", "packed.txt"},  // far beyond what it inflates to
      {"UPDATE sqlar SET sz = 300000000 WHERE name = 'packed.txt'", "packed.txt"},   // beyond any asset
      {"UPDATE sqlar SET sz = 2 WHERE name = 'raw.bin'", "raw.bin"},                 // less than its stored bytes
      {"UPDATE sqlar SET sz = 4001 WHERE name = 'packed.txt'", "packed.txt"},        // plausible, but wrong
  };
  for (const auto& [sql, name] : cases) {
    AssetBundleArchive::Write(file, std::vector<AssetBundleArchive::Entry>{{"packed.txt", Bytes(std::string(4000, 'a'))},
                                                                          {"raw.bin", Bytes("xyz")}});
    Tamper(sql);
    const auto archive = AssetBundleArchive::Open(file);
    AddressSpaceLimit limit(size_t{256} << 20);
    EXPECT_THROW(archive->Read(name), AssetBundleArchiveError) << sql;
  }
}

}  // namespace
