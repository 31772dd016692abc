// The consent popup on a first launch of the game: the library shows it once the start-up
// ends; refusing once then agreeing stores the agreement and starts the SDKs that waited for it,
// and the walk goes on; refusing twice closes it and the library's next appearance quits.
#include <gtest/gtest.h>

#include "app/startup_scene.h"
#include "browsing/library/new_library_view_controller.h"
#include "engine/core/application.h"
#include "engine/io/settings_store.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/sdk/ad_sdk.h"
#include "engine/sdk/attribution_sdk.h"
#include "services/ads/ad_controller.h"
#include "services/ads/csj_controller.h"
#include "shell/consent/china_agreement_popup_view_controller.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"
#include "tests/app/startup_test.h"

namespace Testing::Startup {
namespace {

using Velmo::Sparvo::ChinaAgreementPopupViewController;

class ConsentStartupTest : public StartupTest {
 protected:
  ConsentStartupTest() {
    Engine::Device& device = Engine::Device::Current();
    device.SetLanguageCode("en");
    device.SetResolution(720, 1560);
    device.SetScaleFactor(2);
    device.SetInsets({});
    Engine::Render::Renderer::Get().CreateHeadless(720, 1560);
    Velmo::Sparvo::MakeStartupScene();
    EXPECT_TRUE(RunUntil([] { return Velmo::Sparvo::Main::Instance()->IsInitialized(); }));
    EXPECT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 5));
    Frames(30);
  }
  static std::shared_ptr<Velmo::Sparvo::NewLibraryViewController> Library() {
    return Velmo::Sparvo::SparvoTabBarViewController::Instance()->GetLibraryController();
  }
  static std::shared_ptr<ChinaAgreementPopupViewController> Popup() {
    auto* tabs = Velmo::Sparvo::SparvoTabBarViewController::Instance();
    if (!tabs || !tabs->GetLibraryController()) return nullptr;
    return std::dynamic_pointer_cast<ChinaAgreementPopupViewController>(Library()->presentedViewController());
  }
};

TEST_F(ConsentStartupTest, RefusingOnceThenAgreeingStartsTheWaitingSdksAndTheWalkGoesOn) {
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Engine::Sdk::AttributionSdk::IsStarted());
  EXPECT_TRUE(Engine::Sdk::AdSdk::Recorder().CallsNamed("Start").empty());
  Popup()->OnDisagree();
  Frames(30);
  ASSERT_NE(Popup(), nullptr) << "one refusal keeps the popup";
  Popup()->OnAgree();
  EXPECT_EQ(Engine::SettingsStore::GetInt("USER_AGREEMENTS"), 1);
  EXPECT_TRUE(Engine::Sdk::AttributionSdk::IsStarted());
  ASSERT_TRUE(RunUntil([] { return Velmo::Sparvo::AdController::Instance().Mediation() != nullptr; }, 15));
  EXPECT_EQ(Velmo::Sparvo::AdController::Instance().Mediation(), Velmo::Sparvo::CSJController::Instance());
  Frames(30);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(Engine::Application::Current().QuitRequested());
  // The walk went past the agreement: to the next first-run step, or to its end.
  EXPECT_TRUE(Library()->presentedViewController() || Library()->IsInitialized());
}

TEST_F(ConsentStartupTest, RefusingTwiceClosesThePopupAndTheLibrarysNextAppearanceQuits) {
  Popup()->OnDisagree();
  Frames(30);
  Popup()->OnDisagree();
  Frames(5);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_NE(Engine::SettingsStore::GetInt("USER_AGREEMENTS"), 1);
  EXPECT_FALSE(Engine::Sdk::AttributionSdk::IsStarted());
  EXPECT_TRUE(Engine::Application::Current().QuitRequested());
}

}  // namespace
}  // namespace Testing::Startup
