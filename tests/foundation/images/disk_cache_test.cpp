/*
 * Exercises DiskCache on a real temporary folder: key derivation, the expiry sweep at start-up,
 * queued writes, copies and touches. PictureCacheTest supplies the cache, its folder and the log,
 * and the fixture fixes the game clock so that file ages are exact. Files that a start-up should
 * find are placed with StoredFile before Init. After an Add, tests call WaitForWrites before they
 * look at the folder, because the write may still be under way when Add returns.
 */
#include "foundation/images/disk_cache.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/io/md5.h"
#include "foundation/images/cache_clock.h"
#include "tests/foundation/images/image_test_support.h"

namespace {

namespace fs = std::filesystem;
using Velmo::Sparvo::DiskCache;
using Velmo::Sparvo::ImageBytes;
using Velmo::Sparvo::Uri;

ImageBytes Bytes(std::initializer_list<uint8_t> bytes) { return std::make_shared<const std::vector<uint8_t>>(bytes); }

// A file that cannot be deleted for as long as the object lives: immutable when the process may
// set that flag (root), else in a folder without write permission.
class UndeletableFile {
 public:
  // Tries the immutable flag first and falls back to the folder's permissions. If neither can be
  // used, as for root on a file system without such flags, Locked() stays false and the test skips
  // itself.
  explicit UndeletableFile(const fs::path& path) : path_(path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      // FS_IOC_SETFLAGS replaces the whole set of flags, so the current ones are read first and a
      // single bit is added.
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
    // Deleting a name needs write permission on its folder, not on the file. Root is left out
    // because permission bits do not hold it back. The lock covers everything in that folder, so
    // the file needs a subfolder of its own.
    if (!immutable_ && ::geteuid() != 0) {
      fs::permissions(path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
      lockedFolder_ = true;
    }
  }
  // Undoes just the lock that was taken. This has to happen before the temporary folder is
  // cleared, which holds for a guard local to a test body: it goes before the fixture does. An
  // immutable file can still be opened for reading, which is enough to change its flags.
  ~UndeletableFile() {
    if (immutable_) {
      const int fd = ::open(path_.c_str(), O_RDONLY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    if (lockedFolder_) fs::permissions(path_.parent_path(), fs::perms::owner_all);
  }
  bool Locked() const { return immutable_ || lockedFolder_; }

 private:
  fs::path path_;
  bool immutable_ = false;
  bool lockedFolder_ = false;
};

class DiskCacheTest : public Testing::PictureCacheTest {
 protected:
  DiskCacheTest() { Engine::SystemClock::SetFixed(now); }

  // A stored file last used the given number of seconds before now.
  fs::path StoredFile(const fs::path& relative, long long secondsAgo) {
    const fs::path path = CacheFolder() / relative;
    fs::create_directories(path.parent_path());
    Engine::Files::WriteAllText(path, "picture");
    // Set after the write, so that writing the content cannot disturb the time. The age counts
    // back from the fixed `now`, not from the device's clock.
    Engine::Files::SetLastAccessTime(
        path, Velmo::Sparvo::CacheClock::FromDateTime(now) - std::chrono::seconds(secondsAgo));
    return path;
  }

  // The initialiser runs before the constructor body, which passes this value to SystemClock.
  const Engine::DateTime now{2025, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc};
};

TEST_F(DiskCacheTest, CacheKeysAreTheMd5OfTheAbsoluteUriAndItsExtension) {
  // A literal hash pins the key format. The cases below compute their expectation with
  // Engine::Md5Hex, so they could not notice a change in that function if the keys are made with
  // it too.
  EXPECT_EQ(DiskCache::CacheKeyFor(Uri("http://example.com/previews/12.jpg")), "f864d2d19cd543b76eb74a8a5b822338.jpg");
  // The second row is another spelling of the first: lower-casing the scheme and host, dropping
  // the default port 80 and resolving "./" give the same absolute URI and so the same key. The
  // extension comes from the last segment of the path. A dot in a folder name, a trailing dot or a
  // dot in the query gives none, while "?v=2" is hashed but left out of the extension.
  const struct {
    const char* uri;
    const char* absolute;
    const char* extension;
  } cases[] = {
      {"http://example.com/previews/12.jpg", "http://example.com/previews/12.jpg", ".jpg"},
      {"HTTP://Example.com:80/previews/./12.jpg", "http://example.com/previews/12.jpg", ".jpg"},
      {"http://h/banners/b7/unified_layout.png", "http://h/banners/b7/unified_layout.png", ".png"},
      {"http://h/byNumbers/d1/l2.jpg", "http://h/byNumbers/d1/l2.jpg", ".jpg"},
      {"http://h/modelsV2/m.json", "http://h/modelsV2/m.json", ".json"},
      {"http://h/ping", "http://h/ping", ""},
      {"http://h.example/dir.d/file", "http://h.example/dir.d/file", ""},
      {"http://h/name.", "http://h/name.", ""},
      {"http://h/a.jpg?v=2", "http://h/a.jpg?v=2", ".jpg"},
      {"http://h/a?path=x/y.png", "http://h/a?path=x/y.png", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DiskCache::CacheKeyFor(Uri(c.uri)), Engine::Md5Hex(std::string(c.absolute)) + c.extension) << c.uri;
}

TEST_F(DiskCacheTest, StartUpDeletesFilesUnusedForMoreThanSevenDays) {
  // Seven days are 7 * 86400 = 604800 seconds. One second more is swept, and exactly seven days is
  // kept, so the limit itself still counts as fresh.
  StoredFile("old.jpg", 604801);
  StoredFile("edge.jpg", 604800);
  StoredFile("sub/fresh.png", 10);
  // At ten seconds old it would pass the age check, so it is its name that gets it deleted.
  StoredFile(".edge.jpg.tmp-4242-0", 10);  // a write that a kill cut short
  disk->Init();
  EXPECT_EQ(disk->BasePath(), (dir.Path() / "__cache__").string());
  EXPECT_FALSE(fs::exists(CacheFolder() / "old.jpg"));
  EXPECT_FALSE(disk->Contains("old.jpg"));
  EXPECT_TRUE(fs::exists(CacheFolder() / "edge.jpg"));
  EXPECT_TRUE(disk->Contains("edge.jpg"));
  // The file lies in "sub", yet it is known by its bare name: Init searches subfolders and indexes
  // by file name alone.
  EXPECT_TRUE(disk->Contains("fresh.png"));
  EXPECT_FALSE(fs::exists(CacheFolder() / ".edge.jpg.tmp-4242-0"));
  EXPECT_FALSE(disk->Contains(".edge.jpg.tmp-4242-0"));
}

TEST_F(DiskCacheTest, AFileThatCannotBeDeletedIsLoggedAndSkipped) {
  const fs::path locked = StoredFile("locked/old.jpg", 604801);
  StoredFile("expired.jpg", 604801);
  StoredFile("kept.jpg", 5);
  // The guard comes after StoredFile has set the access time, because an immutable file refuses
  // such changes. The other two files lie outside the locked folder, so the sweep can still treat
  // them normally.
  UndeletableFile guard(locked);
  if (!guard.Locked()) GTEST_SKIP() << "cannot make an undeletable file here";
  EXPECT_NO_THROW(disk->Init());
  EXPECT_TRUE(fs::exists(locked));
  // The expired file remains on disk but not in the index, so it is not offered as a cached
  // picture.
  EXPECT_FALSE(disk->Contains("old.jpg"));
  EXPECT_FALSE(fs::exists(CacheFolder() / "expired.jpg"));
  EXPECT_TRUE(disk->Contains("kept.jpg"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[DiskCache] Skipped a cache file"));
}

TEST_F(DiskCacheTest, ACacheFolderThatCannotBeMadeIsLoggedAndNothingIsStored) {
  // A plain file in the place of the folder makes creating the folder fail for root as well, which
  // removed permissions would not.
  Engine::Files::WriteAllText(CacheFolder(), "not a folder");
  EXPECT_NO_THROW(disk->Init());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[DiskCache]"));
  disk->Add(Uri("http://h/a.png"), Bytes({1, 2, 3}));
  disk->WaitForWrites();
  EXPECT_FALSE(disk->Contains(DiskCache::CacheKeyFor(Uri("http://h/a.png"))));
  std::optional<Uri> fileUri;
  EXPECT_FALSE(disk->InCache(Uri("http://h/a.png"), fileUri));
}

TEST_F(DiskCacheTest, AddWritesTheBytesWholeUnderTheKeyAndReplacesAnOldFile) {
  disk->Init();
  const Uri uri("http://h/previews/7.jpg");
  const std::string key = DiskCache::CacheKeyFor(uri);
  disk->Add(uri, Bytes({9, 9}));
  disk->WaitForWrites();
  // The wait above ensures that the first file exists, so this write really replaces one. Going
  // from two bytes to five, with a 0 among them, would reveal leftover or cut-off content.
  disk->Add(uri, Bytes({1, 2, 3, 0, 255}));
  disk->WaitForWrites();
  EXPECT_EQ(Engine::Files::ReadAllBytes(CacheFolder() / key), (std::vector<uint8_t>{1, 2, 3, 0, 255}));
  EXPECT_EQ(fs::directory_iterator(CacheFolder())->path().filename(), key);  // no temporary left beside it
  std::optional<Uri> fileUri;
  ASSERT_TRUE(disk->InCache(uri, fileUri));
  EXPECT_EQ(fileUri->LocalPath(), (CacheFolder() / key).string());
  EXPECT_TRUE(fileUri->IsFile());
}

TEST_F(DiskCacheTest, WrittenFilesAgeOnTheGameClock) {
  // The game clock is set years away from the device's, either way.
  for (const int yearsAhead : {10, -10}) {
    SCOPED_TRACE(yearsAhead);
    const Engine::DateTime written = now.AddYears(yearsAhead);
    Engine::SystemClock::SetFixed(written);
    fs::remove_all(CacheFolder());
    // A cache of its own for each round, created after the clock was set and the folder removed,
    // so nothing carries over from the round before.
    DiskCache& cache = Engine::GameObject::Create("cache").AddComponent<DiskCache>();
    cache.Init();
    cache.AddWithCacheKey("add.png", Bytes({1}));
    auto files = cache.AddFiles({{"files.png", Bytes({2})}});
    cache.WaitForWrites();
    const fs::path source = dir.Path() / "copied.png";
    Engine::Files::WriteAllText(source, "png");
    cache.AddFromFile(source.string());
    Engine::DestroyImmediate(&cache);
    // Each of the three ways in must stamp the file from the game clock. With a device stamp, a
    // game clock far ahead would make new files look expired at the next start, and one far behind
    // would put them in the future, where the sweep after eight days would miss them.
    for (const char* name : {"add.png", "files.png", "copied.png"})
      EXPECT_EQ(Engine::Files::LastAccessTime(CacheFolder() / name), Velmo::Sparvo::CacheClock::FromDateTime(written))
          << name;

    // Minutes later, the next start keeps them all; eight days later it sweeps them.
    Engine::SystemClock::SetFixed(written.AddMinutes(5));
    DiskCache& next = Engine::GameObject::Create("next").AddComponent<DiskCache>();
    next.Init();
    for (const char* name : {"add.png", "files.png", "copied.png"}) EXPECT_TRUE(next.Contains(name)) << name;
    Engine::SystemClock::SetFixed(written.AddDays(8));
    next.LoadAndCheckExpiry();
    EXPECT_TRUE(fs::is_empty(CacheFolder()));
    Engine::DestroyImmediate(&next);
  }
}

TEST_F(DiskCacheTest, AFolderRemovedWhileTheGameRunsIsMadeAgainForTheNextWrite) {
  disk->Init();
  fs::remove_all(CacheFolder());
  disk->AddWithCacheKey("k.png", Bytes({4}));
  disk->WaitForWrites();
  EXPECT_TRUE(disk->Contains("k.png"));
  EXPECT_EQ(Engine::Files::ReadAllBytes(CacheFolder() / "k.png"), std::vector<uint8_t>{4});
}

TEST_F(DiskCacheTest, AddFilesSkipsStoredNamesAndStopsAtTheFirstError) {
  disk->Init();
  disk->AddWithCacheKey("a.png", Bytes({1}));
  disk->WaitForWrites();
  // "a.png" is known, so it keeps {1}. "b.png" is written. "c/missing.png" fails because there is
  // no folder "c", and "d.png" is then not attempted. What was written before the error stays.
  auto task = disk->AddFiles({{"a.png", Bytes({7})}, {"b.png", Bytes({2})}, {"c/missing.png", Bytes({3})},
                              {"d.png", Bytes({4})}});
  disk->WaitForWrites();
  // WaitForWrites covers the AddFiles task too, so it has completed by now, whether it succeeded
  // or failed.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_EQ(Engine::Files::ReadAllBytes(CacheFolder() / "a.png"), std::vector<uint8_t>{1});
  EXPECT_TRUE(disk->Contains("b.png"));
  EXPECT_FALSE(disk->Contains("d.png"));
  EXPECT_FALSE(fs::exists(CacheFolder() / "d.png"));
  EXPECT_TRUE(log.Contains("Diskcache.AddFiles"));
  EXPECT_TRUE(log.Contains("DiskCache.AddFiles task begins"));
  // The "ends" message belongs to a run without errors. This must be checked before the second
  // AddFiles, which does log it.
  EXPECT_FALSE(log.Contains("DiskCache.AddFiles task ends"));

  auto second = disk->AddFiles({{"d.png", Bytes({4})}});
  disk->WaitForWrites();
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.IsFaulted());
  EXPECT_TRUE(disk->Contains("d.png"));
  EXPECT_TRUE(log.Contains("DiskCache.AddFiles task ends"));
}

TEST_F(DiskCacheTest, AddFromFileCopiesUnderItsOwnNameAndRefusesToReplace) {
  disk->Init();
  const fs::path source = dir.Path() / "source.png";
  Engine::Files::WriteAllText(source, "png");
  disk->AddFromFile(source.string());
  // No WaitForWrites is needed here: the copy is finished and indexed when AddFromFile returns.
  EXPECT_TRUE(disk->Contains("source.png"));
  EXPECT_EQ(Engine::Files::ReadAllText(CacheFolder() / "source.png"), "png");
  EXPECT_THROW(disk->AddFromFile(source.string()), Engine::IOError);
  // The failed copy released its path: another copy can be tried.
  fs::remove(CacheFolder() / "source.png");
  EXPECT_NO_THROW(disk->AddFromFile(source.string()));
}

TEST_F(DiskCacheTest, TouchMarksTheFileUsedAndForgetsAFileThatWent) {
  // 604000 is 800 seconds short of the limit, so the file survives Init with an old time that
  // Touch then visibly moves to `now`.
  StoredFile("a.jpg", 604000);
  StoredFile("b.jpg", 10);
  disk->Init();
  EXPECT_TRUE(disk->Touch("a.jpg"));
  EXPECT_EQ(Engine::Files::LastAccessTime(CacheFolder() / "a.jpg"), Velmo::Sparvo::CacheClock::FromDateTime(now));
  // Removed without telling the cache, so the index still lists the name until Touch looks for the
  // file.
  fs::remove(CacheFolder() / "b.jpg");
  EXPECT_FALSE(disk->Touch("b.jpg"));
  EXPECT_FALSE(disk->Contains("b.jpg"));
}

}  // namespace
