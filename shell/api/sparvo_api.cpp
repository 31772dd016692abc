/*
 * Builds the start request, posts it, reads the JSON answer and stores the result in the player's
 * preferences. FetchStartThen is the one path to the network: it sends BuildPayload's values, lets
 * Store write the outcome, and only then runs the caller's callback. The from_json functions read
 * through Member, which sets the common rule for absent, null and mistyped members. The asset base
 * URL is the one value that must pass a check before it replaces the stored one.
 */
#include "shell/api/sparvo_api.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/platform/device.h"
#include "engine/sdk/analytics_sdk.h"
#include "foundation/config/build_config.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/network/velmo_network.h"
#include "foundation/prefs/player_props.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Json::Value;

// The member's value by the reader's rule: missing and null read as T's empty value.
template <class T>
T Member(const Value& json, std::string_view key) {
  const Value* member = Engine::Json::FindIgnoreCase(json, key);
  if (!member || member->is_null()) return T{};
  try {
    // Strings and 64-bit integers take the engine's own conversion; other types, such as the
    // vector of news items, go through get and so reach the from_json functions below.
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, int64_t>)
      return Engine::Json::To<T>(*member);
    else
      return member->get<T>();
  } catch (const std::exception& e) {
    // The key is put before the converter's message, so the error tells which member could not be
    // read.
    throw Engine::JsonError("'" + std::string(key) + "': " + e.what());
  }
}

void RequireObject(const Value& json, const char* what) {
  if (!json.is_object()) throw Engine::JsonError(std::string(what) + " is not a JSON object.");
}

// The colon admits a port and the brackets an IPv6 literal. '@' and '%' are not in the set, so a
// URL with user information before its host is refused.
bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == ':' || c == '[' || c == ']';
}

// Only printable ASCII passes: the two comparisons drop spaces, control characters and bytes from
// 0x7f up, whether char is signed or not. Leaving out '?' and '#' means that an accepted URL has
// neither query nor fragment.
bool IsPathCharacter(char c) {
  return c > ' ' && c < 0x7f && c != '?' && c != '#' && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' &&
         c != '`' && c != '{' && c != '|' && c != '}';
}

void Store(const Network::ServerResponseData<StartResponse>& response) {
  if (response.Result != Network::ResponseResult::Success) {
    PlayerProps::SetSparvoNewsUrl("");
    PlayerProps::SetSparvoNewsUnreadCount(0);
    return;
  }
  const StartResponse& answer = response.ExpectData();
  // An answer without news becomes an empty StartSparvoNews, so the two lines below clear the URL
  // and set the count to 0 without a separate branch.
  const StartSparvoNews news = answer.SparvoNews.value_or(StartSparvoNews{});
  PlayerProps::SetSparvoNewsUrl(news.Url);
  PlayerProps::SetSparvoNewsUnreadCount(SparvoAPI::CountUnreadNews(news));
  // A missing "asset_base_url" was read as an empty string, which the check refuses, so that
  // answer also ends in the warning and leaves the stored base alone.
  if (SparvoAPI::IsAcceptedAssetBaseUrl(answer.UrlBaseAsset))
    PlayerProps::SetBaseURLForAsset(answer.UrlBaseAsset);
  else
    Engine::Debug::LogWarning("[SparvoAPI] The start answer's asset base URL is not an absolute " +
                              BuildConfig::Scheme() + " URL; the content base URL stays.");
}

}  // namespace

void to_json(Value& json, const StartPayload& payload) {
  json = Value::object({{"user_data", Engine::Json::FromStringMap(payload.UserData)}});
}

void from_json(const Value& json, StartSparvoNewsItem& item) {
  RequireObject(json, "A news item");
  item.Id = Member<std::string>(json, "news_ID");
  item.ReleaseDate = Member<std::string>(json, "release_date");
  item.ReleaseTimestamp = Member<int64_t>(json, "release_timestamp");
}

void from_json(const Value& json, StartSparvoNews& news) {
  RequireObject(json, "The news");
  news.News = Member<std::vector<StartSparvoNewsItem>>(json, "news");
  news.Url = Member<std::string>(json, "url");
  news.Version = Member<std::string>(json, "version");
}

