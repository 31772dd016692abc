// The start call against the content server on loopback: the exact body, what an answer
// stores, what a failure resets, which asset base URLs are taken, and the unread-news bounds.
#include "shell/api/sparvo_api.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/sdk/analytics_sdk.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/network/velmo_network.h"
#include "foundation/prefs/player_props.h"
#include "foundation/util/date_time_utility.h"
#include "tests/support/engine_test.h"
#include "tests/support/http/pump.h"
#include "tools/content_server/content_server.h"

namespace {

using Velmo::Sparvo::PlayerProps;
using Velmo::Sparvo::SparvoAPI;
using Velmo::Sparvo::StartSparvoNews;

// Keys of the build configuration that must never reach a log line or a stored file.
constexpr const char* kKeys[] = {"request-key-3f9a", "attribution-token-77b1", "analytics-game-key-c2d4",
                                 "analytics-secret-9e0f", "backend-api-key-51aa", "banner-unit-6b6b"};

// The fixture runs the start call over real HTTP against a content server on loopback, which
// serves a temporary copy of the sample content. The build configuration shipped by the fixture
// points the network component at that server, and a test pumps the application until the call's
// task ends. It then checks the request bodies kept by the server, the player properties and the
// log. Paths, clock and settings store are shared by the whole process, so the destructor puts
// them back.
class SparvoApiTest : public Testing::EngineTest {
 protected:
  SparvoApiTest() {
    Engine::SystemClock::SetLocalOffset(Engine::TimeSpan(0));
    // The fixed time is the upper bound for unread news, so the counts below don't depend on the
    // day the tests run.
    Engine::SystemClock::SetFixed(Engine::DateTime(2027, 1, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
    Engine::Paths::SetPersistent(dir.Path() / "data");
    Engine::Paths::SetPackaged(dir.Path() / "packaged");
    // The store is switched to its file only after the persistent path points into the temporary
    // directory. The destructor repeats the call once the paths are reset.
    Engine::SettingsStore::UseFile();
    // The directory must exist first, because copy_file and the stream that writes the build
    // configuration don't create parent directories.
    std::filesystem::create_directories(dir.Path() / "packaged" / "Resources");
    std::filesystem::copy_file(Testing::SourceDir() / "content/Resources/SupportedLanguages.json",
                               dir.Path() / "packaged/Resources/SupportedLanguages.json");
    std::filesystem::copy(Testing::SourceDir() / "content/Resources/LocalisationTextResources",
                          dir.Path() / "packaged/Resources/LocalisationTextResources",
                          std::filesystem::copy_options::recursive);
    // The packaged sample answer of the content build.
    std::filesystem::copy(Testing::SourceDir() / "content/server", dir.Path() / "content",
                          std::filesystem::copy_options::recursive);
    // Port 0 leaves the choice of a free port to the system. The number returned goes into the
    // build configuration, so the server has to start before that is written.
    port = server.Start(0);
    ShipBuildConfig("/api");
    Engine::GameObject::Create("Main").AddComponent<Velmo::Network::VelmoNetwork>();
    Engine::Sdk::AnalyticsSdk::Initialize();
    Frame();
  }
  ~SparvoApiTest() override {
    server.Stop();
    Engine::Paths::Reset();
    Engine::SettingsStore::UseFile();
    Engine::SystemClock::UseRealClock();
    Engine::SystemClock::UseProcessZone();
  }

  void ShipBuildConfig(const std::string& apiPath) {
    const Engine::Json::Value config = {
        {"Scheme", "http"},
        {"ApiEndpoint", "127.0.0.1:" + std::to_string(port) + apiPath},
        {"RequestAPIKey", kKeys[0]},
        {"AdjustAPIKey", kKeys[1]},
        {"game_analytics", {{"game_key", kKeys[2]}, {"secret_key", kKeys[3]}}},
        {"AWS", {{"apiKey", kKeys[4]}}},
        {"AdUnits", {{"banner", kKeys[5]}}}};
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything reads it.
    std::ofstream(dir.Path() / "packaged/Resources/BuildConfig.json") << config.dump();
  }
  // Runs the start call to its end.
  void Fetch() {
    auto task = SparvoAPI::FetchStartEndpoint();
    ASSERT_TRUE(Testing::PumpUntil(app, [&] { return task.IsCompleted(); }));
    // The task also gives true for an answer that is treated as a failure, as the wrongly shaped
    // one further down shows. Tests must look at the stored properties to tell the two apart.
    EXPECT_TRUE(task.Result());
  }
  // The body is compared as text, so the order of the entries matters too. The extra part goes in
  // after app_version, inside user_data; the two closing braces end user_data and the whole
  // object.
  std::string ExpectedBody(const std::string& extra) const {
    return R"({"user_data":{"uid":")" + Engine::Sdk::AnalyticsSdk::GetUserId() + R"(","locale":")" +
           Velmo::Loc::LocalizationManager::CurrentCulture().Name() +
           R"(","remote_configs":"{}","app_version":"1.0.0")" + extra + "}}";
  }

  // Declared before the server, which takes its paths from it, so the directory is made first and
  // removed last.
  Testing::TempDir dir;
  ContentServer::Server server{dir.Path() / "content", dir.Path() / "inbox.jsonl"};
  int port = 0;
};

