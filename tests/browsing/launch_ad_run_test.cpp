// The ad shown while a launch loads: interstitial and rewarded roads, the failure popup's
// cancel, and the menu music given back whatever ends the run.
#include "browsing/launcher/launch_ad_run.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/paths.h"
#include "engine/net/fake_transport.h"
#include "engine/render/sorting_layers.h"
#include "engine/sdk/ad_sdk.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/device/device_utility_runner.h"
#include "services/ads/ad_controller.h"
#include "services/ads/csj_controller.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/support/built_audio.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/popups/loading_popup.h"

namespace {

using Engine::Sdk::AdOutcome;
using Engine::Sdk::AdSdk;
using Velmo::Components::LoadingPopup;
using Velmo::Sparvo::AdController;
using Velmo::Sparvo::AdFormat;
using Velmo::Sparvo::GameRemoteConfig;
using Velmo::Sparvo::LaunchAdRun;

// An empty component on an object of its own, passed to each run as its host in place of the
// launcher's view.
struct Host : Engine::Component {};

class LaunchAdRunTest : public Testing::ComponentTest {
 protected:
  // The order matters: the fake transport and its responder are in place before the runner is
  // created, so that no probe goes to a real network. The menu music must be playing before a run
  // starts, or there would be nothing to pause and give back.
  LaunchAdRunTest() : transport(Engine::Net::FakeTransport::Install()) {
    // Online: the connectivity probe answers.
    transport.SetResponder([](const Engine::Net::RequestSpec&) -> std::optional<Engine::Net::TransportResult> {
      return Engine::Net::TransportResult::Response(200);
    });
    Velmo::Utility::DeviceUtility::SetConnectivityProbeURL("http://127.0.0.1:9/ping.txt");
    Engine::GameObject::Create("DeviceUtilityRunner").AddComponent<Velmo::Utility::DeviceUtilityRunner>();
    // The built audio bundle, with the menu music playing as on the library.
    auto& audio = Testing::StartBuiltAudio([this] { Frame(); });
    Velmo::Audio::AudioManager::Play("MenuLoop");
    menu = audio.FindPlayer("MenuLoop");

    // The tests reach the popup through its static functions, so its one instance has to exist
    // before a run can show it.
    LoadingPopup::CreateInstance(canvas.GetTransform(), Velmo::UI::SortingLayerExtensions::GetTopLayer(), 5000);
    host = &Engine::GameObject::Create("LauncherView").AddComponent<Host>();
    Frame();
  }
  // The outcomes are set before the SDK is initialised, so even its first ad requests meet them.
  // With firstInterstitialAtOnce false the local initialisation is left out, and an interstitial
  // is then refused with TimerNotRespected.
  void StartAds(AdOutcome rewarded, AdOutcome interstitial, bool firstInterstitialAtOnce) {
    AdSdk::Controls().rewarded.outcome = rewarded;
    AdSdk::Controls().interstitial.outcome = interstitial;
    auto& csj = Engine::GameObject::Create("Main").AddComponent<Velmo::Sparvo::CSJController>();
    if (firstInterstitialAtOnce) AdController::Instance().InitializeLocal();
    csj.InitializeSdk(&AdController::Instance(), true, [&csj] { AdController::Instance().SetMediation(&csj); });
    // Waits until the connectivity probe has been answered, for at most 120 steps of 0.1 s, which
    // is 12 simulated seconds.
    for (int i = 0; i < 120 && !Velmo::Utility::DeviceUtility::InternetAccess(); ++i) Seconds(0.1);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 0.1 s is 6 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // The three callbacks tell the run whether its load is still the current one, take the ad's
  // result and hear that the load was stopped. They write into the fixture, where the tests read
  // them.
  std::shared_ptr<LaunchAdRun> Start(AdFormat format) {
    return LaunchAdRun::Start(format,
                              {[this] { return current; }, [this](bool watched) { finished.push_back(watched); },
                               [this] { ++stopped; }},
                              *host);
  }

  Engine::Net::FakeTransport& transport;
  // Watches the shown video to its end and closes it; `during` runs while it plays.
  void WatchTheVideo(const std::function<void()>& during = {}) {
    Seconds(2);
    // A failed ASSERT leaves this helper only. The calling test goes on to its own checks.
    ASSERT_TRUE(AdSdk::ShownVideo());
    if (during) during();
    // Lets the video play to its end before it is closed, so that it counts as watched.
    Seconds(5);
    AdSdk::ShownVideo()->Close();
    Seconds(2);
  }

  Velmo::Audio::AudioClipPlayer* menu = nullptr;
  Host* host = nullptr;
  // The answer to the run's question whether its load is still current. A test sets it to false to
  // act as if another load had taken over.
  bool current = true;
  // A list and not a flag, so that a result reported twice shows up as well as a wrong one.
  std::vector<bool> finished;
  int stopped = 0;
};

TEST_F(LaunchAdRunTest, AnInterstitialRefusedByItsCooldownIsSkippedAndTheArtworkOpens) {
  StartAds(AdOutcome::Fill, AdOutcome::Fill, false);
  auto run = Start(AdFormat::Interstitial);
  Seconds(2);
  // The refusal is reported as true, just like a watched ad: a missing interstitial does not hold
  // up the artwork.
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Interstitial ad error: TimerNotRespected. But skip ad"));
  EXPECT_FALSE(run->IsMusicPaused());
  EXPECT_FALSE(menu->IsPaused());
}

TEST_F(LaunchAdRunTest, AWatchedVideoFinishesTheAdWithTheMusicPausedMeanwhile) {
  StartAds(AdOutcome::Fill, AdOutcome::Fill, true);
  auto run = Start(AdFormat::Rewarded);
  // The pause has to be checked while the video is on screen, as the music is back once the helper
  // returns.
  WatchTheVideo([&] { EXPECT_TRUE(run->IsMusicPaused()); });
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_FALSE(run->IsMusicPaused());
  EXPECT_FALSE(menu->IsPaused());
}

TEST_F(LaunchAdRunTest, NoVideoIsForgivenWhenTheRewardIsOptional) {
  // Set before the run starts. This setting makes the difference to the next test, where the same
  // failed video ends in the popup.
  GameRemoteConfig::SetIsRewardedOptionalOnStartSparvo(true);
  StartAds(AdOutcome::Fail, AdOutcome::Fill, true);
  auto run = Start(AdFormat::Rewarded);
  Seconds(16);  // the wait gives up, the display reports no ad
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_FALSE(LoadingPopup::IsActive());
  EXPECT_FALSE(menu->IsPaused());
}

TEST_F(LaunchAdRunTest, CancellingTheFailurePopupStopsTheLoadAndGivesTheMusicBack) {
  StartAds(AdOutcome::Fail, AdOutcome::Fill, true);
  auto run = Start(AdFormat::Rewarded);
  Seconds(16);
  ASSERT_TRUE(LoadingPopup::IsActive());
  // The music stays paused while the popup waits for an answer. The run has not ended yet.
  EXPECT_TRUE(run->IsMusicPaused());
  Seconds(0.5);
  // The popup's second button, which cancels here. Its handler is called directly, with no tap.
  LoadingPopup::Instance()->OnClick2();
  Seconds(2);
  EXPECT_EQ(stopped, 1);
  // Cancelling reports through the stop callback alone. A result as well would have told the
  // launcher to go on with a load it has just stopped.
  EXPECT_TRUE(finished.empty());
  EXPECT_FALSE(run->IsMusicPaused());
  EXPECT_FALSE(menu->IsPaused());
}

TEST_F(LaunchAdRunTest, AVideoEndingAfterItsLoadWasReplacedChangesNothingButGivesTheMusicBack) {
  StartAds(AdOutcome::Fill, AdOutcome::Fill, true);
  auto run = Start(AdFormat::Rewarded);
  // Changed in the middle of the video, so the run finds out only when the video ends. It then
  // drops the result and reports neither true nor false, but must still resume the music.
  WatchTheVideo([&] { current = false; });  // the player left, another load started
  EXPECT_TRUE(finished.empty());
  EXPECT_FALSE(run->IsMusicPaused());
  EXPECT_FALSE(menu->IsPaused());
}

}  // namespace
