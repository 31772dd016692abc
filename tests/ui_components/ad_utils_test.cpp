// Ad failures as the loading popup's retry-or-cancel message: which reasons show it, its
// localised texts, the retry loop waiting for the cause to go, and the road of a rewarded video
// played by touch through the ad stand-in on screen.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sorting_layers.h"
#include "engine/sdk/ad_screen.h"
#include "engine/sdk/ad_sdk.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ad_utils.h"
#include "services/ads/csj_controller.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/popups/loading_popup.h"

namespace {

using Engine::Sdk::AdOutcome;
using Engine::Sdk::AdSdk;
using Velmo::Components::LoadingPopup;
using Velmo::Sparvo::AdController;
using Velmo::Sparvo::AdDisplayResult;
using Velmo::Sparvo::AdFailureReason;
using Velmo::Sparvo::AdUtils;

class AdUtilsTest : public Testing::ComponentTest {
 protected:
  // The popup has to exist before any failure is handled, because the messages are shown on this
  // shared instance.
  AdUtilsTest() {
    LoadingPopup::CreateInstance(canvas.GetTransform(), Velmo::UI::SortingLayerExtensions::GetTopLayer(), 5000);
    popup = LoadingPopup::Instance();
    Frame();
  }
  // Turns seconds into frames at 60 a second, rounded to the nearest: 1.5 s is 90 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Waits for the message to come to rest and presses Retry.
  void Retry() {
    Seconds(0.5);
    popup->OnClick1();
  }
  void StartAdsWithInterstitial(AdOutcome outcome) {
    // The outcome has to be set before the SDK starts, as it decides how the loads begun during
    // the start end.
    AdSdk::Controls().interstitial.outcome = outcome;
    csj = &Engine::GameObject::Create("Main").AddComponent<Velmo::Sparvo::CSJController>();
    // The controller gets its mediation in the callback, so the second that follows is needed
    // before any ad is asked for.
    csj->InitializeSdk(&AdController::Instance(), true, [this] { AdController::Instance().SetMediation(csj); });
    Seconds(1);
  }