TEST_F(SparvoApiTest, TheBodyHasFourEntriesAndTheGuidSettingMakesAFifth) {
  // 36 is the length of a GUID written with hyphens. Together with the check below it makes sure
  // the expected body isn't built from empty values, which would match an equally empty request.
  ASSERT_EQ(Engine::Sdk::AnalyticsSdk::GetUserId().size(), 36u);
  ASSERT_FALSE(Velmo::Loc::LocalizationManager::CurrentCulture().Name().empty());
  Fetch();
  Engine::SettingsStore::SetString(SparvoAPI::GuidKey, "guid-7");
  Fetch();
  const auto calls = server.StartCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], ExpectedBody(""));
  EXPECT_EQ(calls[1], ExpectedBody(R"(,"extra_uids":"guid-7")"));
}

TEST_F(SparvoApiTest, AnAnswerStoresTheNewsAndTheAssetBase) {
  // With this time and the fixed clock, the items of 2025-06 and 2026-12 count as unread. The one
  // of 2024 is older than the last visit, and the one of 2030 is still to come.
  PlayerProps::SetLastTimeSparvoNewsSeen(Engine::DateTime(2025, 1, 1, 0, 0, 0));
  PlayerProps::SetBaseURLForAsset("http://old.example/sparvo/app");
  Fetch();
  // The server names itself, on the port it answers from.
  const std::string self = "http://127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(PlayerProps::SparvoNewsUrl(), self + "/sparvo/news");
  EXPECT_EQ(PlayerProps::SparvoNewsUnreadCount(), 2);  // of 2024, 2025-06, 2026-12 and 2030
  EXPECT_EQ(PlayerProps::BaseURLForAsset(), self + "/sparvo/app");
}

TEST_F(SparvoApiTest, AFailureResetsTheNewsAndKeepsTheBase) {
  // The order matters: the second round stops the server, so the 404 has to come first.
  for (const char* apiPath : {"/missing", "/api"}) {  // a 404, then no server at all
    // Values other than the reset ones are stored first; otherwise a failure that changed nothing
    // would pass.
    PlayerProps::SetSparvoNewsUrl("http://news.example");
    PlayerProps::SetSparvoNewsUnreadCount(4);
    PlayerProps::SetBaseURLForAsset("http://kept.example/sparvo/app");
    ShipBuildConfig(apiPath);
    Engine::Application run;  // reads the new configuration
    Engine::GameObject::Create("Main").AddComponent<Velmo::Network::VelmoNetwork>();
    // The configuration still names the port, but nothing listens there any more, so the
    // connection itself fails.
    if (std::string(apiPath) == "/api") server.Stop();
    auto task = SparvoAPI::FetchStartEndpoint();
    // The pump drives the new run, not the fixture's app, since the network component was made for
    // this run.
    ASSERT_TRUE(Testing::PumpUntil(run, [&] { return task.IsCompleted(); })) << apiPath;
    EXPECT_EQ(PlayerProps::SparvoNewsUrl(), "") << apiPath;
    EXPECT_EQ(PlayerProps::SparvoNewsUnreadCount(), 0) << apiPath;
    EXPECT_EQ(PlayerProps::BaseURLForAsset(), "http://kept.example/sparvo/app") << apiPath;
  }
}

