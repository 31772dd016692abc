/*
 * Builds event payloads and keeps them on disk as one file per event until they are deleted. The
 * constructor gathers user, device, app and event data into JSON, WriteToDisk stores it under the
 * event id, and DeleteFromDisk removes it again. GetEventsFromDisk reads the files back through
 * InitFromFile, which refreshes the data that may be out of date. The disk operations share one
 * CacheState, set up on first use; an error while setting up, writing or deleting an event's own
 * file switches the cache off through its enabled flag.
 */
#include "services/aws/aws_event.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/io/paths.h"
#include "engine/platform/device.h"
#include "services/aws/aws_api.h"
#include "services/aws/aws_manager.h"
#include "services/aws/game_time_manager.h"

namespace Velmo::Analytics {
namespace {

using Engine::Json::Value;

// enabled goes from true to false and nothing here sets it back. An empty fileCount means "not
// counted yet", which is different from zero, so test it before use.
struct CacheState final : Engine::Service {
  bool initialized = false;
  std::string path;
  bool enabled = true;
  std::optional<size_t> fileCount;  // counted on the first write
};

CacheState& Cache() {
  CacheState& state = Engine::Application::Current().GetService<CacheState>();
  if (state.initialized) return state;
  // Set before the work starts, so a failed setup is not tried again on the next call. The path is
  // also filled in before anything can fail on disk, so OfflineCachingPath has a value even when
  // the folder could not be made.
  state.initialized = true;
  state.path = Engine::Paths::Join(Engine::Paths::Persistent(), "analytics_offline_caching");
  try {
    Engine::Files::CreateFolder(state.path);
    // What a killed run left of an atomic write is a temporary that nothing will finish.
    for (const auto& file : Engine::Files::ListFiles(state.path))
      if (file.filename().string().front() == '.') Engine::Files::Delete(file);
  } catch (const Engine::IOError& e) {
    state.enabled = false;
    if (e.Kind() == Engine::IOErrorKind::DiskFull) {
      Engine::Debug::LogError("Cannot create the offline caching directory - Disk is full.");
    } else {
      Engine::Debug::LogError("An I/O error occurred while creating the offline caching directory.");
      Engine::Debug::LogException(e);
    }
  } catch (const std::exception& e) {
    state.enabled = false;
    Engine::Debug::LogError("An unexpected error occurred while initializing the offline caching directory.");
    Engine::Debug::LogException(e);
  }
  return state;
}

// The cached events' files, temporaries left out.
std::vector<Engine::Files::Path> CachedFiles(const std::string& folder) {
  std::vector<Engine::Files::Path> files = Engine::Files::ListFiles(folder);
  std::erase_if(files, [](const auto& f) { return f.filename().string().front() == '.'; });
  return files;
}

// Files written in one second can carry the same time (the file system's clock is coarse):
// every cached file gets a later write time than the one before, so "oldest" is the order of
// writing.
void StampWriteOrder(const std::string& path) {
  static std::mutex mutex;
  static Engine::Files::Time last{};
  std::lock_guard lock(mutex);
  // Takes the clock or one microsecond past the previous stamp, whichever is later. Two writes at
  // 10:00:00 get 10:00:00 and 10:00:00.000001, and a clock set back during the run does not break
  // the order. The mutex keeps two threads from taking the same stamp.
  last = std::max(std::chrono::system_clock::now(), last + std::chrono::microseconds(1));
  Engine::Files::SetLastWriteTime(path, last);
}

// Runs after each write, so it returns early on the stored count and lists the folder only when
// the bound is passed. With 2000 files nothing happens; the write that makes 2001 deletes one and
// leaves 2000. An exception from here reaches WriteToDisk, which switches the cache off.
void EnforceBound(CacheState& state) {
  if (!state.fileCount) state.fileCount = CachedFiles(state.path).size();
  if (*state.fileCount <= static_cast<size_t>(AWSEvent::MaxCachedFiles)) return;
  auto files = CachedFiles(state.path);
  std::vector<std::pair<Engine::Files::Time, Engine::Files::Path>> dated;
  for (auto& f : files) dated.emplace_back(Engine::Files::LastWriteTime(f), f);
  // Pairs sort by time first and by path where times are equal, so the oldest files stand at the
  // front.
  std::sort(dated.begin(), dated.end());
  // The fresh listing may be shorter than the stored count. Both sizes are unsigned, so 1990 -
  // 2000 would wrap to a huge number; the test gives 0 instead. Deletions follow the real listing,
  // so a wrong count cannot remove too many files.
  const size_t excess = dated.size() > AWSEvent::MaxCachedFiles ? dated.size() - AWSEvent::MaxCachedFiles : 0;
  for (size_t i = 0; i < excess; ++i) Engine::Files::Delete(dated[i].second);
  state.fileCount = dated.size() - excess;
  Engine::Debug::LogWarning("[AWSEvent] The offline cache holds more than " + std::to_string(AWSEvent::MaxCachedFiles) +
                            " events: the " + std::to_string(excess) + " oldest were dropped.");
}

}  // namespace

// User, device and remote configuration are captured as they are now. The new id goes both into
// the payload and into the file name, which ties the event to its cached file.
AWSEvent::AWSEvent(const AWSUserData& userData, const std::string& eventType, const std::string& name,
                   int64_t timestamp, const VelmoAnalytics::Parameters& parameters)
    : event_id(Engine::Guid::NewV4()) {
  Engine::Device& device = Engine::Device::Current();
  Value eventData = Value::object();
  for (const auto& p : parameters) {
    auto [key, value] = VelmoAnalyticsParameterExtensions::AWSToParameter(p.get());
    // If two parameters have the same key, the later one replaces the earlier.
    eventData[key] = std::move(value);
  }
  GameTimeManager* gameTime = GameTimeManager::Instance();
  // Without a GameTimeManager game_time is sent as 0, so a 0 does not prove that no time was
  // played.
  payload = {{"event_id", event_id},
             {"event_name", name},
             {"event_type", eventType},
             {"event_version", "v1"},
             {"event_timestamp", timestamp},
             {"user",
              {{"user_id", userData.UserId},
               {"start_first_session_date", userData.FirstSessionStart},
               {"start_session_date", userData.CurrentSessionStart},
               {"num_total_session", userData.NumTotalSession},
               {"session_id", userData.CurrentSessionId}}},
             {"device", AWSUtils::DeviceObject()},
             {"app_info",
              {{"app_version", device.App().version},
               {"build_number", device.App().buildNumber},
               {"engine_version", device.System().engineVersion}}},
             {"attribution", Engine::Json::FromStringMap(AWSManager::AttributionData())},
             {"game_time", gameTime ? gameTime->Get() : 0},
             {"remote_config", AWSUserData::ToJson(userData.RemoteConfig)},
             {"event_data", std::move(eventData)}};
}

const std::string& AWSEvent::OfflineCachingPath() { return Cache().path; }
bool AWSEvent::CachingEnabled() { return Cache().enabled; }

std::string AWSEvent::EventPathOnDisk() const { return Engine::Paths::Join(Cache().path, event_id); }

// False does not prove that no file exists: stamping or enforcing the bound can fail after the
// file was written. Either way the cache is then off for later calls.
bool AWSEvent::WriteToDisk() const {
  CacheState& state = Cache();
  if (!state.enabled) return false;
  try {
    Engine::Files::WriteAtomic(EventPathOnDisk(), Engine::Json::Write(payload));
    StampWriteOrder(EventPathOnDisk());
    // The count goes up only if it was already known. On the first write it is still empty, and
    // EnforceBound then counts the folder with the new file in it; adding one as well would count
    // that file twice.
    if (state.fileCount) ++*state.fileCount;
    EnforceBound(state);
    return true;
  } catch (const Engine::IOError& e) {
    state.enabled = false;
    // A full disk switches the cache off without a log line here, while other I/O errors are
    // logged.
    if (e.Kind() != Engine::IOErrorKind::DiskFull) {
      Engine::Debug::LogError("Unhandled IO-Exception.");
      Engine::Debug::LogException(e);
    }
  } catch (const std::exception& e) {
    state.enabled = false;
    Engine::Debug::LogException(e);
  }
  return false;
}

void AWSEvent::DeleteFromDisk() const {
  CacheState& state = Cache();
  if (!state.enabled) return;
  try {
    // The folder is checked first so that a vanished cache gets its own error kind and message,
    // apart from a single file that is gone.
    if (!Engine::Files::FolderExists(state.path))
      throw Engine::IOError(Engine::IOErrorKind::MissingFolder, "The cache folder does not exist", state.path);
    const bool existed = Engine::Files::Exists(EventPathOnDisk());
    Engine::Files::Delete(EventPathOnDisk());
    // The count drops only if the file was there, since the bound may have removed it earlier. The
    // test for zero keeps the unsigned count from wrapping.
    if (existed && state.fileCount && *state.fileCount > 0) --*state.fileCount;
  } catch (const Engine::IOError& e) {
    state.enabled = false;
    if (e.Kind() == Engine::IOErrorKind::MissingFolder) {
      Engine::Debug::LogError("AWS Analytics directory no longer exists on device.");
    } else {
      Engine::Debug::LogError("A generic exception occurs while deleting a AWS event from disk.");
    }
    Engine::Debug::LogException(e);
  } catch (const std::exception& e) {
    state.enabled = false;
    Engine::Debug::LogError("A generic exception occurs while deleting a AWS event from disk.");
    Engine::Debug::LogException(e);
  }
}

// success is true exactly when an event is returned. Unreadable text, JSON that is not an object
// and an error during the refresh all give std::nullopt, and the caller does the logging.
std::optional<AWSEvent> AWSEvent::InitFromFile(const std::string& path, bool& success) {
  success = false;
  try {
    Value parsed = Engine::Json::Parse(Engine::Files::ReadAllText(path));
    if (!parsed.is_object()) return std::nullopt;
    // The id comes from the file name and not from the payload, so DeleteFromDisk later finds the
    // very file that was read.
    AWSEvent event(Engine::Files::Path(path).filename().string(), std::move(parsed));
    event.UpdateDataFromRemote();
    success = true;
    return event;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Loading leaves the good files in place; they go when DeleteFromDisk is called for them. A folder
// that cannot be listed gives an empty result, but the cache stays on, unlike after a failed
// write.
std::vector<AWSEvent> AWSEvent::GetEventsFromDisk() {
  std::vector<AWSEvent> events;
  CacheState& state = Cache();
  if (!state.enabled) return events;
  std::vector<Engine::Files::Path> files;
  try {
    files = CachedFiles(state.path);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
    return events;
  }
  for (const auto& file : files) {
    bool success = false;
    auto event = InitFromFile(file.string(), success);
    if (success) {
      events.push_back(std::move(*event));
      continue;
    }
    Engine::Debug::LogError("Cannot parse a AWSEvent from the file @ path " + file.string());
    try {
      // A file that cannot be used is removed so that it does not fail again on the next load. If
      // the removal throws, the count stays as it was and the loop goes on with the next file.
      Engine::Files::Delete(file);
      if (state.fileCount && *state.fileCount > 0) --*state.fileCount;
    } catch (const std::exception& e) {
      Engine::Debug::LogError("A generic exception occurs while deleting a AWS event from disk.");
      Engine::Debug::LogException(e);
    }
  }
  return events;
}

// Without a manager or its user data, the remote configuration from the time of caching stays.
// Attribution and the two ids are replaced in any case, while the timestamp, the user block and
// other device values such as the battery load keep their original state.
void AWSEvent::UpdateDataFromRemote() {
  if (AWSManager* manager = AWSManager::Instance(); manager && manager->awsUserData)
    payload["remote_config"] = AWSUserData::ToJson(manager->awsUserData->RemoteConfig);
  payload["attribution"] = Engine::Json::FromStringMap(AWSManager::AttributionData());
  // A cached payload may lack a usable device entry; an empty object takes its place so that the
  // two ids below have somewhere to go.
  if (!payload["device"].is_object()) payload["device"] = Value::object();
  payload["device"]["analytics_installation_id"] = AWSManager::AnalyticsInstallationID();
  payload["device"]["velmo_connect_id"] = AWSManager::VelmoConnectID();
}

}  // namespace Velmo::Analytics