  static Engine::Vector2 Centre(const Engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  static Engine::Vector2 CentreOf(const Velmo::UI::RectFrame& rect) {
    return Centre(Velmo::UI::RectExtensions::GetWorldRect(rect));
  }
  // The hint button's road: a failure goes to the retry popup, whose Retry asks again.
  void WatchForAHint() {
    AdController::Instance().DisplayReward("Gameplay_Hint", [this](AdDisplayResult r) {
      results.push_back(r);
      // The result is stored before the failure is handled, so each attempt leaves one entry.
      // Retry calls this same method again and cancel does nothing, so the loop ends with a
      // completed video or a cancel.
      if (!r.IsCompleted) AdUtils::HandleRewardedFailure(r.FailureReason, [this] { WatchForAHint(); }, [] {});
    }, false);
  }

  std::vector<AdDisplayResult> results;
  LoadingPopup* popup = nullptr;
  Velmo::Sparvo::CSJController* csj = nullptr;
  int succeeded = 0, canceled = 0;
  AdUtils::Action onSuccess = [this] { ++succeeded; };
  AdUtils::Action onCancel = [this] { ++canceled; };
};

TEST_F(AdUtilsTest, ReasonsWithoutAMessageCancelAtOnce) {
  for (AdFailureReason reason : {AdFailureReason::TimerNotRespected, AdFailureReason::None}) {
    AdUtils::HandleRewardedFailure(reason, onSuccess, onCancel);
    AdUtils::HandleInterstitialFailure(reason, onSuccess, onCancel);
  }
  // Two reasons through two handlers make four cancels. No frame runs in between, so the callbacks
  // come inside the calls themselves.
  EXPECT_EQ(canceled, 4);
  EXPECT_EQ(succeeded, 0);
  EXPECT_FALSE(LoadingPopup::IsActive());
}

TEST_F(AdUtilsTest, EachReasonShowsItsLocalisedTexts) {
  struct Case {
    AdFailureReason reason;
    const char* title;
    const char* text;
  } cases[] = {{AdFailureReason::AdsNotAvailable, "ads.not.found", "ads.notfound.retry"},
               {AdFailureReason::NoNetwork, "nointernet", "internet.required.retry"},
               {AdFailureReason::UserSkipped, "ads.error", "ads.error.retry"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    AdUtils::HandleRewardedFailure(c.reason, onSuccess, onCancel);
    Seconds(0.5);
    EXPECT_EQ(popup->_messageTitle->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized(c.title));
    EXPECT_EQ(popup->_messageText->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized(c.text));
    // A missing term could come back as its own key and still satisfy the comparisons above; this
    // rules that out.
    EXPECT_NE(popup->_messageTitle->Text(), c.title) << "a term of the table";
    popup->OnClick2();
    // Lets the cancelled message close before the next reason opens its own.
    Seconds(1);
  }
  EXPECT_EQ(canceled, 3);
}

TEST_F(AdUtilsTest, SkippedVideoRetrySucceedsAfterTheLoaderWithoutATest) {
  // No ad SDK is started in this test, so the success below cannot come from an ad that became
  // ready.
  AdUtils::HandleRewardedFailure(AdFailureReason::UserSkipped, onSuccess, onCancel);
  Retry();
  Seconds(1.5);
  EXPECT_EQ(succeeded, 0) << "the loader shows for 2 s";
  Seconds(2);
  EXPECT_EQ(succeeded, 1);
  EXPECT_FALSE(LoadingPopup::IsActive());
}

TEST_F(AdUtilsTest, RetryComesBackUntilAnInterstitialIsReady) {
  StartAdsWithInterstitial(AdOutcome::Timeout);
  AdUtils::HandleInterstitialFailure(AdFailureReason::AdsNotAvailable, onSuccess, onCancel);
  for (int round = 0; round < 2; ++round) {
    // With no interstitial loaded, the loader gives way to the message again; neither callback
    // runs, and the next round can press Retry on the same popup.
    Retry();
    Seconds(4);
    EXPECT_TRUE(LoadingPopup::IsActive());
    EXPECT_EQ(succeeded, 0);
  }
  AdSdk::Controls().interstitial.outcome = AdOutcome::Fill;
  // Changing the outcome does not fill a load that has already timed out, so a new one is asked
  // for.
  csj->LoadInterstitial();
  Seconds(1);
  ASSERT_TRUE(AdController::Instance().IsInterstitialAdReady());
  Retry();
  Seconds(4);
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(canceled, 0);
}

TEST_F(AdUtilsTest, NullCallbacksAreSkipped) {
  // The three calls cover the three ways out: success after a retry, cancel by the second button,
  // and the immediate cancel of a reason without a message.
  AdUtils::HandleRewardedFailure(AdFailureReason::UserSkipped, nullptr, nullptr);
  Retry();
  Seconds(3);
  AdUtils::HandleRewardedFailure(AdFailureReason::UserSkipped, nullptr, nullptr);
  Seconds(0.5);
  popup->OnClick2();
  Seconds(1);
  AdUtils::HandleRewardedFailure(AdFailureReason::TimerNotRespected, nullptr, nullptr);
  EXPECT_FALSE(LoadingPopup::IsActive());
}

TEST_F(AdUtilsTest, AVideoClosedByItsCrossShowsTheErrorAndRetryPlaysTheNextToSuccess) {
  StartAdsWithInterstitial(AdOutcome::Fill);
  WatchForAHint();
  Seconds(1);
  // The pointer is tested before it is used, and a failure ends the test here instead of crashing
  // at the tap.
  ASSERT_TRUE(AdSdk::ShownVideo() && AdSdk::ShownVideo()->IsShowing());
  // About a second into the video the cross ends it early, which counts as skipped and not as
  // completed.
  Tap(Centre(Engine::Sdk::AdScreen::CloseCross()));
  Seconds(0.5);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].FailureReason, Velmo::Sparvo::AdFailureReason::UserSkipped);
  ASSERT_TRUE(LoadingPopup::IsActive());
  EXPECT_EQ(popup->_messageTitle->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized("ads.error"));

  Seconds(0.5);
  // A real touch at the button's centre, unlike the direct handler call in Retry(), so the button
  // also has to be reachable on screen.
  Tap(CentreOf(*popup->_messageButton1Container));  // Retry
  Seconds(4);  // the loader for 2 s, then the next video (loaded again after the close)
  ASSERT_TRUE(AdSdk::ShownVideo() && AdSdk::ShownVideo()->IsShowing());
  EXPECT_FALSE(LoadingPopup::IsActive());
  Seconds(5.5);  // watched to the end
  Tap(Centre(Engine::Sdk::AdScreen::CloseCross()));
  Seconds(0.5);
  // The first entry is the skipped video and the second the one watched to its end.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].IsCompleted);
  EXPECT_FALSE(AdController::Instance().IsAdOnScreen());
  // One close for each video shown: the skipped one and the completed one.
  EXPECT_EQ(AdSdk::Recorder().CallsNamed("Close").size(), 2u);
}

}  // namespace
