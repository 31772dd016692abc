#pragma once
// SparvoAPI: the client of the application's API server for the start call. It posts the
// player's identifiers, locale and version to the build configuration's API base URL followed
// by "/start", and stores what the answer tells of the news page and of the content server:
//
//   success  the news page URL and the unread news count come from the answer's news (none:
//            empty and 0); the content base URL becomes the answer's "asset_base_url" only
//            when that is an absolute URL with a host and the build's scheme, else it stays
//   failure  the news page URL becomes empty and the unread count 0; the content base stays
//
// Nothing in the start-up calls it: the start-up stores a fixed content base URL instead.
// Network failures come back as failure answers; nothing here throws. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"
#include "engine/io/json.h"

namespace Velmo::Sparvo {

// The body of the start call: {"user_data": {...}}.
struct StartPayload {
  Engine::Json::StringMap UserData;
};
void to_json(Engine::Json::Value& json, const StartPayload& payload);

struct StartSparvoNewsItem {
  std::string Id;           // "news_ID"
  std::string ReleaseDate;  // "release_date"
  int64_t ReleaseTimestamp = 0;  // "release_timestamp", Unix seconds
};

struct StartSparvoNews {
  std::vector<StartSparvoNewsItem> News;  // "news"
  std::string Url;                        // "url"
  std::string Version;                    // "version"
};

struct StartResponse {
  std::optional<StartSparvoNews> SparvoNews;  // "sparvo_news"
  std::string UrlBaseAsset;                   // "asset_base_url"
};
// Missing or null members read as empty; a member of the wrong kind fails the answer.
void from_json(const Engine::Json::Value& json, StartSparvoNewsItem& item);
void from_json(const Engine::Json::Value& json, StartSparvoNews& news);
void from_json(const Engine::Json::Value& json, StartResponse& response);

struct SocialNetwork {
  enum class NETWORK { FACEBOOK = 0, INSTAGRAM = 1 };
};

class SparvoAPI {
 public:
  SparvoAPI() = delete;

  // The key of the settings value sent as "extra_uids" when it exists (nothing here writes it).
  static constexpr const char* GuidKey = "GUID_KEY";

  // Sends the start call; when the answer has been handled, calls the action with the state.
  template <class T>
  static void FetchStart(std::function<void(T)> action, T state) {
    FetchStartThen([action = std::move(action), state = std::move(state)] {
      if (action) action(state);
    });
  }
  // Completes with true once the start call has been handled, whatever the answer.
  static Engine::Task<bool> FetchStartEndpoint();

  // The news released after the last time the news were seen and before now (game clock), in
  // whole Unix seconds, both bounds excluded.
  static int CountUnreadNews(const StartSparvoNews& news);

  // The payload of the start call, entries in this order: "uid" (the analytics user id),
  // "locale" (the current culture's name), "remote_configs" ("{}"), "app_version", and
  // "extra_uids" only when the GUID_KEY setting exists.
  static StartPayload BuildPayload();
  // Whether an answer's "asset_base_url" may become the content base URL: an absolute URL of
  // the build's scheme with a host (and an optional port) and at most a path.
  static bool IsAcceptedAssetBaseUrl(std::string_view url);

 private:
  static void FetchStartThen(std::function<void()> done);
};

}  // namespace Velmo::Sparvo
