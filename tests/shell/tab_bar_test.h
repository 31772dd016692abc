#pragma once
// The main tab bar over the build's content: the databases and the progression records set up
// as at start-up, pictures from the local content server, the bar's colours from the main
// configuration, and the tab bar made the root, as the start-up makes it.
#include <algorithm>
#include <memory>

#include "data/progression/progression_handlers.h"
#include "data/progression/progression_startup.h"
#include "data/progression/user_progression.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/prefs/player_props.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"
#include "tests/browsing/content_screenshot_test.h"
#include "ui/tabbar/tab_bar_view.h"

namespace Testing::Shell {

class TabBarTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  using MenuItem = Velmo::Sparvo::SparvoTabBarViewController::MenuItem;

  // The progression records as the start-up loads them (no server behind the address).
  TabBarTest() { Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1", &Velmo::Sparvo::ProgressionHandlers::Subscribe); }

  // A screen of that size (a tablet's when its sides are over 700); the bar is made the root
  // and shown.
  void ShowTabBar(int width, int height) {
    Screen(width, height);
    Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);  // the library opens no tutorial
    Velmo::Sparvo::PlayerProps::SetHasValidatedUserAgreements(true);  // nor the consent popup
    const bool tablet = std::min(width, height) > 700;
    Engine::Device::Current().SetKind(tablet ? Engine::DeviceKind::Tablet : Engine::DeviceKind::Phone);
    using Velmo::Utility::DeviceUtility;
    Velmo::Sparvo::Facade::configIndex().Init(
        tablet ? DeviceUtility::Device::PAD : DeviceUtility::Device::PHONE,
        width > height ? DeviceUtility::DeviceOrientation::LANDSCAPE : DeviceUtility::DeviceOrientation::PORTRAIT);
    const auto& main = Velmo::Sparvo::Facade::mainConfig();
    Velmo::UI::TabBarView::selectedTextTintColor = main.tabBarSelectedTextColor;
    Velmo::UI::TabBarView::unselectedTextTintColor = main.tabBarUnSelectedTextColor;
    tabs = std::make_shared<Velmo::Sparvo::SparvoTabBarViewController>();
    Velmo::UI::UIViewController::SetRootController(tabs);
    Frames(3);
  }
  ~TabBarTest() override {
    tabs.reset();
    Velmo::UI::UIViewController::SetTabBarController(nullptr);
  }

  std::shared_ptr<Velmo::Sparvo::SparvoTabBarViewController> tabs;
};

}  // namespace Testing::Shell
