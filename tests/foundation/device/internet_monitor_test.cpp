/*
 * Runs the connectivity monitor of DeviceUtilityRunner on simulated time, with a fake transport in
 * place of the network. A test adds a runner, advances frames until a given number of requests has
 * gone out, and compares the times between them with the expected waits. The fixture collects each
 * stored result through the InternetAccessSet subscription, so tests can tell a probe that was
 * sent from a result that was stored. Focus, pause and reachability are changed between frames to
 * hold back, abort or skip probes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/net/fake_transport.h"
#include "engine/net/reachability.h"
#include "engine/platform/app_lifecycle.h"
#include "foundation/device/device_utility.h"
#include "foundation/device/device_utility_runner.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Net::FakeTransport;
using Engine::Net::TransportResult;
using Velmo::Utility::DeviceUtility;
using Velmo::Utility::DeviceUtilityRunner;

constexpr double kStep = 0.01;
constexpr double kSlack = 0.025;  // a probe is answered and seen within two frames

class InternetMonitorTest : public Testing::EngineTest {
 protected:
  // The fake is installed and the subscription made before a test adds its runner, so the first
  // probe and its result are captured.
  InternetMonitorTest() : fake(FakeTransport::Install()) {
    DeviceUtility::SetConnectivityProbeURL("http://127.0.0.1:9/ping.txt");
    DeviceUtility::InternetAccessSet().Subscribe([this](bool value) { results.push_back(value); });
  }

  DeviceUtilityRunner& AddRunner(float stableFocusSeconds = 1) {
    auto& object = Engine::GameObject::Create("DeviceUtilityRunner");
    // The object stays inactive while the component is added, so that stableFocusSeconds is in
    // place before the runner becomes active.
    object.SetActive(false);
    auto& runner = object.AddComponent<DeviceUtilityRunner>();
    runner.stableFocusSeconds = stableFocusSeconds;
    object.SetActive(true);
    return runner;
  }
  // Runs frames until the n-th probe went out; its time, or none when it did not go out by the
  // limit.
  std::optional<double> TimeOfProbe(size_t n, double limit) {
    // Returns at once when n requests are already out, and the result is then the current time,
    // not the time of that probe. Ask for probes in ascending order.
    while (fake.Requests().size() < n) {
      // The limit is tested before the frame runs, so time does not pass it; 1e-9 absorbs the
      // rounding of many summed steps.
      if (Now() + kStep > limit + 1e-9) return std::nullopt;
      Frame(kStep);
    }
    return Now();
  }
  void RunUntil(double time) {
    while (Now() < time - 1e-9) Frame(kStep);
  }
  static double Now() { return Engine::Time::RealtimeSinceStartup(); }

  FakeTransport& fake;
  std::vector<bool> results;
};

TEST_F(InternetMonitorTest, FirstProbeAfterOneSecondOfFocusEvenWithoutANetwork) {
  // Set before the runner exists: the first cycle must probe even though later ones skip the probe
  // in this state.
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::NotReachable);
  AddRunner();
  EXPECT_TRUE(DeviceUtilityRunner::IsInitialized());
  EXPECT_FALSE(DeviceUtility::InternetAccess());
  // This call moves time on to 0.99 without a probe, and the next one continues from there.
  EXPECT_FALSE(TimeOfProbe(1, 0.99));
  const auto first = TimeOfProbe(1, 2);
  ASSERT_TRUE(first);
  EXPECT_NEAR(*first, 1.0, kSlack);
  const auto& spec = fake.Requests()[0].spec;
  EXPECT_EQ(spec.method, "HEAD");
  EXPECT_EQ(spec.url, "http://127.0.0.1:9/ping.txt");
  EXPECT_EQ(spec.timeoutSeconds, 3);
  EXPECT_TRUE(spec.headers.empty());
}

TEST_F(InternetMonitorTest, ProbesEveryTenSecondsAfterSuccessAndFiveAfterFailure) {
  int answered = 0;
  // Success, success, failure, success.
  fake.SetResponder([&](const Engine::Net::RequestSpec&) -> std::optional<TransportResult> {
    ++answered;
    if (answered == 3) return TransportResult::ConnectionFailure("Cannot connect to destination host");
    return TransportResult::Response(200);
  });
  AddRunner();
  const auto t1 = TimeOfProbe(1, 2);
  const auto t2 = TimeOfProbe(2, 20);
  ASSERT_TRUE(t1 && t2);
  EXPECT_NEAR(*t2 - *t1, 10.0, kSlack);
  const auto t3 = TimeOfProbe(3, 40);
  EXPECT_NEAR(*t3 - *t2, 10.0, kSlack);
  // With the first probe at about 1 s, the others follow at about 11, 21 and 26 s; the failed
  // third one shortens the last wait.
  const auto t4 = TimeOfProbe(4, 60);
  EXPECT_NEAR(*t4 - *t3, 5.0, kSlack);
  // A few more frames let the answer to the fourth probe arrive and be stored.
  Frames(3, kStep);
  EXPECT_EQ(results, (std::vector<bool>{true, true, false, true}));
  EXPECT_TRUE(DeviceUtility::InternetAccess());
}

TEST_F(InternetMonitorTest, ErrorStatusesCountAsNoInternet) {
  fake.SetResponder([](const Engine::Net::RequestSpec&) -> std::optional<TransportResult> {
    return TransportResult::Response(404);
  });
  AddRunner();
  ASSERT_TRUE(TimeOfProbe(1, 2));
  Frames(3, kStep);
  EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(InternetMonitorTest, WithoutANetworkLaterCyclesStoreFalseWithoutProbing) {
  AddRunner();
  const auto t1 = TimeOfProbe(1, 2);
  ASSERT_TRUE(t1);
  Frames(3, kStep);
  EXPECT_EQ(results, (std::vector<bool>{true}));
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::NotReachable);
  // Three cycles fall into this span, at 10, 15 and 20 s after the first probe, and the extra 0.5
  // s leaves room for the last to be seen.
  RunUntil(*t1 + 10 + 5 + 5 + 0.5);
  // After 10 s a false is stored without a probe, then every 5 s.
  EXPECT_EQ(fake.Requests().size(), 1u);
  EXPECT_EQ(results, (std::vector<bool>{true, false, false, false}));
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The next cycle is due 25 s after the first probe, so 26 is enough.
  EXPECT_TRUE(TimeOfProbe(2, *t1 + 26));
}

TEST_F(InternetMonitorTest, LosingFocusAbortsTheProbeAndKeepsThePreviousResult) {
  int probes = 0;
  fake.SetResponder([&](const Engine::Net::RequestSpec&) -> std::optional<TransportResult> {
    if (++probes == 1) return TransportResult::Response(200);
    return std::nullopt;  // later probes hang until focus goes
  });
  AddRunner();
  const auto t1 = TimeOfProbe(1, 2);
  const auto t2 = TimeOfProbe(2, 20);
  ASSERT_TRUE(t1 && t2);
  // Half a second into the hanging probe is well inside its 3 s timeout, so losing focus is what
  // ends it.
  RunUntil(*t2 + 0.5);
  Engine::Lifecycle::EnterBackground();
  Frame(kStep);
  EXPECT_EQ(fake.Requests()[1].state, FakeTransport::State::Cancelled);
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_TRUE(DeviceUtility::InternetAccess());
  const double lost = Now();

  // The monitor waits its 10 s (the stored result is true), then holds still without focus.
  RunUntil(lost + 20);
  EXPECT_EQ(fake.Requests().size(), 2u);
  Engine::Lifecycle::ReturnToForeground();
  const double back = Now();
  const auto t3 = TimeOfProbe(3, back + 2);
  ASSERT_TRUE(t3);
  // The overdue probe does not go out on return; focus must first hold for the full second again.
  EXPECT_NEAR(*t3 - back, 1.0, kSlack);
}

TEST_F(InternetMonitorTest, FocusMustBeStableForTheRunnersSeconds) {
  // Focus breaks off at 1.0, before 2.5 s are complete, and returns at 2.0, so the count starts
  // again and ends at 2.0 + 2.5 = 4.5.
  AddRunner(2.5f);
  RunUntil(1.0);
  app.SetFocused(false);
  RunUntil(2.0);
  app.SetFocused(true);
  EXPECT_NEAR(DeviceUtilityRunner::FocusGainedAt(), 2.0, 1e-4);
  EXPECT_FALSE(TimeOfProbe(1, 4.49));
  const auto first = TimeOfProbe(1, 5);
  ASSERT_TRUE(first);
  EXPECT_NEAR(*first, 4.5, kSlack);
}

TEST_F(InternetMonitorTest, PauseCountsAsLostFocus) {
  AddRunner();
  RunUntil(0.5);
  app.SetPaused(true);
  EXPECT_FALSE(DeviceUtilityRunner::HasFocus());
  RunUntil(0.8);
  app.SetPaused(false);
  EXPECT_TRUE(DeviceUtilityRunner::HasFocus());
  const auto first = TimeOfProbe(1, 3);
  ASSERT_TRUE(first);
  // The second of focus counts from the end of the pause: 0.8 + 1 = 1.8.
  EXPECT_NEAR(*first, 1.8, kSlack);
}

TEST_F(InternetMonitorTest, ASecondRunnerRemovesItself) {
  AddRunner();
  auto& second = AddRunner();
  // Taken before the frame runs, because the second runner's object is gone afterwards and the
  // plain reference would dangle.
  Engine::Ref<Engine::GameObject> secondObject(&second.GetGameObject());
  Frame(kStep);
  EXPECT_FALSE(secondObject);
  ASSERT_TRUE(TimeOfProbe(1, 2));
  RunUntil(2);
  // Two live runners would have sent two requests by now.
  EXPECT_EQ(fake.Requests().size(), 1u);
}

TEST_F(InternetMonitorTest, WaitForStableFocusWithoutARunnerUsesOneSecond) {
  auto& runner = AddRunner(5);
  Engine::DestroyImmediate(&runner.GetGameObject());
  // An empty component that exists to run the routine, since the runner itself has been destroyed.
  struct Host : Engine::Component {};
  auto& host = Engine::GameObject::Create("host").AddComponent<Host>();
  auto handle = host.StartRoutine(DeviceUtilityRunner::WaitForStableFocus(0.5f));
  // The 5 s of the destroyed runner must no longer count; with them the routine would still be
  // running at 1.52.
  RunUntil(1.49);
  EXPECT_TRUE(handle.IsRunning());
  RunUntil(1.52);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
