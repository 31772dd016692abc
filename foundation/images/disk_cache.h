#pragma once
// DiskCache: downloaded pictures kept in <persistent data folder>/__cache__, one file per URI
// named by its cache key, kept until they have not been used for seven days.
//
//   cache key = lower-case hex MD5 of the URI's absolute form + the extension of its path
//               ("http://host/previews/12.jpg" -> "<32 hex digits>.jpg")
//
// Start-up calls InitPath, then LoadAndCheckExpiry, before the first load. Files are written on
// a worker thread, to a temporary name that is renamed when whole, so a kill never leaves a
// half file that a later run serves; a key is known (InCache) only once its file is complete.
// Mounts may not keep access times, so every hit marks its file as used (Touch). Access times
// are the game clock's, as the expiry reads them: a written file is marked used at the game
// time of its writer's call, whatever the device clock says.
//
// A scene component; Instance() is the one created last. The lookups and the writers' calls
// run on the main thread (they read the game clock); the files are written on the worker.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "foundation/images/background_writer.h"
#include "foundation/images/image_memory_cache.h"
#include "foundation/images/uri.h"

namespace Velmo::Sparvo {

class DiskCache : public Engine::Component {
 public:
  // Files unused for longer than this are deleted at start-up.
  static constexpr int64_t ExpirySeconds = 604800;

  ~DiskCache() override;
  void Awake() override;
  void OnDestroy() override;
  static DiskCache* Instance();

  // The persistent data folder + "__cache__"; empty until InitPath.
  const std::string& BasePath() const { return basePath_; }

  // InitPath, then LoadAndCheckExpiry.
  void Init();
  // Sets BasePath and creates the folder when it does not exist.
  void InitPath();
  // Deletes the files (sub-folders included) whose last access lies more than ExpirySeconds
  // before the current UTC time, and the temporaries of writes a kill cut short; registers
  // the others. A file that cannot be deleted is logged and skipped (not registered); a folder
  // that cannot be read is logged. Start-up goes on either way.
  void LoadAndCheckExpiry();

  // True when the URI's file is stored; fileUri is then its file URI.
  bool InCache(const Uri& uri, std::optional<Uri>& fileUri) const;
  bool Contains(const std::string& cacheKey) const;
  static std::string CacheKeyFor(const Uri& uri);
  // The file of a key: BasePath / key.
  std::string PathFor(const std::string& cacheKey) const;

  // Writes the bytes as the URI's file on the worker, replacing any file there. When the same
  // file is being written already, this write gives up. Write errors end the write silently:
  // the picture is downloaded again on a later load.
  void Add(const Uri& uri, ImageBytes bytes);
  void AddWithCacheKey(const std::string& cacheKey, ImageBytes bytes);
  // Writes each file that is not stored and not being written, on one worker job; the task
  // fails with the first write error (files after it are not written).
  Engine::Task<void> AddFiles(std::map<std::string, ImageBytes> files);
  // Copies a file into the cache under its own file name, on the calling thread; a stored file
  // of that name is an error (Engine::IOError), passed on.
  void AddFromFile(const std::string& sourceFileName);

  // Marks the key's file as used now. False (and the key forgotten) when the file is gone.
  bool Touch(const std::string& cacheKey);
  // Forgets a key whose file turned out to be missing or unreadable.
  void Forget(const std::string& cacheKey);

  // Blocks until every write handed to the worker so far has ended (tests; shut-down).
  void WaitForWrites();

 private:
  // Writes one file unless it is being written; true when it was written.
  // usedAt: the game time the file is marked used at.
  bool WriteFile(const std::string& cacheKey, const std::string& path, const ImageBytes& bytes,
                 std::chrono::system_clock::time_point usedAt);
  bool BeginWrite(const std::string& path);
  void EndWrite(const std::string& path);

  std::string basePath_;
  mutable std::mutex mutex_;
  std::unordered_set<std::string> content_;          // keys of complete files
  std::unordered_set<std::string> writeInProgress_;  // full paths being written
  BackgroundWriter writer_;
};

}  // namespace Velmo::Sparvo
