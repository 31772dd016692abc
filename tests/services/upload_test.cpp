// The own backend client against the project's event collector: uploads, the answers it can
// give, and the per-user remote configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/io/paths.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/aws/aws_manager.h"
#include "services/aws/velmo_device_id.h"
#include "tests/services/backend_test.h"

namespace {

using EventCollector::EventsAnswer;
using Velmo::Analytics::AWSEvent;
using Velmo::Analytics::AWSManager;
using Velmo::Analytics::AWSStatus;
using Velmo::Analytics::VelmoAnalyticsEvents;
using Engine::LogType;
using Names = std::vector<std::string>;

// Tests put events into the offline folder, start a pass by losing focus or through Upload or
// SendPackOfEvents, and then compare what the collector stored with the files still cached. A file
// stands for an event not yet settled, so the two counts together show loss and repetition.
class UploadTest : public Testing::BackendTest {
 protected:
  // The stored events' names, sorted (a batch goes in the order the folder lists its files).
  Names StoredNames() const {
    Names names;
    for (const auto& id : collector->StoredIds()) names.push_back(collector->Stored(id)["event_name"]);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(UploadTest, AFirstLaunchUploadsItsTwoEventsOnceWhenFocusGoes) {
  StartClient(true, false);
  AWSManager::SetAdvertisingLoaded();
  EXPECT_EQ(CachedNames(), (Names{"session_start", "first_open"}));
  // Losing focus starts an upload pass.
  app.SetFocused(false);
  // The files are deleted according to the answer, so the cache can be checked only after the
  // request has ended.
  ASSERT_TRUE(Pump([] { return !AWSManager::HasStatus(AWSStatus::RequestInProgress); }));
  EXPECT_EQ(StoredNames(), (Names{"first_open", "session_start"}));
  EXPECT_EQ(CachedCount(), 0u);
  // Nothing is left to send: the next pass sends nothing.
  app.SetFocused(true);
  app.SetFocused(false);
  // Gives a wrongly started second request time to reach the collector before the posts are
  // counted.
  Frames(10);
  EXPECT_EQ(collector->EventPosts().size(), 1u);
  EXPECT_EQ(collector->EventPosts()[0].authorization, kApiKey);
  EXPECT_EQ(collector->EventPosts()[0].path, "/live/applications/android.com.Velmo.Sparvo/events");
}

TEST_F(UploadTest, ARelaunchAfterAKillUploadsTheCacheOnce) {
  StartClient(true, false);
  VelmoAnalyticsEvents::LogClickGallery();
  // A file of an older version, written as ASCII with '?' for every other character.
  auto old = AWSEvent(*Client().awsUserData, "custom", "level_leave", kStart, {}).payload;
  old["event_data"] = {{"level_name", "??_l1"}};
  const std::string oldId = old["event_id"];
  // The event's id serves as its file name, just as for files the client writes itself.
  Engine::Files::WriteAllText(Engine::Paths::Join(AWSEvent::OfflineCachingPath(), oldId), old.dump());
  // Killed mid-write: a torn temporary next to the finished files, no focus loss, no quit.
  std::ofstream(std::filesystem::path(AWSEvent::OfflineCachingPath()) / ".e.tmp-1-1") << R"({"event_id":)";
  Relaunch();
  StartClient(true, false);
  AWSManager::SetAdvertisingLoaded();
  // The killed run's four, then session_end and session_start: it never recorded a focus loss.
  Names cached = CachedNames();
  std::sort(cached.begin(), cached.end());
  // The torn temporary file does not show up as an event: the six names are all from finished
  // files.
  EXPECT_EQ(cached, (Names{"click_gallery", "first_open", "level_leave", "session_end", "session_start",
                           "session_start"}));
  Upload();
  Frames(5);
  // The old run's events and the new run's share one request; they are not sent separately per
  // session.
  EXPECT_EQ(collector->EventPosts().size(), 1u);
  EXPECT_EQ(collector->StoredIds().size(), 6u);
  EXPECT_EQ(collector->Stored(oldId)["event_data"]["level_name"], "??_l1");
  EXPECT_EQ(CachedCount(), 0u);
  // The leftover temporary file has been removed too, although it was never sent.
  EXPECT_FALSE(Engine::Files::Exists(std::filesystem::path(AWSEvent::OfflineCachingPath()) / ".e.tmp-1-1"));
}

TEST_F(UploadTest, EventsCachedOfflineGoInBatchesOf500WhenReachable) {
  StartClient(true, false);
  AWSManager::SetAdvertisingLoaded();
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::NotReachable);
  // With session_start and first_open this makes 1232 + 2 = 1234 files, which does not divide
  // evenly by 500.
  for (int i = 0; i < 1232; ++i) VelmoAnalyticsEvents::LogGainHint(i);
  app.SetFocused(false);  // a pass while offline sends nothing
  Frames(3);
  EXPECT_TRUE(collector->EventPosts().empty());
  ASSERT_EQ(CachedCount(), 1234u);

  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::ReachableViaLocalAreaNetwork);
  Client().SendPackOfEvents();
  EXPECT_TRUE(AWSManager::HasStatus(AWSStatus::RequestInProgress));
  // 1234 splits into 500, 500 and 234, and all three batches are pending as soon as the pass has
  // started.
  EXPECT_EQ(Client().PendingBatches(), 3);
  Client().SendPackOfEvents();  // a pass while one is out sends nothing again
  app.SetFocused(true);
  app.SetFocused(false);
  ASSERT_TRUE(Pump([] { return !AWSManager::HasStatus(AWSStatus::RequestInProgress); }));
  std::vector<size_t> sizes;
  for (const auto& post : collector->EventPosts()) sizes.push_back(post.body["events"].size());
  // Sorted because the order in which the batches arrive is not part of the rule.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{234, 500, 500}));
  // Every id got through, and three posts with 1234 entries in total leave no room for a repeat.
  EXPECT_EQ(collector->StoredIds().size(), 1234u);
  EXPECT_EQ(CachedCount(), 0u);
}

TEST_F(UploadTest, EachAnswerKeepsOrDeletesTheBatchFiles) {
  struct Case {
    std::string name;
    EventsAnswer answer;
    size_t kept;
    std::string errorLine;  // empty: no error line
  };
  // Of five files, a refused event keeps only its own, while a 400 deletes the whole batch. A 503
  // or no answer keeps all five for a later pass. With three results for five events the matched
  // files go and 5 - 3 = 2 stay.
  const std::vector<Case> cases = {
      {"success", {}, 0, ""},
      {"error result", {}, 1, "An error occured while processing event "},
      {"400", {EventsAnswer::Kind::Status, 400, R"({"message":"bad"})"}, 0,
       R"(AWS Solution API returns BadRequest with content: {"message":"bad"})"},
      {"503", {EventsAnswer::Kind::Status, 503, "{}"}, 5, "AWS Solution API returns status code: 503. error: "},
      {"no answer", {EventsAnswer::Kind::Nothing}, 5, ""},
      {"fewer results", {EventsAnswer::Kind::FewerResults, 200, "", 3}, 2,
       "Received 3 events responses but was expecting 5"},
  };
  AWSManager& client = StartClient(true, false);
  AWSManager::SetAdvertisingLoaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the files kept by the case before and the session events of the client, so that the
    // cache holds exactly the five rows below.
    for (const auto& e : AWSEvent::GetEventsFromDisk()) e.DeleteFromDisk();
    for (int i = 0; i < 5; ++i) AWSEvent(*client.awsUserData, "custom", "row_" + std::to_string(i), kStart, {}).WriteToDisk();
    std::string broken;
    if (c.name == "error result") {
      // A payload the collector refuses: it answers Error "InvalidPayload" for it alone.
      auto events = AWSEvent::GetEventsFromDisk();
      broken = events[2].event_id;
      // A copy of the payload is changed and written over the event's file. The id stays the same,
      // so the collector's error can be traced back to this file.
      auto payload = events[2].payload;
      payload.erase("event_name");
      Engine::Files::WriteAllText(events[2].EventPathOnDisk(), payload.dump());
    }
    // "error result" uses the same default answer as "success"; its failure comes from the damaged
    // payload alone.
    collector->SetEventsAnswer(c.answer);
    log.Clear();
    Upload();
    EXPECT_EQ(CachedCount(), c.kept);
    const auto errors = log.Messages(LogType::Error);
    if (c.errorLine.empty()) {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].rfind(c.errorLine, 0), 0u) << errors[0];
    }
    // Entries of all log types are searched, since the key must not leak through an ordinary line
    // either.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(kApiKey), std::string::npos) << entry.message;
    if (!broken.empty()) {
      EXPECT_EQ(errors[0], "An error occured while processing event " + broken + ". ErrorCode: InvalidPayload");
      EXPECT_TRUE(Engine::Files::Exists(Engine::Paths::Join(AWSEvent::OfflineCachingPath(), broken)));
    }
  }
}

