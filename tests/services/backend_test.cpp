/*
 * Runs the event client against a real collector over local HTTP and reads its offline cache back
 * from disk. The constructor fixes the clock and starts the collector, whose port StartClient
 * writes into the packaged configuration before it creates the services. From then on, waiting
 * means pumping frames of the current application, which is the relaunched one after Relaunch. The
 * clock and the reachability are global and are put back at the end.
 */
#include "tests/services/backend_test.h"

#include <algorithm>
#include <fstream>

#include "engine/core/task.h"
#include "engine/io/paths.h"
#include "services/analytics/velmo_analytics.h"

namespace Testing {

using Velmo::Analytics::AWSEvent;
using Velmo::Analytics::AWSManager;

BackendTest::BackendTest() {
  Engine::SystemClock::SetFixed(Engine::DateTime::FromUnixTimeSeconds(kStart));
  Engine::Paths::SetPackaged(dir.Path() / "packaged");
  collector = std::make_unique<EventCollector::Collector>(
      dir.Path() / "collector.db", kApiKey,
      EventCollector::Collector::ReadDocument(SourceDir() / "tools/event_collector/remote_config.json"));
  // Port 0 lets the system pick a free one. The number goes into the build configuration, so the
  // collector has to run before WriteBuildConfig is called.
  port = collector->Start(0);
}

BackendTest::~BackendTest() {
  // The relaunched application goes before the collector it talks to is stopped.
  relaunched.reset();
  collector->Stop();
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::ReachableViaLocalAreaNetwork);
  Engine::SystemClock::UseRealClock();
}

void BackendTest::WriteBuildConfig(bool setupAnalytics, bool setupRemoteConfig) {
  std::filesystem::create_directories(dir.Path() / "packaged" / "Resources");
  Engine::Json::Value config = {{"Scheme", "http"},
                                {"AnalyticsHost", "127.0.0.1:" + std::to_string(port)},
                                {"setupAnalytics", setupAnalytics},
                                {"setupRemoteConfig", setupRemoteConfig},
                                {"AdUnits", Engine::Json::Value::object()},
                                {"AWS", {{"apiKey", kApiKey}}}};
  // Replaces the file of an earlier start, so new flags take effect. The temporary stream closes
  // at the end of the statement, and the file is complete when the client reads it.
  std::ofstream(dir.Path() / "packaged" / "Resources" / "BuildConfig.json") << config.dump();
}

AWSManager& BackendTest::StartClient(bool setupAnalytics, bool setupRemoteConfig) {
  WriteBuildConfig(setupAnalytics, setupRemoteConfig);
  Engine::GameObject& main = Engine::GameObject::Create("Main");
  main.AddComponent<Velmo::Network::VelmoNetwork>();
  main.AddComponent<Velmo::Analytics::GameTimeManager>();
  AWSManager& client = main.AddComponent<AWSManager>();
  auto task = client.InitAsync(kApiKey, setupAnalytics, setupRemoteConfig);
  // A non-fatal check, since gtest's ASSERT macros can't be used in a function that returns a
  // value.
  EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
  return client;
}

void BackendTest::Relaunch() {
  // Ends an earlier relaunched application first; the assignment below would otherwise build the
  // new one while the old one still lives.
  relaunched.reset();
  Engine::SettingsStore::UseFile();
  relaunched = std::make_unique<Engine::Application>();
}

std::vector<std::string> BackendTest::CachedNames() const {
  std::vector<std::pair<Engine::Files::Time, std::string>> events;
  for (const auto& file : Engine::Files::ListFiles(AWSEvent::OfflineCachingPath())) {
    // Files whose names start with a dot are not events, and CachedCount leaves them out by the
    // same test.
    if (file.filename().string().front() == '.') continue;
    const auto payload = Engine::Json::Parse(Engine::Files::ReadAllText(file));
    events.emplace_back(Engine::Files::LastWriteTime(file), payload["event_name"].get<std::string>());
  }
  // Orders by write time; files with equal times keep the order in which they were listed.
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& e : events) names.push_back(e.second);
  return names;
}

// Counts by file name without opening or parsing the files, which matters with a cache of 2000.
size_t BackendTest::CachedCount() const {
  size_t count = 0;
  for (const auto& file : Engine::Files::ListFiles(AWSEvent::OfflineCachingPath()))
    if (file.filename().string().front() != '.') ++count;
  return count;
}

void BackendTest::Upload() {
  Client().SendPackOfEvents();
  // The status must be clear for this to pass, so the next step of a test starts with no request
  // open.
  EXPECT_TRUE(Pump([] { return !AWSManager::HasStatus(Velmo::Analytics::AWSStatus::RequestInProgress); }));
}

}  // namespace Testing
