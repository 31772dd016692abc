/*
 * Keeps a set of file names, content_, in step with the cache folder, so that lookups need no disk
 * access. Start-up fills the set from the folder; after that a write reserves its path in
 * writeInProgress_, puts the file on disk and only then adds the key, while a failed touch takes
 * the key out again. The main thread and the writer's worker share both sets, so one mutex guards
 * them, held for set operations and not during file work. InitPath has to run first, because file
 * paths are built on basePath_.
 */
#include "foundation/images/disk_cache.h"

#include <chrono>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "engine/io/md5.h"
#include "engine/io/paths.h"
#include "foundation/images/cache_clock.h"

namespace Velmo::Sparvo {
namespace {

Engine::Ref<DiskCache> registered;

// The extension of the last path segment, as a file name's extension reads: from its last '.'
// on; empty when there is none or the name ends with it. The query and fragment are not
// looked at: they may hold separators and characters that have no place in a file name.
std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "/a.b/pic" gives no extension, "/a.b/pic.png"
  // gives ".png", and "/pic." gives none.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == path.size()) return {};
  return path.substr(dot);
}

// What Files::WriteAtomic names its temporary files: "." + the target's name + ".tmp-" + ...
bool IsWriteTemporary(const std::string& name) {
  return name.starts_with(".") && name.find(".tmp-") != std::string::npos;
}

}  // namespace

DiskCache::~DiskCache() = default;

void DiskCache::Awake() { registered = Engine::Ref<DiskCache>(this); }

void DiskCache::OnDestroy() {
  // A newer cache may have registered itself by now, and clearing without this test would
  // unregister that one.
  if (registered.Get() == this) registered.Reset();
}

DiskCache* DiskCache::Instance() { return registered.Get(); }

void DiskCache::Init() {
  InitPath();
  LoadAndCheckExpiry();
}

void DiskCache::InitPath() {
  basePath_ = Engine::Paths::Join(Engine::Paths::Persistent(), "__cache__");
  try {
    Engine::Files::CreateFolder(basePath_);
  } catch (const Engine::IOError& e) {
    // The error is only logged and basePath_ stays set: each later write tries to create the
    // folder again.
    Engine::Debug::LogError(std::string("[DiskCache] Cannot create the cache folder: ") + e.what());
  }
}

void DiskCache::LoadAndCheckExpiry() {
  if (basePath_.empty()) return;
  const auto now = CacheClock::Now();
  std::vector<Engine::Files::Path> files;
  try {
    files = Engine::Files::ListFiles(basePath_, true);
  } catch (const Engine::IOError& e) {
    Engine::Debug::LogError(std::string("[DiskCache] Cannot read the cache folder: ") + e.what());
    return;
  }
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    try {
      // A temporary is deleted whatever its age, without its access time being read. For other
      // files the comparison is strict: one last used exactly 604800 seconds ago stays, one used
      // 604801 seconds ago goes.
      const bool expired = IsWriteTemporary(name) ||
                           now - Engine::Files::LastAccessTime(file) > std::chrono::seconds(ExpirySeconds);
      if (expired) {
        Engine::Files::Delete(file);
      } else {
        std::lock_guard lock(mutex_);
        content_.insert(name);
      }
    } catch (const Engine::IOError& e) {
      Engine::Debug::LogWarning(std::string("[DiskCache] Skipped a cache file: ") + e.what());
    }
  }
}

std::string DiskCache::CacheKeyFor(const Uri& uri) {
  // The hash covers the whole absolute URI while the extension comes from the path alone, so
  // addresses that differ only in their query get separate files with the same extension.
  return Engine::Md5Hex(uri.AbsoluteUri()) + ExtensionOf(uri.AbsolutePath());
}

std::string DiskCache::PathFor(const std::string& cacheKey) const { return Engine::Paths::Join(basePath_, cacheKey); }

bool DiskCache::Contains(const std::string& cacheKey) const {
  std::lock_guard lock(mutex_);
  return content_.contains(cacheKey);
}

bool DiskCache::InCache(const Uri& uri, std::optional<Uri>& fileUri) const {
  const std::string key = CacheKeyFor(uri);
  // Answers from the set without looking at the disk, so a file removed since then still counts as
  // stored; Touch is what finds that out.
  if (!Contains(key)) {
    fileUri.reset();
    return false;
  }
  fileUri = Uri::FromFilePath(PathFor(key));
  return true;
}

