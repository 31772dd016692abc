#pragma once
// AWSEvent: one event of the own backend client, as its id and its JSON payload, and the
// offline cache that keeps every event until the backend took it: one file per event in
// "<persistent>/analytics_offline_caching/", named by the event id, holding the payload as
// UTF-8 JSON written atomically (a kill leaves the old file or the new, never half of one).
//
// The cache turns itself off for the rest of the run after a failure (the events then go
// straight to the network), and keeps at most MaxCachedFiles files: past that the oldest go,
// with one warning each time the bound is enforced.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "services/analytics/velmo_analytics.h"
#include "services/aws/aws_user_data.h"

namespace Velmo::Analytics {

class AWSEvent {
 public:
  static constexpr int EVENT_BATCH_MAX_SIZE = 500;
  static constexpr int MaxCachedFiles = 2000;

  AWSEvent(const AWSUserData& userData, const std::string& eventType, const std::string& name, int64_t timestamp,
           const VelmoAnalytics::Parameters& parameters);
  AWSEvent(std::string eventId, Engine::Json::Value payload)
      : event_id(std::move(eventId)), payload(std::move(payload)) {}

  std::string event_id;
  Engine::Json::Value payload;

  // The cache folder (made when missing, on first use); whether the cache is on.
  static const std::string& OfflineCachingPath();
  static bool CachingEnabled();

  std::string EventPathOnDisk() const;
  // False at once when the cache is off; else writes the file (false, and the cache off, on an
  // error).
  bool WriteToDisk() const;
  void DeleteFromDisk() const;
  // Every cached event in listing order; files that do not read are deleted and left out.
  static std::vector<AWSEvent> GetEventsFromDisk();
  static std::optional<AWSEvent> InitFromFile(const std::string& path, bool& success);
  // Refreshes what may have changed since the event was cached: the remote configuration, the
  // attribution and the ids of outside services.
  void UpdateDataFromRemote();
};

}  // namespace Velmo::Analytics
