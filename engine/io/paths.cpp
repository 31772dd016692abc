/*
 * Keeps three optional folder settings in one process-wide state behind a mutex and turns them
 * into path strings. The getters of the persistent and temporary folders fill an unset entry with
 * a per-process default, copy it under the lock, and create the directory after releasing it. The
 * packaged getter neither stores its default nor creates a folder. Setters just replace the stored
 * path, so a new folder appears on disk at the next read.
 */
#include "engine/io/paths.h"

#include <unistd.h>

#include <mutex>
#include <optional>
#include <system_error>


#ifndef SPARVO_PACKAGED_DIR
#define SPARVO_PACKAGED_DIR "packaged"
#endif

namespace Engine {
namespace {

struct PathState {
  std::mutex mutex;
  std::optional<std::filesystem::path> persistent;
  std::optional<std::filesystem::path> packaged;
  std::optional<std::filesystem::path> temporaryCache;
};

PathState& State() {
  // Built on the first call, so code that runs during static initialisation can use it too.
  static PathState state;
  return state;
}

std::filesystem::path ProcessFolder(const char* leaf) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  // Process 4321 gets <temp>/sparvo-4321/persistent, so processes running side by side do not
  // share default folders.
  return base / ("sparvo-" + std::to_string(::getpid())) / leaf;
}

// Best effort and silent: a folder that cannot be made shows as a MissingFolder error of the
// first file operation in it, which its caller reports. Logging here could re-enter the stores
// that ask for the folder (the first-error record writes crash metadata).
std::string EnsureFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder.string();
}

}  // namespace

std::string Paths::Persistent() {
  std::filesystem::path folder;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The default is remembered, so a later change of the system's temporary folder does not move
    // it.
    if (!s.persistent) s.persistent = ProcessFolder("persistent");
    folder = *s.persistent;
  }
  return EnsureFolder(folder);
}

std::string Paths::Packaged() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.packaged ? s.packaged->string() : std::string(SPARVO_PACKAGED_DIR);
}

std::string Paths::TemporaryCache() {
  std::filesystem::path folder;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.temporaryCache) s.temporaryCache = ProcessFolder("cache");
    folder = *s.temporaryCache;
  }
  return EnsureFolder(folder);
}

std::string Paths::Bundles() { return Join(Packaged(), "Bundles"); }

void Paths::SetPersistent(const std::filesystem::path& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.persistent = folder;
}

void Paths::SetPackaged(const std::filesystem::path& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.packaged = folder;
}

void Paths::SetTemporaryCache(const std::filesystem::path& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.temporaryCache = folder;
}

void Paths::Reset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.persistent.reset();
  s.packaged.reset();
  s.temporaryCache.reset();
}

std::string Paths::Join(std::string_view first, std::string_view second) {
  // Joining with an empty second part would turn "a" into "a/".
  if (second.empty()) return std::string(first);
  if (first.empty()) return std::string(second);
  return (std::filesystem::path(first) / std::filesystem::path(second)).string();
}

}  // namespace Engine