TEST_F(UploadTest, ADuplicateIsStoredOnceAndAnswersSuccess) {
  AWSManager& client = StartClient(true, false);
  AWSManager::SetAdvertisingLoaded();
  // One object is written twice, so both uploads carry the same event_id, by which the collector
  // recognises the repeat.
  const AWSEvent event(*client.awsUserData, "custom", "twice", kStart, {});
  event.WriteToDisk();
  Upload();
  event.WriteToDisk();  // the same event again, as after an answer that never came
  Upload();
  const auto stored = collector->StoredIds();
  EXPECT_EQ(std::count(stored.begin(), stored.end(), event.event_id), 1);
  // The repeat is answered as a success, so its file is deleted; an error would keep it cached and
  // have it sent again on later passes.
  EXPECT_EQ(CachedCount(), 0u);
}

TEST_F(UploadTest, ThePerUserConfigurationIsStoredAndSentNotApplied) {
  AWSManager& client = StartClient(true, true);
  // With true as the second argument, the configuration has already been requested when
  // StartClient returns.
  ASSERT_EQ(collector->RemoteConfigPosts().size(), 1u);
  const auto post = collector->RemoteConfigPosts()[0];
  EXPECT_EQ(post.path, "/live/applications/android.com.Velmo.Sparvo/remote-configs/" + AWSManager::uid());
  // Unlike the event posts, this request carries no key.
  EXPECT_EQ(post.authorization, "");
  Names keys;
  for (auto& [key, value] : post.body.items()) keys.push_back(key);
  // Comparing the lists checks the order of the fields as well as their names, so a new field in
  // the request has to be added here too.
  EXPECT_EQ(keys, (Names{"user_id", "start_first_session_date", "start_session_date", "num_total_session", "session_id",
                         "platform", "battery_load", "battery_status", "model_name", "developer_device_id", "category",
                         "os_version", "language", "app_version", "build_number", "engine_version",
                         "velmo_device_id"}));
  EXPECT_EQ(post.body["velmo_device_id"], "NA");
  EXPECT_TRUE(client.IsConfigUpToDate());
  EXPECT_EQ(client.CurrentConfig().at("home_layout"), "grid");
  VelmoAnalyticsEvents::LogConsumeHint();
  for (const auto& e : AWSEvent::GetEventsFromDisk())
    EXPECT_EQ(e.payload["remote_config"]["home_layout"]["value"], "grid");
  // The configuration is saved with the user data in the settings store, not just held in memory.
  EXPECT_NE(Engine::SettingsStore::GetString("AWSUserData").find("home_layout"), std::string::npos);

  // Once the player agreed, the shared device id goes too.
  AWSManager::SetUserHasAgreedPrivacyPolicy(true);
  auto again = client.FetchDataSourceAsync(true);
  ASSERT_TRUE(Pump([&] { return again.IsCompleted(); }));
  ASSERT_EQ(collector->RemoteConfigPosts().size(), 2u);
  EXPECT_EQ(collector->RemoteConfigPosts()[1].body["velmo_device_id"], Velmo::Analytics::VelmoDeviceID::Get());
  // Without this check the comparison above would also pass if both sides were still "NA".
  EXPECT_NE(Velmo::Analytics::VelmoDeviceID::Get(), "NA");
}