void DiskCache::Add(const Uri& uri, ImageBytes bytes) { AddWithCacheKey(CacheKeyFor(uri), std::move(bytes)); }

void DiskCache::AddWithCacheKey(const std::string& cacheKey, ImageBytes bytes) {
  if (basePath_.empty() || !bytes) return;
  std::string path = PathFor(cacheKey);
  // The path and the time are fixed here, on the caller's thread, because the game clock must not
  // be read on the worker. The captured pointer keeps the bytes alive until the job has run.
  writer_.Post([this, cacheKey, path = std::move(path), bytes = std::move(bytes), usedAt = CacheClock::Now()] {
    try {
      WriteFile(cacheKey, path, bytes, usedAt);
    } catch (const std::exception&) {
      // Ends this write only; the picture is downloaded again on a later load.
    }
  });
}

Engine::Task<void> DiskCache::AddFiles(std::map<std::string, ImageBytes> files) {
  Engine::Debug::Log("Diskcache.AddFiles");
  Engine::TaskCompletionSource<void> done;
  writer_.Post([this, done, files = std::move(files), usedAt = CacheClock::Now()]() mutable {
    Engine::Debug::Log("DiskCache.AddFiles task begins");
    try {
      for (const auto& [name, bytes] : files) {
        // Checked on the worker just before each write, not when the job is posted. The map goes
        // in name order: if "b" of "a", "b" and "c" fails, "a" stays stored and "c" is not tried.
        if (Contains(name) || !bytes) continue;
        WriteFile(name, PathFor(name), bytes, usedAt);
      }
    } catch (...) {
      done.TrySetException(std::current_exception());
      return;
    }
    Engine::Debug::Log("DiskCache.AddFiles task ends");
    done.TrySetResult();
  });
  return done.GetTask();
}

void DiskCache::AddFromFile(const std::string& sourceFileName) {
  const std::string name = Engine::Files::Path(sourceFileName).filename().string();
  const std::string destination = PathFor(name);
  // When the worker is writing the same path, this returns without copying and without an error.
  if (!BeginWrite(destination)) return;
  try {
    Engine::Files::Copy(sourceFileName, destination);
    Engine::Files::SetLastAccessTime(destination, CacheClock::Now());
    {
      std::lock_guard lock(mutex_);
      content_.insert(name);
    }
  } catch (...) {
    // The reservation must be released on failure too, or later writes to this path would be
    // turned away.
    EndWrite(destination);
    throw;
  }
  EndWrite(destination);
}

bool DiskCache::WriteFile(const std::string& cacheKey, const std::string& path, const ImageBytes& bytes,
                          std::chrono::system_clock::time_point usedAt) {
  if (!BeginWrite(path)) return false;
  try {
    Engine::Files::CreateFolder(basePath_);  // in case it went while the game ran
    Engine::Files::WriteAtomic(path, std::span<const uint8_t>(bytes->data(), bytes->size()));
    Engine::Files::SetLastAccessTime(path, usedAt);
    // The key is added last, after the file is whole and its time is set. The lock ends with the
    // try block, which matters because EndWrite takes the same mutex and it is not recursive.
    std::lock_guard lock(mutex_);
    content_.insert(cacheKey);
  } catch (...) {
    EndWrite(path);
    throw;
  }
  EndWrite(path);
  return true;
}

bool DiskCache::BeginWrite(const std::string& path) {
  std::lock_guard lock(mutex_);
  // The insert tests and reserves in one step under the lock, so of two writers to one path only
  // the first gets true.
  return writeInProgress_.insert(path).second;
}

void DiskCache::EndWrite(const std::string& path) {
  std::lock_guard lock(mutex_);
  writeInProgress_.erase(path);
}

bool DiskCache::Touch(const std::string& cacheKey) {
  try {
    // Setting the time doubles as the check that the file is still there; on an error the key
    // goes, and the caller can turn to the network.
    Engine::Files::SetLastAccessTime(PathFor(cacheKey), CacheClock::Now());
    return true;
  } catch (const Engine::IOError&) {
    Forget(cacheKey);
    return false;
  }
}

void DiskCache::Forget(const std::string& cacheKey) {
  std::lock_guard lock(mutex_);
  // Only the key goes. A file still on disk stays there until a later write replaces it or a
  // start-up finds it expired.
  content_.erase(cacheKey);
}

void DiskCache::WaitForWrites() { writer_.WaitIdle(); }

}  // namespace Velmo::Sparvo
