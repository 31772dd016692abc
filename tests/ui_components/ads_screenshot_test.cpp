// Headless screenshots of the ads as the player meets them: the stand-in's video mid-countdown
// and its banner on a phone and a tablet, the retry message of each failure, and the ad
// agreement popup, in English and Chinese.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/paths.h"
#include "engine/sdk/ad_sdk.h"
#include "engine/ui/image.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "services/ads/ad_agreement_popup.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ad_utils.h"
#include "services/ads/csj_controller.h"
#include "tests/ui_components/screenshot_test.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/popups/loading_popup.h"

namespace {

using Engine::Sdk::AdSdk;
using Testing::Screenshots::ScreenshotTest;
using Velmo::Sparvo::AdController;
using Velmo::Sparvo::AdFailureReason;

class AdsScreenshotTest : public ScreenshotTest {
 protected:
  explicit AdsScreenshotTest(const char* code) : ScreenshotTest(code) {
    // The built packaged folder: the resources and the stand-in's sample pictures.
    Engine::Paths::SetPackaged(Testing::BuiltPackagedDir());
  }

  // A screen of the game behind the ads: coloured tiles on the paper.
  Engine::UI::Canvas& Game(int width, int height) {
    Engine::UI::Canvas& canvas = Screen(width, height);
    const Engine::Color tiles[] = {{0.98f, 0.62f, 0.7f, 1}, {0.62f, 0.55f, 0.95f, 1}, {0.47f, 0.8f, 0.75f, 1},
                                   {1, 0.8f, 0.45f, 1}};
    for (int i = 0; i < 12; ++i) {
      auto& rect = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("tile", &canvas.GetTransform()));
      rect.SetSizeDelta({width * 0.42f, height * 0.15f});
      rect.SetAnchoredPosition({width * (-0.23f + 0.46f * (i % 2)), height * (0.4f - 0.17f * (i / 2))});
      rect.GetGameObject().AddComponent<Engine::UI::Image>().SetColor(tiles[i % 4]);
    }
    return canvas;
  }
  Velmo::Sparvo::CSJController& StartAds() {
    auto& csj = Engine::GameObject::Create("Main").AddComponent<Velmo::Sparvo::CSJController>();
    csj.InitializeSdk(&AdController::Instance(), true, [&csj] { AdController::Instance().SetMediation(&csj); });
    Frames(60);
    return csj;
  }
  // The banner at the bottom of a game screen of that size.
  void Banner(int width, int height) {
    Game(width, height);
    StartAds();
    AdController::Instance().ShowBanner();
    Frames(2);
  }
};

// What the stand-in draws holds no text of the game: English only.
class AdsOnScreenTest : public AdsScreenshotTest {
 protected:
  AdsOnScreenTest() : AdsScreenshotTest("en") {}
};

class AdPopupsScreenshotTest : public AdsScreenshotTest, public ::testing::WithParamInterface<const char*> {
 protected:
  AdPopupsScreenshotTest() : AdsScreenshotTest(GetParam()) {}
};

TEST_F(AdsOnScreenTest, VideoMidCountdown) {
  Game(360, 740);
  StartAds();
  AdController::Instance().DisplayReward("Gameplay_Hint", [](Velmo::Sparvo::AdDisplayResult) {}, false);
  Frames(130);  // 2.2 s of the 5 s video: 3 s left
  ASSERT_NEAR(AdSdk::ShownVideo()->RemainingSeconds(), 2.8, 0.05);
  EXPECT_TRUE(Matches("ad_video_countdown"));
}

TEST_F(AdsOnScreenTest, BannerOnPhone) {
  Banner(360, 740);
  EXPECT_TRUE(Matches("ad_banner_phone"));
}

TEST_F(AdsOnScreenTest, BannerOnTablet) {
  Engine::Device::Current().SetKind(Engine::DeviceKind::Tablet);
  Banner(768, 1024);
  EXPECT_TRUE(Matches("ad_banner_tablet"));
}

TEST_P(AdPopupsScreenshotTest, RetryMessagePerReason) {
  Engine::UI::Canvas& canvas = Game(360, 640);
  Velmo::Components::LoadingPopup::CreateInstance(canvas.GetTransform(),
                                                  Velmo::UI::SortingLayerExtensions::GetTopLayer(), 5000);
  Frame();
  for (const auto& [reason, name] : {std::pair{AdFailureReason::AdsNotAvailable, "ad_retry_not_found"},
                                     {AdFailureReason::NoNetwork, "ad_retry_no_internet"},
                                     {AdFailureReason::UserSkipped, "ad_retry_skipped"}}) {
    SCOPED_TRACE(name);
    Velmo::Sparvo::AdUtils::HandleRewardedFailure(reason, nullptr, nullptr);
    Frames(40);
    EXPECT_TRUE(Matches(name));
    Velmo::Components::LoadingPopup::Instance()->OnClick2();
    Frames(60);
  }
}

TEST_P(AdPopupsScreenshotTest, AgreementPopup) {
  Engine::UI::Canvas& canvas = Game(360, 740);
  Engine::Device::Current().SetInsets({48, 0, 0, 0});  // a status bar of 24 units
  using Utility = Velmo::Utility::DeviceUtility;
  Velmo::Sparvo::Facade::configIndex().Init(Utility::Device::PHONE, Utility::DeviceOrientation::PORTRAIT);
  auto& popup = Velmo::Sparvo::AdAgreementPopup::Create(canvas.GetTransform());
  popup.SetRenderingCanvas(&canvas);
  popup.SetLayout();
  Frames(2);
  EXPECT_TRUE(Matches("ad_agreement"));
}

INSTANTIATE_TEST_SUITE_P(Languages, AdPopupsScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
