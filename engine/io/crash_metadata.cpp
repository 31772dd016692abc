/*
 * Keeps a string map in memory and mirrors it to a JSON file. Each public call locks the one
 * shared state; Set, Get and File load the file on first use, and Set then rewrites it whole, so a
 * value whose save failed goes out with the next successful one. UseFile drops the loaded map,
 * which makes the next call load again.
 */
#include "engine/io/crash_metadata.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/stored_file.h"

namespace Engine {
namespace {

constexpr const char* kFileName = "crash_metadata.json";

// chosenFile is the request from UseFile, empty for the default; file is the path resolved from it
// at load time and is current only while loaded is true.
struct MetadataState {
  std::mutex mutex;
  std::filesystem::path chosenFile;
  std::filesystem::path file;
  bool loaded = false;
  Json::StringMap values;
};

MetadataState& State() {
  static MetadataState state;
  return state;
}

void EnsureLoaded(MetadataState& s, std::vector<std::string>& errors) {
  if (s.loaded) return;
  // Set before the read, so a missing or damaged file is tried once and not again at each call.
  s.loaded = true;
  s.values.clear();
  s.file = s.chosenFile.empty() ? std::filesystem::path(Paths::Join(Paths::Persistent(), kFileName)) : s.chosenFile;
  Files::DeleteStaleTemporaries(s.file);
  const auto document = StoredFile::Read(s.file, "[CrashMetadata]", "crash metadata file", errors);
  if (!document) return;
  try {
    s.values = Json::ToStringMap(*document);
  } catch (const JsonError& e) {
    errors.push_back("[CrashMetadata] The crash metadata file '" + s.file.string() + "' is damaged (" + e.what() + ")" +
                     StoredFile::KeepAside(s.file) + "; starting empty.");
  }
}

// Warnings, not errors: the first error of a run is itself stored here, and a failing store
// must not feed itself.
void LogAll(const std::vector<std::string>& errors) {
  for (const auto& message : errors) Debug::LogWarning(message);
}

}  // namespace

void CrashMetadata::Set(std::string_view key, std::string_view value) {
  // Messages are gathered under the lock and logged after it is released: a log call that led back
  // into this class would otherwise block on the same non-recursive mutex.
  std::vector<std::string> errors;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s, errors);
    s.values[std::string(key)] = std::string(value);
    try {
      Files::CreateFolder(s.file.parent_path());
      Files::WriteAtomic(s.file, Json::Write(Json::FromStringMap(s.values)));
    } catch (const IOError& e) {
      errors.push_back("[CrashMetadata] Cannot save the crash metadata: " + std::string(e.what()));
    }
  }
  LogAll(errors);
}

std::optional<std::string> CrashMetadata::Get(std::string_view key) {
  std::vector<std::string> errors;
  std::optional<std::string> result;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s, errors);
    const auto it = s.values.find(std::string(key));
    if (it != s.values.end()) result = it->second;
  }
  LogAll(errors);
  return result;
}

std::filesystem::path CrashMetadata::File() {
  std::vector<std::string> errors;
  std::filesystem::path file;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s, errors);
    file = s.file;
  }
  LogAll(errors);
  return file;
}

void CrashMetadata::UseFile(const std::filesystem::path& file) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.chosenFile = file;
  s.loaded = false;
  s.values.clear();
}

}  // namespace Engine
