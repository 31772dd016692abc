#pragma once
// BuildConfig: the settings that differ between builds, read once per run from the packaged
// JSON resource "BuildConfig" (the first getter loads it). Nothing writes them.
//
// Besides the members below, a build sets where its servers are: "Scheme" ("https" when
// absent, "http" for a local set-up), "ApiEndpoint" (host and path of the API), "ContentHost"
// (host of the content server) and "ProbeHost" (host of the web server that answers the
// connectivity probe); and "RequestAPIKey", the key VelmoNetwork sends as "apikey" (none when
// absent). Keys are never logged.
//
// A missing resource, a text that is not a JSON object, a value of the wrong kind or a missing
// "AdUnits" object are packaging faults: the getter throws std::runtime_error naming
// "BuildConfig" and the key, and the next getter tries again. The message never quotes the
// resource's text (a syntax error's "last read" part is left out), so no key reaches a log.
#include <optional>
#include <string>

#include "engine/io/json.h"

namespace Velmo::Sparvo {

struct BuildConfigData {
  struct AnalyticsKeys {
    AnalyticsKeys(std::optional<std::string> gameKey, std::optional<std::string> secretKey)
        : GameKey(std::move(gameKey)), SecretKey(std::move(secretKey)) {}
    std::optional<std::string> GameKey;
    std::optional<std::string> SecretKey;
  };

  std::optional<std::string> Environment;
  std::optional<std::string> AdjustAPIKey;
  // The Facebook application identifier the attribution SDK is configured with.
  std::optional<std::string> FacebookAppID;
  Engine::Json::StringMap AdjustEvents;
  std::optional<std::string> ApiEndpoint;
  AnalyticsKeys Analytics{"NoAnalyticsGameKey", "NoAnalyticsSecretKey"};
  Engine::Json::StringMap AdUnits;
  Engine::Json::StringMap Amazon;
  Engine::Json::StringMap AWS;

  std::optional<std::string> Scheme;
  std::optional<std::string> ContentHost;
  std::optional<std::string> ProbeHost;
  std::optional<std::string> RequestAPIKey;

  // The own event backend: its gateway's host, and whether uploads and the per-user remote
  // configuration run (both off in the shipped configuration).
  std::optional<std::string> AnalyticsHost;
  bool setupAnalytics = false;
  bool setupRemoteConfig = false;
  // The account server's host.
  std::optional<std::string> AccountHost;
  // The application store's details page; a package's page is it followed by "?id=<package>".
  std::optional<std::string> StoreURL;
  // The base address of the maker's cross-application link service.
  std::optional<std::string> LinkServiceURL;
  // The customer-service chat page, the service registration number shown in the settings and
  // the public page that looks it up.
  std::optional<std::string> CustomerServiceChatURL;
  std::optional<std::string> RegistrationNumber;
  std::optional<std::string> RegistrationLookupURL;

  // Reads the resource text; throws std::runtime_error as described above.
  static BuildConfigData Read(std::string_view text);
};

class BuildConfig {
 public:
  // The record of this run (loaded on first use).
  static const BuildConfigData& Instance();

  static std::optional<std::string> Environment();
  // Scheme() + "://" + ApiEndpoint; just the scheme and "://" without an endpoint.
  static std::string BaseAPIURL();
  static std::optional<std::string> AdjustAPIKey();
  static std::string FacebookAppID();
  static std::string AWSApplicationID();
  static std::string AWSApiKey();
  static std::string BannerAdUnitID();
  static std::string InterstitialAdUnitID();
  static std::string RewardedAdUnitID();
  static std::string AmazonAppID();
  static std::string AmazonLeaderSlotID();
  static std::string AmazonBannerSlotID();
  static std::optional<std::string> AnalyticsGameKey();
  static std::optional<std::string> AnalyticSecretKey();

  // Where the servers are.
  static std::string Scheme();
  // Scheme() + "://" + ContentHost, without a trailing slash. The environment variable
  // SPARVO_CONTENT_HOST (host and port), when set, stands for ContentHost: a local set-up or a
  // test serves the content on a port of its own. The content server also answers the API and
  // the probe: the variable moves BaseAPIURL's host and ProbeBaseURL with it.
  static std::string ContentHostURL();
  // Scheme() + "://" + ProbeHost.
  static std::string ProbeBaseURL();
  // The "apikey" of every request; empty when the build sets none.
  static std::string RequestAPIKey();

  // Scheme() + "://" + AnalyticsHost, or SPARVO_ANALYTICS_HOST when set (as ContentHostURL).
  static std::string AnalyticsHostURL();
  // Scheme() + "://" + AccountHost, or SPARVO_ACCOUNT_HOST when set (as ContentHostURL).
  static std::string AccountHostURL();
  // The store's details page; empty when the build sets none.
  static std::string StoreURL();
  // The link service's base address; empty when the build sets none.
  static std::string LinkServiceURL();
  // The settings' outside addresses and registration text; empty when the build sets none.
  static std::string CustomerServiceChatURL();
  static std::string RegistrationNumber();
  static std::string RegistrationLookupURL();
  static bool SetupAnalytics();
  static bool SetupRemoteConfig();
  // Turns both flags on for this run (the runner's --analytics), whatever the resource says.
  static void EnableAnalyticsForRun();
};

}  // namespace Velmo::Sparvo
