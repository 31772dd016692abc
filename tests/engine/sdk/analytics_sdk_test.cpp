/*
 * Runs the static AnalyticsSdk inside an Application and judges it by the calls it records. Those
 * entries are readable in memory through Recorder() and, after the run, as one JSON object per
 * line in sdk/analytics.jsonl under the persistent path, which the fixture points at a temporary
 * directory. Callbacks and remote values arrive while frames run, so the tests advance the
 * application before they look. Controls(), FailNext() and the remote URL shape the outcome and
 * are set before Initialize().
 */
#include "engine/sdk/analytics_sdk.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "tests/support/engine_test.h"
#include "tests/support/http/loopback_server.h"
#include "tests/support/http/pump.h"

namespace {

using Engine::Sdk::AnalyticsSdk;
using Engine::Sdk::CallRecorder;

class AnalyticsSdkTest : public ::testing::Test {
 protected:
  // The path is redirected before a test body creates its Application, so the recording lands in
  // the temporary directory.
  AnalyticsSdkTest() { Engine::Paths::SetPersistent(dir.Path()); }
  // The destructor body runs before dir is destroyed, so the path is reset while the directory
  // object still exists.
  ~AnalyticsSdkTest() override { Engine::Paths::Reset(); }

  Testing::TempDir dir;
};

TEST_F(AnalyticsSdkTest, CallsSurviveTheRunAndATornLastLineIsSkipped) {
  std::string userId;
  {
    // The inner block ends this Application before the file is read and altered, which makes the
    // one created further down a second run.
    Engine::Application app;
    AnalyticsSdk::GetSettings().gameKeys = {"very-secret-game-key"};
    AnalyticsSdk::Initialize();
    AnalyticsSdk::AddDesignEvent("HW:Session:API:Software");
    userId = AnalyticsSdk::GetUserId();
  }
  const auto file = dir.Path() / "sdk" / "analytics.jsonl";
  std::string text = Engine::Files::ReadAllText(file);
  // The game key must not reach the disk in clear; only its fingerprint may, which still lets a
  // reader tell which key was used.
  EXPECT_EQ(text.find("very-secret-game-key"), std::string::npos);
  EXPECT_NE(text.find(CallRecorder::Fingerprint("very-secret-game-key")), std::string::npos);
  Engine::Files::WriteAllText(file, text + R"({"call":"DesignEv)");  // killed mid-line

  const auto calls = CallRecorder::ReadFile(file);
  // The file now has three lines, but the last is not complete JSON. It is skipped without losing
  // the two before it.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["call"], "Initialize");
  EXPECT_EQ(calls[1]["event_id"], "HW:Session:API:Software");

  Engine::Application next;
  // The user id outlives the run, while the initialized state starts afresh.
  EXPECT_EQ(AnalyticsSdk::GetUserId(), userId);
  EXPECT_FALSE(AnalyticsSdk::IsInitialized());
  EXPECT_EQ(userId.size(), 36u);
}

TEST_F(AnalyticsSdkTest, AdEventsAndTheTrackingSwitchAreRecorded) {
  Engine::Application app;
  // Neither this call nor the ad event needs Initialize() first: both are recorded without it.
  AnalyticsSdk::SetEnabledAdvertisingIdTracking(true);
  AnalyticsSdk::AddAdEvent(Engine::Sdk::AdAction::RewardReceived, Engine::Sdk::AdType::RewardedVideo, "csj",
                           "SparvoStart");
  const auto& calls = AnalyticsSdk::Recorder().Calls();
  ASSERT_EQ(calls.size(), 2u);
  // Entries are compared as whole objects, so a missing or renamed field fails the test as well.
  // Enum values are recorded by name.
  EXPECT_EQ(calls[0], (Engine::Json::Value{{"call", "SetEnabledAdvertisingIdTracking"}, {"enabled", true}}));
  EXPECT_EQ(calls[1], (Engine::Json::Value{{"call", "AdEvent"},
                                           {"action", "RewardReceived"},
                                           {"type", "RewardedVideo"},
                                           {"network", "csj"},
                                           {"placement", "SparvoStart"}}));
  EXPECT_TRUE(AnalyticsSdk::AdvertisingIdTrackingEnabled());
}

TEST_F(AnalyticsSdkTest, InitEventsArriveInALaterFrameInTheirOrder) {
  Engine::Application app;
  // One Initialize() is to raise three events, first a failure and then two successes.
  AnalyticsSdk::Controls().initEvents = {false, true, true};
  std::vector<bool> seen;
  AnalyticsSdk::OnInitialized() += [&](bool ok) { seen.push_back(ok); };
  AnalyticsSdk::Initialize();
  // The repeated call raises no further events, as three and not six are expected, but it is still
  // recorded, with "ignored" set.
  AnalyticsSdk::Initialize();
  // Nothing is raised inside the call itself, so a caller may still subscribe right after it in
  // the same frame.
  EXPECT_TRUE(seen.empty());
  app.Frame(1.0 / 60);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(AnalyticsSdk::Recorder().CallsNamed("Initialize").size(), 2u);
  EXPECT_EQ(AnalyticsSdk::Recorder().CallsNamed("Initialize")[1]["ignored"], true);
}

TEST_F(AnalyticsSdkTest, RemoteValuesApplyWhenTheyCome) {
  Testing::LoopbackServer server;
  server.SetJsonBody(R"({"dark_mode":"Dark","sparvo_hint":"{\"since\":0}"})");
  Engine::Application app;
  AnalyticsSdk::SetRemoteConfigsUrl(server.Url("/json"));
  AnalyticsSdk::Controls().remoteValuesDelaySeconds = 12;
  int updates = 0;
  AnalyticsSdk::OnRemoteConfigsUpdated() += [&] { ++updates; };
  AnalyticsSdk::Initialize();
  // The fetch goes over a real loopback connection, so its duration in frames is unknown and has
  // to be waited out. Being fetched is not yet being ready: the delay still holds the values back.
  ASSERT_TRUE(
      Testing::PumpUntil(app, [] { return !AnalyticsSdk::Recorder().CallsNamed("RemoteConfigsFetched").empty(); }));
  app.RunFor(11.5);
  // After 11.5 s the 12 s delay has not passed, and the content stays an empty object. One more
  // second makes 12.5 s, and the values apply with a single update.
  EXPECT_FALSE(AnalyticsSdk::IsRemoteConfigsReady());
  EXPECT_EQ(AnalyticsSdk::GetRemoteConfigsContentAsString(), "{}");
  app.RunFor(1);
  EXPECT_TRUE(AnalyticsSdk::IsRemoteConfigsReady());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Engine::Json::Parse(AnalyticsSdk::GetRemoteConfigsContentAsString())["dark_mode"], "Dark");
}

