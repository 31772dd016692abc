// The game's own screens: a launch goes from the loading screen to the tab bar and the library,
// on an empty data folder and on the folder
// of a finished first run with a gem unlocked (the bar shows, with the gem badge).
#include <gtest/gtest.h>

#include "app/startup_scene.h"
#include "browsing/library/new_library_view_controller.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "foundation/prefs/player_props.h"
#include "gems/catalogue/pack_extensions.h"
#include "shell/favorites/favorite_category_selection_view_controller.h"
#include "shell/consent/china_agreement_popup_view_controller.h"
#include "shell/loading/loading_foreground.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"
#include "tests/app/startup_test.h"
#include "tests/ui/controllers/screenshot_reference.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/tabbar/tab_bar_item.h"

namespace Testing::Startup {
namespace {

using Velmo::Sparvo::SparvoTabBarViewController;

class StartupLibraryTest : public StartupTest, public ::testing::WithParamInterface<const char*> {
 protected:
  StartupLibraryTest() {
    Engine::Device& device = Engine::Device::Current();
    device.SetLanguageCode(GetParam());
    device.SetResolution(720, 1560);
    device.SetScaleFactor(2);
    device.SetInsets({});
    Engine::Render::Renderer::Get().CreateHeadless(720, 1560);
  }
  // The game's launch, until a few frames after the start-up ended.
  Velmo::Sparvo::Main& Launch() {
    auto& launched = Velmo::Sparvo::MakeStartupScene();
    EXPECT_TRUE(RunUntil([&] { return launched.IsInitialized(); }));
    Frames(30);
    return launched;
  }
  static size_t LoadingScreens() { return Engine::Application::Current().GetScene().FindGameObjectsWithTag("UILoadingView", true).size(); }
};

TEST_P(StartupLibraryTest, AFirstLaunchReachesTheLibrary) {
  Launch();
  SparvoTabBarViewController* tabs = SparvoTabBarViewController::Instance();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->SelectedIndex(), 0);
  EXPECT_EQ(LoadingScreens(), 0u);
  // A first launch asks for the agreements first; once they are accepted, the collector's
  // remote values turn the personalised onboarding on: the favourite-category picker opens over
  // the library. No gem yet: the bar stays hidden.
  auto consent = std::dynamic_pointer_cast<Velmo::Sparvo::ChinaAgreementPopupViewController>(
      tabs->GetLibraryController()->presentedViewController());
  ASSERT_NE(consent, nullptr);
  consent->OnAgree();
  Frames(30);
  EXPECT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::FavoriteCategorySelectionViewController>(
                tabs->GetLibraryController()->presentedViewController()),
            nullptr);
  EXPECT_FALSE(Velmo::Sparvo::PlayerProps::IsTabBarViewEnable());
  EXPECT_FALSE(tabs->MainView().GetGameObject().ActiveSelf());
}

TEST_P(StartupLibraryTest, ALaterLaunchShowsTheLibraryWithTheBarAndTheGemBadge) {
  FirstRun(Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo).front()->key, true);
  Launch();
  SparvoTabBarViewController* tabs = SparvoTabBarViewController::Instance();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->SelectedIndex(), 0);
  EXPECT_EQ(LoadingScreens(), 0u);
  EXPECT_EQ(tabs->GetLibraryController()->presentedViewController(), nullptr);
  EXPECT_TRUE(tabs->MainView().GetGameObject().ActiveSelf());
  Settle(2);  // the pictures from the content server
  EXPECT_TRUE(MatchesHalfSizeReference(*Engine::Render::Renderer::Get().CaptureScreen(),
                                       std::string("app/library_with_gem_badge_") + GetParam() + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, StartupLibraryTest, ::testing::Values("en", "zh-CN"), [](const auto& info) {
  return std::string(info.param) == "en" ? "English" : "Chinese";
});

}  // namespace
}  // namespace Testing::Startup
