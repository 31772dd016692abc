// Headless screenshots of the collections over the build's content database, their banners
// served by the local content server: both tabs, on a phone and on a tablet.
#include <gtest/gtest.h>

#include "browsing/library/collections_view_controller.h"
#include "data/library/library_data.h"
#include "tests/browsing/content_screenshot_test.h"

namespace {

using Testing::Browsing::Language;
using Velmo::Sparvo::SparvoCollectionsHeaderView;
using Velmo::Sparvo::SparvoCollectionsViewController;
using Velmo::Sparvo::SparvoDB;

// A test calls Show and then BothTabs, in that order: Show saves the progress before it builds the
// screen, and BothTabs needs the presented screen to wait on and to switch.
class CollectionsScreenshotTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  // Runs after the base constructor, which fixed the clock in March 2025, and moves the date on
  // before a collection is read, since what is available depends on the clock.
  CollectionsScreenshotTest() { Engine::SystemClock::SetFixed(Engine::DateTime(2026, 12, 10, 12, 0, 0, Engine::DateTimeKind::Utc)); }
  void Show(int width, int height) {
    // The device kind comes from the shorter side: 360 x 640 gives a phone, 1024 x 768 gives 768,
    // at least 600, so a tablet.
    DeviceScreen(width, height);
    // One collection started, one finished.
    Complete(SparvoDB::GetDrawingsByCategory("collection.garden")[0]->GetFirstByNumbers()->id);
    for (const auto& drawing : SparvoDB::GetDrawingsByCategory("collection.music"))
      for (const auto& level : drawing->ByNumbers()) Complete(level->id);
    root = std::make_shared<Velmo::UI::UIViewController>();
    Velmo::UI::UIViewController::SetRootController(root);
    Velmo::Sparvo::LibraryData library;
    library.LoadModels();
    screen = std::make_shared<SparvoCollectionsViewController>();
    screen->SetData(library.BannerCollectionsDatas());
    root->Present(screen, false);
    Frames(2);
    Velmo::UI::UIViewController::OrientationDidChange();  // the window's size, as the app hears it
    Frames(2);
  }
  // Runs frames until no visible banner has a background load pending, 0 meaning none. Rows
  // without a visible banner cell are skipped, so this has to run again once the other tab shows
  // its own cells.
  void WaitForBanners() {
    auto& list = *screen->CollectionView();
    EXPECT_TRUE(Testing::PumpUntil(app, [&] {
      for (int i = 0; i < static_cast<int>(list.CellsData().size()); ++i)
        if (auto* cell = dynamic_cast<Velmo::Sparvo::NewBannerCategoryViewCell*>(list.VisibleCellAt({0, i})))
          if (cell->PendingBackgroundLoad() != 0) return false;
      return true;
    }));
    Frames(2);
  }
  void BothTabs(const std::string& name) {
    WaitForBanners();
    EXPECT_TRUE(MatchesBrowsing(name + "_mine"));
    screen->HeaderView()->SelectTab(SparvoCollectionsHeaderView::Categories::Completed, true);
    // Lets the animated tab change end, so that the wait looks at the new tab's cells.
    Frames(60);
    WaitForBanners();
    EXPECT_TRUE(MatchesBrowsing(name + "_completed"));
  }
  std::shared_ptr<Velmo::UI::UIViewController> root;
  std::shared_ptr<SparvoCollectionsViewController> screen;
};

TEST_P(CollectionsScreenshotTest, Phone) {
  Show(360, 640);
  BothTabs("collections_phone");
}

TEST_P(CollectionsScreenshotTest, Tablet) {
  Show(1024, 768);
  BothTabs("collections_tablet");
}

// The names are mapped by hand because a gtest parameter name may not hold the hyphen of zh-CN.
INSTANTIATE_TEST_SUITE_P(Languages, CollectionsScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