TEST_F(AnalyticsSdkTest, AFetchToldToFailLeavesTheValuesUnready) {
  Testing::LoopbackServer server;
  Engine::Application app;
  AnalyticsSdk::SetRemoteConfigsUrl(server.Url("/json"));
  // The scripted failure takes effect before any request is sent, so three frames are enough and
  // the server counts no requests.
  AnalyticsSdk::Recorder().FailNext("RemoteConfigsFetch");
  AnalyticsSdk::Initialize();
  app.Frames(3);
  EXPECT_EQ(AnalyticsSdk::Recorder().CallsNamed("RemoteConfigsFetchFailed").size(), 1u);
  EXPECT_FALSE(AnalyticsSdk::IsRemoteConfigsReady());
  EXPECT_EQ(server.RequestCount(), 0u);
  // A scripted failure is used up by the call it hits, so the next fetch would not fail.
  EXPECT_FALSE(AnalyticsSdk::Recorder().ShouldFail("RemoteConfigsFetch"));
}

TEST_F(AnalyticsSdkTest, AnUnreachableSourceLeavesTheValuesUnready) {
  Engine::Application app;
  AnalyticsSdk::SetRemoteConfigsUrl(Testing::LoopbackServer::RefusedUrl("/sdk/remote-configs"));
  AnalyticsSdk::Initialize();
  // Here the failure comes from a real refused connection, so the test waits for the record
  // instead of counting frames.
  ASSERT_TRUE(Testing::PumpUntil(
      app, [] { return !AnalyticsSdk::Recorder().CallsNamed("RemoteConfigsFetchFailed").empty(); }));
  EXPECT_FALSE(AnalyticsSdk::IsRemoteConfigsReady());
}

}  // namespace
