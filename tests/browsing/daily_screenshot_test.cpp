// Headless screenshots of the daily tab and of the monthly calendar over it, on Saturday
// 15 March 2025 after a week of daily games (10 to 12 and 14 March finished), over the build's
// content with the pictures from the local content server; phone and tablet, English and
// Chinese. The mascot stands on the tab bar.
#include <gtest/gtest.h>

#include "browsing/daily/daily_sparvo_view_controller.h"
#include "browsing/daily/monthly_daily_sparvo_popup_view_controller.h"
#include "data/progression/progression_startup.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "foundation/device/device_utility.h"
#include "gems/puppets/puppet_db.h"
#include "tests/browsing/content_screenshot_test.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace {

using Testing::Browsing::Language;
using Velmo::Sparvo::DailySparvoViewController;
using Velmo::Sparvo::MonthlyDailySparvoPopupViewController;

class DailyScreenshotTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  DailyScreenshotTest() {
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 15, 12, 0, 0, Engine::DateTimeKind::Utc));
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
    auto* bundles = Velmo::AssetBundle::AssetBundleManager::Instance();
    auto load = bundles->StartRoutine(Velmo::Puppet::AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator());
    for (int i = 0; i < 10 && load.IsRunning(); ++i) Frame();
    // The week's games: finished, and already shown checked but for the 14th.
    for (int day : {10, 11, 12, 14}) {
      const Engine::DateTime date(2025, 3, day);
      Complete(Velmo::Sparvo::SparvoDB::GetDailySparvoDrawing(date)->GetFirstByNumbers()->id);
      if (day != 14) Velmo::Sparvo::UserLocalProgression::DailyProgression().AddProgress(date, {true});
    }
  }
  // The tab bar with the daily tab shown, under the start-up scene's camera (one world unit per
  // UI unit), which the root canvas and the mascot are seen through.
  void ShowDaily(int width, int height) {
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(static_cast<float>(height) / 2);
    Screen(width, height);
    tabs = std::make_shared<Velmo::UI::TabBarViewController>();
    Velmo::UI::UIViewController::SetRootController(tabs);
    daily = std::make_shared<DailySparvoViewController>();
    tabs->AddController(daily);
    tabs->SetSelectedIndex(0);
    Frames(3);
    Velmo::UI::UIViewController::OrientationDidChange();
    Frames(3);
  }
  // The tab, then the calendar over it.
  void Shoot(const std::string& name, int width, int height) {
    ShowDaily(width, height);
    WaitForCards();
    Frames(300);  // the 14th checks with its animation
    EXPECT_TRUE(MatchesBrowsing("daily_" + name));
    auto popup = std::make_shared<MonthlyDailySparvoPopupViewController>();
    daily->Present(popup, true);
    Frames(60);
    WaitForGrid(*popup);
    Frames(20);
    EXPECT_TRUE(MatchesBrowsing("calendar_" + name));
  }
  void WaitForCards() {
    EXPECT_TRUE(Testing::PumpUntil(app, [&] {
      auto* card = dynamic_cast<Velmo::Sparvo::MultipleSparvoSelectionCollectionViewCell*>(
          daily->Carousel()->VisibleCellAt(Velmo::UI::IndexPath(0, 0)));
      return card && card->_image->GetTexture() != nullptr;
    }));
  }
  void WaitForGrid(MonthlyDailySparvoPopupViewController& popup) {
    std::vector<Velmo::Sparvo::SparvoViewCell*> cells;
    for (int i = 0; i < static_cast<int>(popup.Grid()->CellsData().size()); ++i)
      if (auto* cell = dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(popup.Grid()->VisibleCellAt({0, i}))) cells.push_back(cell);
    WaitForPictures(cells);
  }

  std::shared_ptr<Velmo::UI::TabBarViewController> tabs;
  std::shared_ptr<DailySparvoViewController> daily;
};

TEST_P(DailyScreenshotTest, Phone) { Shoot("phone", 360, 640); }

TEST_P(DailyScreenshotTest, Tablet) {
  Engine::Device::Current().SetKind(Engine::DeviceKind::Tablet);
  ASSERT_TRUE(Velmo::Utility::DeviceUtility::IsTablet());
  Shoot("tablet", 1024, 768);
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
