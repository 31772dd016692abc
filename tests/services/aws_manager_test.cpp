/*
 * Runs the event client through launches, focus changes, relaunches and a vanished cache.
 * StartClient brings the client up, its events land as files named by their event_id in the
 * offline cache, and the tests read them back as names or payloads. The user record lives in the
 * settings store and, like the cache, outlasts a Relaunch, so a second start continues from the
 * first. Time moves by the frames a test runs, which makes timestamps and session bounds exact.
 * The upload tests look at what the local collector received.
 */
#include "services/aws/aws_manager.h"

#include <gtest/gtest.h>

#include "engine/io/settings_store.h"
#include "engine/platform/device.h"
#include "services/analytics/velmo_analytics_events.h"
#include "tests/services/backend_test.h"

namespace {

using Velmo::Analytics::AWSEvent;
using Velmo::Analytics::AWSManager;
using Velmo::Analytics::AWSUserData;
using Velmo::Analytics::GameTimeManager;
using Velmo::Analytics::VelmoAnalyticsEvents;
using Engine::LogType;
using Names = std::vector<std::string>;

class AWSManagerTest : public Testing::BackendTest {
 protected:
  // Parses the record from the settings store instead of asking the client, so a check proves that
  // a value was saved and not just held in memory.
  static AWSUserData Stored() { return AWSUserData::FromJson(Engine::Json::Parse(Engine::SettingsStore::GetString("AWSUserData"))); }
  // The payloads of the cached events.
  static std::vector<Engine::Json::Value> Cached() {
    // Tests pick payloads out of this list by event_name and don't rely on its order; CachedNames
    // is the one for order.
    std::vector<Engine::Json::Value> payloads;
    for (auto& e : AWSEvent::GetEventsFromDisk()) payloads.push_back(e.payload);
    return payloads;
  }
};

TEST_F(AWSManagerTest, FirstLaunchOpensSessionOneWithSessionStartThenFirstOpen) {
  AWSManager& client = StartClient(false, false);
  EXPECT_EQ(CachedNames(), (Names{"session_start", "first_open"}));
  EXPECT_EQ(client.awsUserData->NumTotalSession, 1);
  EXPECT_EQ(Stored().NumTotalSession, 1);
  EXPECT_EQ(Stored().FirstSessionStart, kStart);
  EXPECT_EQ(AWSManager::uid().size(), 36u);
  // With the shipped flags, catalogue events reach no logger of the backend.
  VelmoAnalyticsEvents::LogMusicMuted();
  EXPECT_EQ(CachedCount(), 2u);
  // The status is set although the remote configuration was switched off for this start.
  EXPECT_TRUE(AWSManager::HasStatus(Velmo::Analytics::AWSStatus::RemoteConfigReceived));
}

// The bound is exclusive: an absence of exactly 600 s keeps the session, and 601 s ends it and
// opens the next one when focus returns.
TEST_F(AWSManagerTest, ASessionEndsAfterMoreThan600SecondsOutOfFocus) {
  StartClient(false, false);
  app.SetFocused(false);  // stop at t = kStart
  app.Frame(600);
  app.SetFocused(true);
  EXPECT_EQ(CachedNames(), (Names{"session_start", "first_open"}));
  app.SetFocused(false);  // stop at t = kStart + 600
  app.Frame(601);
  app.SetFocused(true);
  EXPECT_EQ(CachedNames(), (Names{"session_start", "first_open", "session_end", "session_start"}));
  for (const auto& payload : Cached())
    if (payload["event_name"] == "session_end") {
      // The end is dated to the moment focus was lost, kStart + 600, not to the return at kStart +
      // 1201. It also still carries the old session's number 1, while the stored record already
      // says 2.
      EXPECT_EQ(payload["event_timestamp"], kStart + 600);
      EXPECT_EQ(payload["user"]["num_total_session"], 1);
    }
  EXPECT_EQ(Stored().NumTotalSession, 2);
}

TEST_F(AWSManagerTest, AnUpdateWithinTheSessionLogsAppUpdateOnly) {
  StartClient(false, false);
  app.SetFocused(false);
  // No frame runs between losing focus and the new start, so no time passes and the session goes
  // on. The first launch's two events are still in the cache and lead the expected list.
  Relaunch();
  Engine::AppIdentity identity = Engine::Device::Current().App();
  // The version has to change before the second StartClient, which is where it is compared with
  // the stored one.
  identity.version = "1.1.0";
  Engine::Device::Current().SetApp(identity);
  StartClient(false, false);
  EXPECT_EQ(CachedNames(), (Names{"session_start", "first_open", "app_update"}));
  EXPECT_EQ(Stored().AppVersion, "1.1.0");
  EXPECT_EQ(Stored().NumTotalSession, 1);
}

TEST_F(AWSManagerTest, PayloadKeysValuesAndThePrivacyOfTheDeviceId) {
  // Analytics is switched on here because the catalogue events logged below would otherwise not
  // reach the backend.
  StartClient(true, false);
  Engine::SystemInfo system = Engine::Device::Current().System();
  // Set after the client has started and still found in the click event below, so the identifier
  // is not fixed at start.
  system.uniqueIdentifier = "device-unique-id";
  Engine::Device::Current().SetSystem(system);
  VelmoAnalyticsEvents::LogLevelLeave(42, "名字_l1");
  // The consent falls between the two events on purpose: level_leave, logged before it, must carry
  // "NA", and the click after it the real identifier.
  AWSManager::SetUserHasAgreedPrivacyPolicy(true);
  VelmoAnalyticsEvents::LogSignUpSettingMenuClick(true);

  Engine::Json::Value leave, click;
  for (const auto& p : Cached()) {
    if (p["event_name"] == "level_leave") leave = p;
    if (p["event_name"] == "sign_up_setting_menu_click") click = p;
  }
  // If the event was not cached, the value is still null and the lookups below would have nothing
  // to read.
  ASSERT_TRUE(leave.is_object());
  Names keys;
  for (auto& [key, value] : leave.items()) keys.push_back(key);
  // The comparison includes the order of the keys. They are not alphabetical, so it holds only
  // while the JSON type keeps them in the order they were inserted.
  EXPECT_EQ(keys, (Names{"event_id", "event_name", "event_type", "event_version", "event_timestamp", "user", "device",
                         "app_info", "attribution", "game_time", "remote_config", "event_data"}));
  EXPECT_EQ(leave["event_type"], "custom");
  EXPECT_EQ(leave["event_version"], "v1");
  EXPECT_EQ(leave["event_data"], (Engine::Json::Value{{"completion_time", 42}, {"level_name", "名字_l1"}}));
  EXPECT_EQ(leave["device"]["developer_device_id"], "NA");
  EXPECT_EQ(leave["device"]["platform"], "android");
  EXPECT_EQ(leave["device"]["battery_load"], -1);
  EXPECT_EQ(leave["device"]["category"], "mobile");
  EXPECT_EQ(leave["user"]["session_id"], Stored().CurrentSessionId);
  EXPECT_EQ(click["device"]["developer_device_id"], "device-unique-id");
  EXPECT_EQ(click["event_data"]["sign_in_status"], 1);
  // The file itself is UTF-8 JSON: the text survives as it was.
  EXPECT_NE(Engine::Files::ReadAllText(Engine::Paths::Join(AWSEvent::OfflineCachingPath(), leave["event_id"].get<std::string>()))
                .find("名字_l1"),
            std::string::npos);
}

// Play time is saved when focus is lost, in whole seconds cut down: 90.7 s is stored as "90". The
// 1000 s out of focus add nothing, so 5.2 s more give 95.
TEST_F(AWSManagerTest, PlayTimeCountsOnlyInFocusAndContinuesNextLaunch) {
  StartClient(false, false);
  app.Frame(90.7);
  app.SetFocused(false);
  EXPECT_EQ(Engine::SettingsStore::GetString("com.velmo.sparvo.game_time"), "90");
  app.Frame(1000);  // out of focus
  app.SetFocused(true);
  app.Frame(5.2);
  EXPECT_EQ(GameTimeManager::Instance()->Get(), 95);
  Relaunch();
  StartClient(false, false);
  // The 5.2 s after the return were not followed by another loss of focus, so they were not saved
  // and the next launch resumes from 90.
  EXPECT_EQ(GameTimeManager::Instance()->Get(), 90);
}

TEST_F(AWSManagerTest, ABrokenRecordStartsAFreshUser) {
  // Has to be in place before the client starts, because the start reads it. The unreadable record
  // is logged as an error and counts as no record, so first_open is sent again.
  Engine::SettingsStore::SetString("AWSUserData", "{not json");
  AWSManager& client = StartClient(false, false);
  EXPECT_TRUE(log.Contains(LogType::Error, "Cannot parse store format for AWSUserData. Will start a fresh payload"));
  EXPECT_EQ(client.awsUserData->NumTotalSession, 1);
  EXPECT_EQ(CachedNames(), (Names{"session_start", "first_open"}));
}

TEST_F(AWSManagerTest, ASecondClientLogsTheSingletonErrorAndIsNotUsed) {
  AWSManager& first = StartClient(false, false);
  auto& second = Engine::GameObject::Create("Other").AddComponent<AWSManager>();
  EXPECT_TRUE(log.Contains(LogType::Error,
                           "[Singleton] Something went really wrong  - there should never be more than 1 singleton!"));
  EXPECT_EQ(AWSManager::Instance(), &first);
  // Destroyed at once, without a frame. The duplicate's end must not clear the instance, which
  // belongs to the first client.
  Engine::DestroyImmediate(&second.GetGameObject());
  EXPECT_EQ(AWSManager::Instance(), &first);
}

// Message and trace together make the key: the second "boom" at Game.Play is dropped, while the
// one at Game.Other has a new trace and becomes an event of its own.
TEST_F(AWSManagerTest, ExceptionsBecomeOneEventPerMessageAndTracePerSession) {
  StartClient(false, false);
  Engine::Debug::LogMessage(LogType::Exception, "boom", "at Game.Play()");
  Engine::Debug::LogMessage(LogType::Exception, "boom", "at Game.Play()");
  Engine::Debug::LogMessage(LogType::Exception, "boom", "at Game.Other()");
  EXPECT_EQ(CachedNames(), (Names{"session_start", "first_open", "app_exception", "app_exception"}));
  for (const auto& p : Cached())
    if (p["event_name"] == "app_exception") {
      EXPECT_EQ(p["event_data"]["log_string"], "boom");
    }
}

TEST_F(AWSManagerTest, WithTheCacheGoneEventsGoAloneOnlyWhileAnalyticsIsOn) {
  StartClient(true, false);
  AWSManager::SetAdvertisingLoaded();
  // Sends session_start and first_open as one batch, which is the first of the two posts counted
  // below.
  Client().SendPackOfEvents();
  // The folder goes while the batch is out: the answer's delete finds it gone and turns the
  // cache off, and what it logs makes no event.
  std::filesystem::remove_all(AWSEvent::OfflineCachingPath());
  ASSERT_TRUE(Pump([] { return !AWSManager::HasStatus(Velmo::Analytics::AWSStatus::RequestInProgress); }));
  EXPECT_TRUE(log.Contains(LogType::Error, "AWS Analytics directory no longer exists on device."));
  EXPECT_FALSE(AWSEvent::CachingEnabled());
  VelmoAnalyticsEvents::LogHapticMuted();
  ASSERT_TRUE(Pump([&] { return collector->EventPosts().size() == 2; }));
  // The pump above stops as soon as the second post is there; these frames give an unwanted third
  // one time to show up before the exact count.
  Frames(10);
  const auto posts = collector->EventPosts();
  ASSERT_EQ(posts.size(), 2u);
  ASSERT_EQ(posts[1].body["events"].size(), 1u);
  EXPECT_EQ(posts[1].body["events"][0]["event_name"], "haptic_muted");
  EXPECT_EQ(posts[1].authorization, kApiKey);
  // The two events of the batch plus haptic_muted.
  EXPECT_EQ(collector->StoredIds().size(), 3u);
}

TEST_F(AWSManagerTest, WithTheCacheOffAndAnalyticsOffEventsAreDropped) {
  StartClient(false, false);
  std::filesystem::remove_all(AWSEvent::OfflineCachingPath());
  // Its exception line becomes an app_exception event, which has nowhere to go.
  AWSEvent(*Client().awsUserData, "custom", "probe", 0, {}).DeleteFromDisk();
  EXPECT_FALSE(AWSEvent::CachingEnabled());
  Client().LogAutomaticEvent(Velmo::Analytics::AWSAutomaticEventName::app_update);
  // Gives a post that should not happen time to reach the collector.
  Frames(30);
  EXPECT_TRUE(collector->EventPosts().empty());
}

// Two start events and 2003 fillers make 2005 writes against a bound of 2000, so the five oldest
// files go, each with a warning.
TEST_F(AWSManagerTest, TheCacheKeepsTheNewest2000Files) {
  AWSManager& client = StartClient(false, false);
  const AWSUserData& user = *client.awsUserData;
  for (int i = 0; i < 2003; ++i) AWSEvent(user, "custom", "filler_" + std::to_string(i), i, {}).WriteToDisk();
  EXPECT_EQ(CachedCount(), 2000u);
  const Names names = CachedNames();
  EXPECT_EQ(names.front(), "filler_3");  // session_start, first_open and the first three fillers went
  EXPECT_EQ(names.back(), "filler_2002");
  EXPECT_EQ(log.Messages(LogType::Warning).size(), 5u);  // one per write past the bound
}

}  // namespace
