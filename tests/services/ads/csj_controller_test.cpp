// The ad network back-end over the SDK stand-in: the reload back-off, the banner's size and
// place, the privacy configuration and what a closed video reports.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/device.h"
#include "services/ads/csj_handlers.h"
#include "tests/services/ads/ads_test.h"

namespace {

using Engine::Sdk::AdOutcome;
using Testing::AdsTest;
using Velmo::Sparvo::CSJBannerHandler;
using Velmo::Sparvo::CSJController;

// The helpers here measure rewarded loads through the recorder's list of calls rather than through
// the controller, so a wait is judged by when the SDK is really asked again.
class CSJControllerTest : public AdsTest {
 protected:
  size_t RewardedLoads() const { return Sdk::Recorder().CallsNamed("LoadRewardVideoAd").size(); }
  // Real seconds from now until the next rewarded load goes out (frames of 0.05 s).
  double SecondsToNextRewardedLoad() {
    // The recorder's count runs on through a whole test, so the helper waits for a change from
    // this value. The loop gives up after 100 s, well above the longest expected wait of 64 s, so
    // a load that fails to go out shows as a wrong number instead of a hang.
    const size_t before = RewardedLoads();
    const double start = Engine::Time::UnscaledTime();
    while (RewardedLoads() == before && Engine::Time::UnscaledTime() - start < 100) Frame(0.05);
    return Engine::Time::UnscaledTime() - start;
  }
};

// The n-th failure in a row waits 2^n seconds with n capped at 6, so seven waits read 2, 4, 8, 16,
// 32, 64, 64. Rounding to whole seconds absorbs the 0.05 s step of the measuring frames.
TEST_F(CSJControllerTest, FailedRewardedLoadsBackOffUpToAMinuteAndASuccessStartsAgain) {
  Sdk::Controls().rewarded.outcome = AdOutcome::Fail;
  // Without latency the failure arrives right after the load, so the measured gap is the back-off
  // alone.
  Sdk::Controls().rewarded.latencySeconds = 0;
  auto& csj = StartAds();
  EXPECT_EQ(RewardedLoads(), 1u);
  std::vector<long> waits;
  for (int i = 0; i < 7; ++i) waits.push_back(std::lround(SecondsToNextRewardedLoad()));
  EXPECT_EQ(waits, (std::vector<long>{2, 4, 8, 16, 32, 64, 64}));

  // The eighth load has already gone out under Fail, so one more wait of 64 s passes before the
  // ninth load can fill.
  Sdk::Controls().rewarded.outcome = AdOutcome::Fill;
  waits = {std::lround(SecondsToNextRewardedLoad())};  // the load after the second 64 s wait fills
  Frames(2);
  EXPECT_TRUE(csj.IsRewardedAdReady());
  EXPECT_EQ(csj.rewardedRetryAttempt, 0);
  // Fails a single call while the outcome stays Fill. The fill before it has set the retry count
  // to zero, so this failure waits 2 s again instead of 64.
  Sdk::Recorder().FailNext("LoadRewardVideoAd");
  csj.LoadRewardedAd();
  Frames(2);
  EXPECT_FALSE(csj.IsRewardedAdReady());
  waits.push_back(std::lround(SecondsToNextRewardedLoad()));
  EXPECT_EQ(waits, (std::vector<long>{64, 2}));
}

TEST_F(CSJControllerTest, BannerSpansTheScreenWidthAtTheBottom) {
  // Widths in scaled units: a phone, a narrow phone and a tablet.
  struct Case {
    int width, heightUnits, bannerHeight;
  } cases[] = {{412, 800, 64}, {360, 780, 56}, {768, 1024, 120}};
  const float scale = Velmo::Utility::DeviceUtility::ScaleFactor();  // fixed for the run
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The casts cut the pixel sizes to whole numbers, and the expected Y below uses the same cut
    // height. At a scale of 2, for example, 800 units give 1600 pixels, and a banner of 64 units
    // starts at 1600 - 128 = 1472.
    const int pixelHeight = static_cast<int>(c.heightUnits * scale);
    Engine::Device::Current().SetResolution(static_cast<int>(c.width * scale), pixelHeight);
    auto& csj = StartAds();
    Run(1);
    ads().ShowBanner();
    EXPECT_EQ(CSJBannerHandler::Width(), c.width);
    EXPECT_EQ(ads().GetBannerHeight(), c.bannerHeight);
    auto banner = Sdk::ShownBanner();
    // Fatal on purpose, because the lines below dereference the banner.
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->Slot().expressWidth, c.width);
    EXPECT_EQ(banner->Slot().expressHeight, c.bannerHeight);
    EXPECT_FLOAT_EQ(banner->Y(), pixelHeight - scale * c.bannerHeight);
    EXPECT_EQ(banner->X(), 0);
    // Hiding disposes the banner and loads the next one at once.
    const size_t loads = Sdk::Recorder().CallsNamed("LoadExpressBannerAd").size();
    ads().HideBanner();
    EXPECT_TRUE(banner->IsDisposed());
    EXPECT_EQ(Sdk::Recorder().CallsNamed("LoadExpressBannerAd").size(), loads + 1);
    // Each pass creates its own "Main" with a new controller, so the old one has to go, with a
    // frame run after it, before the next StartAds.
    Engine::Destroy(csj.GetGameObject());
    Frame();
  }
}

TEST_F(CSJControllerTest, PrivacySwitchesFollowTheAgreementAndTheAdvertisingIdIsFixed) {
  for (bool agreed : {true, false}) {
    const auto privacy = CSJController::BuildConfig(agreed).ToJson()["privacy"];
    for (const char* key : {"canUseWifiState", "canUseLocation", "appList", "canUsePhoneState",
                            "canUseWriteExternal", "canUseAndroidId", "mediationCanUseOaid"})
      EXPECT_EQ(privacy[key], agreed) << key;
    EXPECT_EQ(privacy["customAdvertisingId"], "7A1F93B6-2C48-4D0E-A5F1-3B87C20E6D94");
  }
  StartAds();
  const auto init = Sdk::Recorder().CallsNamed("Init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0]["config"]["appId"], "8302716");
  EXPECT_EQ(init[0]["config"]["appName"], "Sparvo");
}

TEST_F(CSJControllerTest, AClosedRewardedVideoPreloadsTheNextAndIsNotReadyMeanwhile) {
  auto& csj = StartAds();
  Run(1);
  ASSERT_TRUE(csj.IsRewardedAdReady());
  // Taken once the first ad is ready, so the one extra load counted below can come from nothing
  // but the closed video.
  const size_t loads = RewardedLoads();
  ads().DisplayReward("x", nullptr, false);
  Frames(2);
  Sdk::ShownVideo()->Close();
  Frames(2);
  // Two frames are enough for the next load to go out but too few for it to arrive, which is why
  // the ad is not ready here and is ready a second later.
  EXPECT_EQ(RewardedLoads(), loads + 1);
  EXPECT_FALSE(csj.IsRewardedAdReady());
  Run(1);
  EXPECT_TRUE(csj.IsRewardedAdReady());
}

}  // namespace
