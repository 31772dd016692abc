// Headless screenshots of the library as the first tab, over the build's content database
// with its banners and previews from the local content server: at the top, scrolled with the
// tag row stuck under the header, and after a tag swap; on a phone and on a tablet.
#include <gtest/gtest.h>

#include "browsing/library/library_banner_view.h"
#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/new_library_view_controller.h"
#include "data/progression/progression_startup.h"
#include "engine/platform/device.h"
#include "foundation/device/device_utility.h"
#include "data/progression/user_progression.h"
#include "foundation/prefs/player_props.h"
#include "tests/browsing/content_screenshot_test.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace {

using Testing::Browsing::Language;
using Velmo::Sparvo::NewLibraryViewController;

class LibraryScreenshotTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  void ShowLibrary(int width, int height, bool tablet) {
    Engine::Device::Current().SetKind(tablet ? Engine::DeviceKind::Tablet : Engine::DeviceKind::Phone);
    ASSERT_EQ(Velmo::Utility::DeviceUtility::IsTablet(), tablet) << "the device is read once per run";
    Screen(width, height);
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
    Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);
    Velmo::Sparvo::PlayerProps::SetHasValidatedUserAgreements(true);
    tabs = std::make_shared<Velmo::UI::TabBarViewController>();
    Velmo::UI::UIViewController::SetRootController(tabs);
    library = std::make_shared<NewLibraryViewController>();
    tabs->AddController(library);
    tabs->SetSelectedIndex(0);
    Frames(3);
    Velmo::UI::UIViewController::OrientationDidChange();  // the window's size, as the app hears it
    Frames(3);
  }
  void HideLibrary() {
    library.reset();
    tabs.reset();
    Velmo::UI::UIViewController::SetTabBarController(nullptr);
    Frames(2);
  }
  void ScrollGrid(float y) {
    auto* grid = library->LibraryCollectionView();
    grid->SetContentRectFramePosY(y);
    grid->ScrollRect()->onValueChanged().Invoke({0, 0});
    Frames(2);
  }
  void WaitForPictures() {
    std::vector<Velmo::Sparvo::SparvoViewCell*> cells;
    auto* grid = library->LibraryCollectionView();
    for (int i = 0; i < static_cast<int>(grid->CellsData().size()); ++i)
      if (auto* cell = dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(grid->VisibleCellAt({0, i}))) cells.push_back(cell);
    ContentScreenshotTest::WaitForPictures(cells);
    auto& carousel = *library->BannerView()->carousel;
    EXPECT_TRUE(Testing::PumpUntil(app, [&] {
      for (int i = 0; i < carousel.dataSource->NumberOfItemsInSection(carousel, 0); ++i)
        if (auto* cell = dynamic_cast<Velmo::Sparvo::NewBannerCategoryViewCell*>(carousel.VisibleCellAt({0, i})))
          if (cell->PendingBackgroundLoad() != 0) return false;
      return true;
    }));
    Frames(2);
  }
  std::shared_ptr<Velmo::UI::TabBarViewController> tabs;
  std::shared_ptr<NewLibraryViewController> library;
};

// At the top, scrolled with the tag row stuck under the header, and on a phone after a tag swap.
TEST_P(LibraryScreenshotTest, OnAPhone) {
  Complete("unicorn_001_l1");
  Complete("bee_001_l1");
  ShowLibrary(360, 640, false);
  WaitForPictures();
  EXPECT_TRUE(MatchesBrowsing("library_phone_top"));
  ScrollGrid(420);
  WaitForPictures();
  EXPECT_TRUE(MatchesBrowsing("library_phone_scrolled"));
  auto& chip = *library->TagSelector()->cellsData[1];  // the animals
  const auto previous = chip.State;
  library->TagSelector()->OnCellClick(1);
  chip.OnClick(Velmo::Components::HorizontalTagSelectorClickParams(1, previous, chip.State));
  Frames(70);
  WaitForPictures();
  EXPECT_TRUE(MatchesBrowsing("library_phone_animals"));
  HideLibrary();
}

TEST_P(LibraryScreenshotTest, OnATabletInLandscape) {
  Complete("unicorn_001_l1");
  Complete("bee_001_l1");
  ShowLibrary(1024, 768, true);
  WaitForPictures();
  EXPECT_TRUE(MatchesBrowsing("library_tablet_top"));
  ScrollGrid(420);
  WaitForPictures();
  EXPECT_TRUE(MatchesBrowsing("library_tablet_scrolled"));
  HideLibrary();
}

INSTANTIATE_TEST_SUITE_P(Languages, LibraryScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
