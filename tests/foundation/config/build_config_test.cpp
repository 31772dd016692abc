/*
 * Checks how BuildConfig turns the packaged Resources/BuildConfig.json into the answers of its
 * static getters. A test ships a text, which writes the file and points Engine::Paths at the
 * temporary folder, and then calls getters, which read that text or throw. The packaged path and
 * the environment variables are shared by the whole process, so the fixture resets the first and
 * the test that sets variables clears them again. The last test reads the real resource in the
 * source tree instead.
 */
#include "foundation/config/build_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/io/paths.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::Sparvo::BuildConfig;

// Points the packaged data folder at a temporary one holding the given BuildConfig text.
class BuildConfigTest : public Testing::EngineTest {
 protected:
  // This body runs before the member packaged is destroyed, so the shared path is reset while the
  // folder object it came from still exists.
  ~BuildConfigTest() override { Engine::Paths::Reset(); }
  // May be called several times in one test: create_directories accepts an existing folder and
  // ofstream truncates the old file. Tests that ship one text after another rely on the next
  // getter seeing the new one.
  void Ship(const std::string& text) {
    std::filesystem::create_directories(packaged.Path() / "Resources");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is set and a getter can read it.
    std::ofstream(packaged.Path() / "Resources" / "BuildConfig.json") << text;
    Engine::Paths::SetPackaged(packaged.Path());
  }
  // Asks for the banner id whatever key is broken. A fault in game_analytics or setupAnalytics
  // must therefore surface from an unrelated getter, which means the resource is checked as a
  // whole.
  void ExpectFault(const std::string& text, const std::string& mentions) {
    Ship(text);
    try {
      BuildConfig::BannerAdUnitID();
      ADD_FAILURE() << "no fault for " << text;
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_TRUE(message.starts_with("BuildConfig: ")) << message;
      // An empty mentions is found at position 0 of any message, so such a case checks the
      // exception type and the prefix alone.
      EXPECT_NE(message.find(mentions), std::string::npos) << message;
    }
  }
  Testing::TempDir packaged;
};

TEST_F(BuildConfigTest, GettersOfACompleteResource) {
  Ship(R"({"Environment": "production", "ApiEndpoint": "api.example.com/v2/", "AdjustAPIKey": "adj",
           "adjust_events": {"level": "e1"},
           "game_analytics": {"game_key": "gk", "secret_key": "sk"},
           "AdUnits": {"banner": "b1", "interstitial": "i1", "rewarded": "r1"},
           "amazon": {"app_id": "a1", "leader_slot_id": "l1", "banner_slot_id": "s1"},
           "AWS": {"applicationID": "app", "apiKey": "key"}, "Unknown": 1})");
  EXPECT_EQ(BuildConfig::Environment(), "production");
  // Scheme, "://" and endpoint are joined as they stand; the endpoint's trailing slash survives.
  EXPECT_EQ(BuildConfig::BaseAPIURL(), "https://api.example.com/v2/");
  EXPECT_EQ(BuildConfig::AdjustAPIKey(), "adj");
  EXPECT_EQ(BuildConfig::AnalyticsGameKey(), "gk");
  EXPECT_EQ(BuildConfig::AnalyticSecretKey(), "sk");
  EXPECT_EQ(BuildConfig::BannerAdUnitID(), "b1");
  EXPECT_EQ(BuildConfig::InterstitialAdUnitID(), "i1");
  EXPECT_EQ(BuildConfig::RewardedAdUnitID(), "r1");
  EXPECT_EQ(BuildConfig::AmazonAppID(), "a1");
  EXPECT_EQ(BuildConfig::AmazonLeaderSlotID(), "l1");
  EXPECT_EQ(BuildConfig::AmazonBannerSlotID(), "s1");
  EXPECT_EQ(BuildConfig::AWSApplicationID(), "app");
  EXPECT_EQ(BuildConfig::AWSApiKey(), "key");
  EXPECT_EQ(BuildConfig::Instance().AdjustEvents.at("level"), "e1");
  // Production hosts are TLS unless the build says otherwise; no request key unless set.
  EXPECT_EQ(BuildConfig::Scheme(), "https");
  EXPECT_EQ(BuildConfig::RequestAPIKey(), "");
}

