/*
 * Turns the packaged JSON text into one record and answers the getters from it. The first call
 * that needs the record loads and parses the text, and the application's service keeps the result
 * for later calls. The getters supply the fallbacks for absent values, and those for servers also
 * put the scheme in front and let an environment variable replace the host. The analytics switch
 * for the run sits beside the record, not in it.
 */
#include "foundation/config/build_config.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/io/resources.h"

namespace Velmo::Sparvo {
namespace {

constexpr const char* kResource = "BuildConfig";

struct BuildConfigState final : Engine::Service {
  // Empty until a read succeeds, which is what makes the next getter try again after a failure.
  std::optional<BuildConfigData> data;
  bool analyticsForRun = false;
};

// The fallback stands in for an absent key only; a key present with an empty text gives that empty
// text.
std::string Entry(const Engine::Json::StringMap& map, const std::string& key, const char* fallback) {
  auto it = map.find(key);
  return it == map.end() ? std::string(fallback) : it->second;
}

// A map that may be absent (an empty map then); `required` maps must be there.
Engine::Json::StringMap ReadMap(const Engine::Json::Value& root, const char* key, bool required) {
  auto map = Engine::Json::OptionalStringMap(root, key);
  if (!map) {
    // Thrown inside Read's try block, so it reaches the caller as a std::runtime_error prefixed
    // with the resource name.
    if (required) throw Engine::JsonError("Missing required property '" + std::string(key) + "'.");
    return {};
  }
  return *map;
}

// Scheme() goes through Instance(), so this must not be called from Read: the record is not stored
// yet and the load would start over.
std::string WithScheme(const std::optional<std::string>& host) {
  return BuildConfig::Scheme() + "://" + host.value_or("");
}

// A host and port the environment variable names, when set, or the configured host: a local
// set-up or a test serves on a port of its own.
std::string HostURL(const char* variable, const std::optional<std::string>& configured) {
  // A variable set to an empty text counts as unset. Only the host is replaced; the scheme still
  // comes from the record.
  if (const char* host = std::getenv(variable); host && *host) return WithScheme(std::string(host));
  return WithScheme(configured);
}

}  // namespace

BuildConfigData BuildConfigData::Read(std::string_view text) {
  using Engine::Json::Optional;
  try {
    const Engine::Json::Value root = Engine::Json::Parse(text);
    // An array or a bare number is valid JSON too, so parsing alone does not prove there are
    // properties to read.
    if (!root.is_object()) throw Engine::JsonError("The document is not a JSON object.");
    BuildConfigData d;
    d.Environment = Optional<std::string>(root, "Environment");
    d.AdjustAPIKey = Optional<std::string>(root, "AdjustAPIKey");
    d.FacebookAppID = Optional<std::string>(root, "FacebookAppID");
    d.AdjustEvents = ReadMap(root, "adjust_events", false);
    d.ApiEndpoint = Optional<std::string>(root, "ApiEndpoint");
    // When the object is absent or null, the defaults given in the header stay. When it is there,
    // both keys are replaced, so one missing inside it becomes an empty optional, not the default
    // text.
    if (const Engine::Json::Value* keys = Engine::Json::Find(root, "game_analytics"); keys && !keys->is_null()) {
      if (!keys->is_object()) throw Engine::JsonError("'game_analytics' must be an object.");
      d.Analytics = {Optional<std::string>(*keys, "game_key"), Optional<std::string>(*keys, "secret_key")};
    }
    // The object must be there, but its members need not be: a missing ad unit shows up later as
    // an empty id from its getter.
    d.AdUnits = ReadMap(root, "AdUnits", true);
    d.Amazon = ReadMap(root, "amazon", false);
    d.AWS = ReadMap(root, "AWS", false);
    d.Scheme = Optional<std::string>(root, "Scheme");
    d.ContentHost = Optional<std::string>(root, "ContentHost");
    d.ProbeHost = Optional<std::string>(root, "ProbeHost");
    d.RequestAPIKey = Optional<std::string>(root, "RequestAPIKey");
    d.AnalyticsHost = Optional<std::string>(root, "AnalyticsHost");
    d.AccountHost = Optional<std::string>(root, "AccountHost");
    d.StoreURL = Optional<std::string>(root, "StoreURL");
    d.LinkServiceURL = Optional<std::string>(root, "LinkServiceURL");
    d.CustomerServiceChatURL = Optional<std::string>(root, "CustomerServiceChatURL");
    d.RegistrationNumber = Optional<std::string>(root, "RegistrationNumber");
    d.RegistrationLookupURL = Optional<std::string>(root, "RegistrationLookupURL");
    d.setupAnalytics = Optional<bool>(root, "setupAnalytics").value_or(false);
    d.setupRemoteConfig = Optional<bool>(root, "setupRemoteConfig").value_or(false);
    return d;
  } catch (const Engine::JsonError& e) {
    // A syntax error tells what it read last, which may be part of a key.
    std::string message = e.what();
    // Cuts from the marker to the end: "Bad token; last read: abc" becomes "Bad token". Messages
    // without the marker pass whole.
    if (const size_t quote = message.find("; last read:"); quote != std::string::npos) message.erase(quote);
    throw std::runtime_error(std::string(kResource) + ": " + message);
  }
}

// The record is not assigned again once set, so the reference stays good as long as the
// application's service does.
const BuildConfigData& BuildConfig::Instance() {
  auto& state = Engine::Application::Current().GetService<BuildConfigState>();
  if (!state.data) {
    const auto text = Engine::Resources::LoadText(kResource);
    if (!text) throw std::runtime_error(std::string(kResource) + ": the packaged resource is missing");
    // If Read throws, the assignment does not happen and data stays empty.
    state.data = BuildConfigData::Read(*text);
  }
  return *state.data;
}

std::optional<std::string> BuildConfig::Environment() { return Instance().Environment; }
std::string BuildConfig::BaseAPIURL() {
  // The content server answers the API too: a moved content host moves the API's host.
  const std::string endpoint = Instance().ApiEndpoint.value_or("");
  if (const char* host = std::getenv("SPARVO_CONTENT_HOST"); host && *host) {
    // Everything from the first slash on is kept: with the endpoint "api.example/v2" and the
    // variable "local:81", the result is the scheme followed by "local:81/v2". An endpoint without
    // a slash adds nothing. This relies on ApiEndpoint carrying no scheme, whose own slashes would
    // be found first.
    const size_t path = endpoint.find('/');
    return WithScheme(std::string(host) + (path == std::string::npos ? "" : endpoint.substr(path)));
  }
  return WithScheme(Instance().ApiEndpoint);
}
std::optional<std::string> BuildConfig::AdjustAPIKey() { return Instance().AdjustAPIKey; }
std::string BuildConfig::FacebookAppID() { return Instance().FacebookAppID.value_or(""); }
// An absent AWS or Amazon value gives a placeholder text, while an absent ad unit gives an empty
// one, so a test for emptiness detects only the latter.
std::string BuildConfig::AWSApplicationID() { return Entry(Instance().AWS, "applicationID", "NoApplicationID"); }
std::string BuildConfig::AWSApiKey() { return Entry(Instance().AWS, "apiKey", "NoApiKey"); }
std::string BuildConfig::BannerAdUnitID() { return Entry(Instance().AdUnits, "banner", ""); }
std::string BuildConfig::InterstitialAdUnitID() { return Entry(Instance().AdUnits, "interstitial", ""); }
std::string BuildConfig::RewardedAdUnitID() { return Entry(Instance().AdUnits, "rewarded", ""); }
std::string BuildConfig::AmazonAppID() { return Entry(Instance().Amazon, "app_id", "NA"); }
std::string BuildConfig::AmazonLeaderSlotID() { return Entry(Instance().Amazon, "leader_slot_id", "NA"); }
std::string BuildConfig::AmazonBannerSlotID() { return Entry(Instance().Amazon, "banner_slot_id", "NA"); }
// Passed on as an optional, so the caller can tell an absent key from an empty one.
std::optional<std::string> BuildConfig::AnalyticsGameKey() { return Instance().Analytics.GameKey; }
std::optional<std::string> BuildConfig::AnalyticSecretKey() { return Instance().Analytics.SecretKey; }

std::string BuildConfig::Scheme() { return Instance().Scheme.value_or("https"); }
std::string BuildConfig::ContentHostURL() { return HostURL("SPARVO_CONTENT_HOST", Instance().ContentHost); }
std::string BuildConfig::ProbeBaseURL() { return HostURL("SPARVO_CONTENT_HOST", Instance().ProbeHost); }
std::string BuildConfig::RequestAPIKey() { return Instance().RequestAPIKey.value_or(""); }
std::string BuildConfig::AnalyticsHostURL() { return HostURL("SPARVO_ANALYTICS_HOST", Instance().AnalyticsHost); }
std::string BuildConfig::AccountHostURL() { return HostURL("SPARVO_ACCOUNT_HOST", Instance().AccountHost); }
std::string BuildConfig::StoreURL() { return Instance().StoreURL.value_or(""); }
std::string BuildConfig::LinkServiceURL() { return Instance().LinkServiceURL.value_or(""); }
std::string BuildConfig::CustomerServiceChatURL() { return Instance().CustomerServiceChatURL.value_or(""); }
std::string BuildConfig::RegistrationNumber() { return Instance().RegistrationNumber.value_or(""); }
std::string BuildConfig::RegistrationLookupURL() { return Instance().RegistrationLookupURL.value_or(""); }

// The run's switch is tested first; when it is on, the record is not loaded, and a missing
// resource does not throw here.
bool BuildConfig::SetupAnalytics() {
  return Engine::Application::Current().GetService<BuildConfigState>().analyticsForRun || Instance().setupAnalytics;
}
bool BuildConfig::SetupRemoteConfig() {
  return Engine::Application::Current().GetService<BuildConfigState>().analyticsForRun || Instance().setupRemoteConfig;
}
// Does not need the record, so it can be called before the first load, and a later load does not
// undo it.
void BuildConfig::EnableAnalyticsForRun() {
  Engine::Application::Current().GetService<BuildConfigState>().analyticsForRun = true;
}

}  // namespace Velmo::Sparvo