void from_json(const Value& json, StartResponse& response) {
  RequireObject(json, "The start answer");
  // An absent or null member leaves the optional unset, where Member would have given an empty
  // StartSparvoNews.
  const Value* news = Engine::Json::FindIgnoreCase(json, "sparvo_news");
  if (news && !news->is_null()) response.SparvoNews = news->get<StartSparvoNews>();
  response.UrlBaseAsset = Member<std::string>(json, "asset_base_url");
}

StartPayload SparvoAPI::BuildPayload() {
  StartPayload payload;
  payload.UserData["uid"] = Engine::Sdk::AnalyticsSdk::GetUserId();
  payload.UserData["locale"] = Loc::LocalizationManager::CurrentCulture().Name();
  // UserData maps strings to strings, so this is sent as the text "{}" and not as a nested object.
  payload.UserData["remote_configs"] = "{}";
  payload.UserData["app_version"] = Engine::Device::Current().App().version;
  if (Engine::SettingsStore::HasKey(GuidKey)) payload.UserData["extra_uids"] = Engine::SettingsStore::GetString(GuidKey);
  return payload;
}

bool SparvoAPI::IsAcceptedAssetBaseUrl(std::string_view url) {
  const std::string prefix = BuildConfig::Scheme() + "://";
  // This also protects the comparison below, which reads prefix.size() characters from url. With
  // the scheme "https" the prefix has 8 characters, so a URL needs at least 9 to go on.
  if (url.size() <= prefix.size()) return false;
  const bool schemeMatches = std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
    // The cast matters because std::tolower is undefined for negative values, which a signed char
    // gives for non-ASCII bytes.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  if (!schemeMatches) return false;
  const std::string_view rest = url.substr(prefix.size());
  // With no slash, find returns npos and the minimum makes the whole rest the host. For
  // "host:8080/a/b" hostEnd is 9, which gives the host "host:8080" and the path "/a/b".
  const size_t hostEnd = std::min(rest.find('/'), rest.size());
  const std::string_view host = rest.substr(0, hostEnd);
  // The empty test must come first, since front() needs a character. A leading colon would be a
  // port with no host.
  if (host.empty() || host.front() == ':' || !std::all_of(host.begin(), host.end(), IsHostCharacter)) return false;
  const std::string_view path = rest.substr(hostEnd);
  // An empty path passes, because all_of is true for an empty range.
  return std::all_of(path.begin(), path.end(), IsPathCharacter);
}

int SparvoAPI::CountUnreadNews(const StartSparvoNews& news) {
  const int64_t lastSeen = Utility::DateTimeUtility::ToUtcUnixTime(PlayerProps::LastTimeSparvoNewsSeen());
  const int64_t now = Utility::DateTimeUtility::ToUtcUnixTime(Utility::DateTimeUtility::GameNow());
  return static_cast<int>(std::count_if(news.News.begin(), news.News.end(), [&](const StartSparvoNewsItem& item) {
    // With lastSeen 100 and now 200, an item stamped 150 counts, while those stamped 100 or 200 do
    // not. Items dated in the future stay out until their time has passed.
    return item.ReleaseTimestamp > lastSeen && item.ReleaseTimestamp < now;
  }));
}

void SparvoAPI::FetchStartThen(std::function<void()> done) {
  Value payload = BuildPayload();
  Network::VelmoNetwork::Post<StartResponse>(
      BuildConfig::BaseAPIURL() + "/start", payload,
      [done = std::move(done)](const Network::ServerResponseData<StartResponse>& response) {
        // Storing comes before the callback, so a caller that reads the preferences in done sees
        // the values of this answer.
        Store(response);
        // Calling an empty std::function would throw, so a caller may pass none.
        if (done) done();
      });
}

Engine::Task<bool> SparvoAPI::FetchStartEndpoint() {
  Engine::TaskCompletionSource<bool> completion;
  // The callback keeps its own copy of the source, because the local one ends with this function
  // while the answer may come later. This relies on copies completing the same task.
  FetchStartThen([completion]() mutable { completion.TrySetResult(true); });
  return completion.GetTask();
}

}  // namespace Velmo::Sparvo