// Absent entries fall back in three ways: nullopt, an empty string, or a fixed text such as "NA".
// Callers have to test for the right one.
TEST_F(BuildConfigTest, FallbacksOfAbsentEntries) {
  Ship(R"({"AdUnits": {"Banner": "b1", "interstitial": "i1"}, "game_analytics": {"game_key": "gk"}})");
  EXPECT_EQ(BuildConfig::Environment(), std::nullopt);
  // Without an endpoint the URL is just the default scheme, not an empty string.
  EXPECT_EQ(BuildConfig::BaseAPIURL(), "https://");
  EXPECT_EQ(BuildConfig::AdjustAPIKey(), std::nullopt);
  EXPECT_EQ(BuildConfig::BannerAdUnitID(), "");  // keys match with their case
  EXPECT_EQ(BuildConfig::InterstitialAdUnitID(), "i1");
  EXPECT_EQ(BuildConfig::RewardedAdUnitID(), "");
  EXPECT_EQ(BuildConfig::AmazonAppID(), "NA");
  EXPECT_EQ(BuildConfig::AmazonLeaderSlotID(), "NA");
  EXPECT_EQ(BuildConfig::AmazonBannerSlotID(), "NA");
  EXPECT_EQ(BuildConfig::AWSApplicationID(), "NoApplicationID");
  EXPECT_EQ(BuildConfig::AWSApiKey(), "NoApiKey");
  EXPECT_EQ(BuildConfig::AnalyticsGameKey(), "gk");
  // The game_analytics object is there but lacks this key, which gives nullopt; the placeholder
  // text belongs to the case where the whole object is absent.
  EXPECT_EQ(BuildConfig::AnalyticSecretKey(), std::nullopt);
  EXPECT_TRUE(BuildConfig::Instance().AdjustEvents.empty());
}

// With no game_analytics object both getters give a placeholder, so a value being present does not
// mean that a key was configured.
TEST_F(BuildConfigTest, PlaceholderAnalyticsKeysWithoutTheirObject) {
  Ship(R"({"AdUnits": {}})");
  EXPECT_EQ(BuildConfig::AnalyticsGameKey(), "NoAnalyticsGameKey");
  EXPECT_EQ(BuildConfig::AnalyticSecretKey(), "NoAnalyticsSecretKey");
}

TEST_F(BuildConfigTest, ServerSettingsOfALocalSetUp) {
  Ship(R"({"AdUnits": {}, "Scheme": "http", "ApiEndpoint": "127.0.0.1:8642/api", "ContentHost": "127.0.0.1:8642",
           "ProbeHost": "localhost:9000", "RequestAPIKey": "k"})");
  EXPECT_EQ(BuildConfig::BaseAPIURL(), "http://127.0.0.1:8642/api");
  EXPECT_EQ(BuildConfig::ContentHostURL(), "http://127.0.0.1:8642");
  EXPECT_EQ(BuildConfig::ProbeBaseURL(), "http://localhost:9000");
  EXPECT_EQ(BuildConfig::RequestAPIKey(), "k");
}

// A local set-up or a test moves each server to a port of its own.
TEST_F(BuildConfigTest, TheEnvironmentMovesTheServers) {
  Ship(R"({"AdUnits": {}, "Scheme": "http", "ContentHost": "127.0.0.1:8642", "AnalyticsHost": "127.0.0.1:8643",
           "AccountHost": "127.0.0.1:8644", "ApiEndpoint": "127.0.0.1:8642/api", "ProbeHost": "127.0.0.1:8642"})");
  // Pairs a variable with a getter it moves. The content variable has two rows because it also
  // moves the probe URL, which has the same host and port in this resource.
  const struct {
    const char* variable;
    std::string (*url)();
    const char* configured;
  } servers[] = {{"SPARVO_CONTENT_HOST", &BuildConfig::ContentHostURL, "http://127.0.0.1:8642"},
                 {"SPARVO_CONTENT_HOST", &BuildConfig::ProbeBaseURL, "http://127.0.0.1:8642"},
                 {"SPARVO_ANALYTICS_HOST", &BuildConfig::AnalyticsHostURL, "http://127.0.0.1:8643"},
                 {"SPARVO_ACCOUNT_HOST", &BuildConfig::AccountHostURL, "http://127.0.0.1:8644"}};
  for (const auto& server : servers) {
    SCOPED_TRACE(server.variable);
    setenv(server.variable, "127.0.0.1:9999", 1);
    // The resource is not shipped again between these calls, so the override has to be looked up
    // after loading rather than frozen into the loaded values.
    EXPECT_EQ(server.url(), "http://127.0.0.1:9999");
    // A variable that is set but empty counts as unset, and the configured host comes back.
    setenv(server.variable, "", 1);
    EXPECT_EQ(server.url(), server.configured);
    // Cleared before the next row, since the two content rows and any later test share the process
    // environment.
    unsetenv(server.variable);
  }
  setenv("SPARVO_CONTENT_HOST", "127.0.0.1:9999", 1);
  EXPECT_EQ(BuildConfig::BaseAPIURL(), "http://127.0.0.1:9999/api");
  unsetenv("SPARVO_CONTENT_HOST");
  EXPECT_EQ(BuildConfig::BaseAPIURL(), "http://127.0.0.1:8642/api");
}