TEST_F(UploadTest, RemoteConfigurationAnswersTheClientRefuses) {
  AWSManager& client = StartClient(true, false);
  struct Case {
    std::string name;
    Engine::Json::Value perUser;  // what the collector serves
    bool stopped;
    std::string line;
  };
  // Each answer is refused as a whole and logs exactly one line; in the third case a single
  // setting of the wrong shape is enough. The status -1 stands for a request that got no HTTP
  // answer.
  const std::vector<Case> cases = {
      {"null", nullptr, false, "Empty AWS RemoteConfig received. Won't update locally"},
      {"not an object", Engine::Json::Value::array({1, 2}), false,
       "Invalid format received for AWS RemoteConfig. Won't update locally"},
      {"a setting that is not an object", {{"theme", "Dark"}}, false,
       "Invalid format received for AWS RemoteConfig. Won't update locally"},
      {"no answer", Engine::Json::Value::object(), true,
       "Unable to fetch AWS remoteConfig, request ended with status code -1. Won't update locally"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    collector->SetDocument({{"per_user", c.perUser}});
    // Nothing in the loop starts the collector again, so the case that stops it has to stay last.
    if (c.stopped) collector->Stop();
    log.Clear();
    auto fetched = client.FetchDataSourceAsync(true);
    ASSERT_TRUE(Pump([&] { return fetched.IsCompleted(); }));
    EXPECT_FALSE(fetched.Result());
    EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{c.line});
    EXPECT_FALSE(client.IsConfigUpToDate());
    // No good configuration has arrived in this test, so the current one is still empty and the
    // refused values left no trace in it.
    EXPECT_TRUE(client.CurrentConfig().empty());
  }
  // Offline: refused without a line.
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::NotReachable);
  // Drops the line from the last case, so that the check below sees the offline attempt alone.
  log.Clear();
  auto offline = client.FetchDataSourceAsync(true);
  ASSERT_TRUE(Pump([&] { return offline.IsCompleted(); }));
  EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

}  // namespace