TEST_F(SparvoApiTest, OnlyAnAbsoluteBaseOfTheBuildsSchemeIsStored) {
  struct Case {
    const char* url;
    bool taken;
  };
  const Case cases[] = {
      {"http://cdn.example/sparvo/app", true},
      {"HTTP://cdn.example:8080/sparvo/app/", true},
      {"http://127.0.0.1:8642", true},
      {"https://cdn.example/sparvo/app", false},  // the build speaks http
      {"/sparvo/app", false},
      {"cdn.example/sparvo/app", false},
      {"http://", false},
      {"http:///sparvo/app", false},
      {"http://:8080/app", false},
      {"http://user@cdn.example/app", false},
      {"http://cdn.example/app?x=1", false},
      {"http://cdn.example/app#top", false},
      {"http://cdn.example/a b", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SparvoAPI::IsAcceptedAssetBaseUrl(c.url), c.taken) << c.url;

  // An answer with a relative base keeps the stored one but still stores its news.
  Engine::Files::WriteAllText(dir.Path() / "content/api/start.json",
                              R"({"sparvo_news":{"url":"http://n.example","news":[]},"asset_base_url":"/elsewhere"})");
  // A known base is stored first, to show that the refused one doesn't replace it.
  PlayerProps::SetBaseURLForAsset("http://kept.example/sparvo/app");
  Fetch();
  EXPECT_EQ(PlayerProps::BaseURLForAsset(), "http://kept.example/sparvo/app");
  EXPECT_EQ(PlayerProps::SparvoNewsUrl(), "http://n.example");
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[SparvoAPI] The start answer's asset base URL"));

  // An answer of the wrong shape is a failure.
  Engine::Files::WriteAllText(dir.Path() / "content/api/start.json", R"({"sparvo_news":{"news":"many"}})");
  // The news is a string where a list is expected, so the answer fails as a whole: the URL stored
  // by the previous call is cleared, while the asset base stays.
  Fetch();
  EXPECT_EQ(PlayerProps::SparvoNewsUrl(), "");
  EXPECT_EQ(PlayerProps::BaseURLForAsset(), "http://kept.example/sparvo/app");
}

TEST_F(SparvoApiTest, UnreadNewsLieStrictlyBetweenTheLastSeenTimeAndNow) {
  PlayerProps::SetLastTimeSparvoNewsSeen(Engine::DateTime(2026, 12, 1, 8, 0, 0));
  // The last visit is read back from the properties and converted as a stored value, so the bounds
  // match what the count works with.
  const int64_t lastSeen = Velmo::Utility::DateTimeUtility::ToUtcUnixTime(PlayerProps::LastTimeSparvoNewsSeen());
  const int64_t now = Velmo::Utility::DateTimeUtility::ToUtcUnixTime(Velmo::Utility::DateTimeUtility::GameNow());
  struct Case {
    int64_t released;
    int unread;
  };
  // Both bounds are exclusive. An item released exactly at the last visit or exactly now is not
  // unread; one unit inside either bound is.
  const Case cases[] = {{lastSeen - 1, 0}, {lastSeen, 0}, {lastSeen + 1, 1}, {now - 1, 1}, {now, 0}, {now + 1, 0}};
  for (const auto& c : cases) {
    StartSparvoNews news;
    news.News.push_back({"n", "", c.released});
    EXPECT_EQ(SparvoAPI::CountUnreadNews(news), c.unread) << c.released - lastSeen;
  }
  StartSparvoNews all;
  for (const auto& c : cases) all.News.push_back({"n", "", c.released});
  // Of the six items together, only lastSeen + 1 and now - 1 lie between the bounds.
  EXPECT_EQ(SparvoAPI::CountUnreadNews(all), 2);
  EXPECT_EQ(SparvoAPI::CountUnreadNews({}), 0);
}

TEST_F(SparvoApiTest, NoKeyOfTheBuildConfigurationIsLoggedOrStored) {
  Engine::SettingsStore::SetString(SparvoAPI::GuidKey, "guid-7");
  Fetch();
  // A failing call follows the successful one, so that what is logged on a 404 is searched too.
  ShipBuildConfig("/missing");
  {
    Engine::Application run;
    Engine::GameObject::Create("Main").AddComponent<Velmo::Network::VelmoNetwork>();
    auto task = SparvoAPI::FetchStartEndpoint();
    ASSERT_TRUE(Testing::PumpUntil(run, [&] { return task.IsCompleted(); }));
  }
  // Settings are written out before the directory is searched, so that the files hold the current
  // values.
  Engine::SettingsStore::Save();
  std::string stored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path() / "data"))
    if (entry.is_regular_file()) stored += Engine::Files::ReadAllText(entry.path());
  // The request bodies are searched along with the files, so a key sent in a body would be found
  // too.
  for (const auto& call : server.StartCalls()) stored += call;
  // An empty text contains no key, so without this check the searches below could pass without
  // having looked at anything.
  ASSERT_FALSE(stored.empty());
  for (const char* key : kKeys) {
    EXPECT_EQ(stored.find(key), std::string::npos) << key;
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(key), std::string::npos) << entry.message;
  }
}

}  // namespace