TEST_F(BuildConfigTest, TheEventBackendsHostAndFlags) {
  Ship(R"({"AdUnits": {}, "Scheme": "http", "AnalyticsHost": "127.0.0.1:8643", "setupAnalytics": true})");
  EXPECT_EQ(BuildConfig::AnalyticsHostURL(), "http://127.0.0.1:8643");
  EXPECT_TRUE(BuildConfig::SetupAnalytics());
  // An absent flag reads as false. Enabling analytics for the run then turns this one on without
  // any change to the resource.
  EXPECT_FALSE(BuildConfig::SetupRemoteConfig());
  BuildConfig::EnableAnalyticsForRun();
  EXPECT_TRUE(BuildConfig::SetupRemoteConfig());
}

// AdUnits has to be present and an object, though an empty one will do, as the other tests show.
// The remaining cases each give one key a value of the wrong type or break the document itself.
TEST_F(BuildConfigTest, PackagingFaultsNameTheResourceAndTheKey) {
  ExpectFault(R"({"ApiEndpoint": "x"})", "AdUnits");
  ExpectFault(R"({"AdUnits": null})", "AdUnits");
  ExpectFault(R"({"AdUnits": {"banner": {"nested": 1}}})", "AdUnits");
  ExpectFault(R"({"AdUnits": {}, "game_analytics": "gk"})", "game_analytics");
  ExpectFault(R"({"AdUnits": {}, "ApiEndpoint": ["a"]})", "ApiEndpoint");
  ExpectFault(R"({"AdUnits": {}, "setupAnalytics": "often"})", "setupAnalytics");
  ExpectFault("not json", "");
  ExpectFault("[1, 2]", "object");
}

TEST_F(BuildConfigTest, AFaultNeverQuotesTheResourcesText) {
  // The first text stops inside a string and the second has an unquoted value, so both fail in the
  // parser. "secret" occurs in both, and finding it in the message would mean that part of the
  // resource leaked into it.
  for (const std::string text : {R"({"AdUnits": {}, "AWS": {"apiKey": "secret-backend-key)",
                                 R"({"AdUnits": {}, "game_analytics": {"secret_key": secret-analytics-key}})"}) {
    Ship(text);
    try {
      BuildConfig::AWSApiKey();
      ADD_FAILURE() << "no fault for " << text;
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("syntax error"), std::string::npos) << message;
      EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    }
  }
}

// The folder is set with no file in it, so the first getter throws. That failure must not stick:
// once the file is shipped, the same process reads it.
TEST_F(BuildConfigTest, AMissingResourceIsAFaultUntilItAppears) {
  Engine::Paths::SetPackaged(packaged.Path());
  EXPECT_THROW(BuildConfig::BaseAPIURL(), std::runtime_error);
  Ship(R"({"AdUnits": {"rewarded": "r"}})");
  EXPECT_EQ(BuildConfig::RewardedAdUnitID(), "r");
}

TEST_F(BuildConfigTest, TheShippedResourcePointsAtTheLocalServerWithSampleKeys) {
  Engine::Paths::SetPackaged(Testing::SourceDir() / "content");
  EXPECT_EQ(BuildConfig::Scheme(), "http");
  // Only the start is compared, so the port may change here; the analytics host below is pinned
  // with its port.
  EXPECT_TRUE(BuildConfig::BaseAPIURL().starts_with("http://127.0.0.1:"));
  EXPECT_TRUE(BuildConfig::ContentHostURL().starts_with("http://127.0.0.1:"));
  EXPECT_TRUE(BuildConfig::ProbeBaseURL().starts_with("http://127.0.0.1:"));
  EXPECT_EQ(BuildConfig::RequestAPIKey(), "");
  // The own event backend ships dormant, pointed at the local collector.
  EXPECT_EQ(BuildConfig::AnalyticsHostURL(), "http://127.0.0.1:8643");
  EXPECT_FALSE(BuildConfig::SetupAnalytics());
  EXPECT_FALSE(BuildConfig::SetupRemoteConfig());
  EXPECT_EQ(BuildConfig::FacebookAppID(), "7319846270935824");
  // The starred getters return optionals, so the shipped resource must hold those three keys for
  // the dereference to be valid.
  for (const std::string& key :
       {*BuildConfig::AdjustAPIKey(), *BuildConfig::AnalyticsGameKey(), *BuildConfig::AnalyticSecretKey(),
        BuildConfig::AWSApiKey(), BuildConfig::AWSApplicationID(), BuildConfig::BannerAdUnitID(),
        BuildConfig::InterstitialAdUnitID(), BuildConfig::RewardedAdUnitID(), BuildConfig::AmazonAppID()})
    EXPECT_TRUE(key.starts_with("sample-")) << key;
}

}  // namespace
