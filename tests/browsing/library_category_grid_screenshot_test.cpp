// Headless screenshots of the category grid over the build's content database, its previews
// served by the local content server: a scheduled category (the pending artwork sparkling, the
// later ones half-transparent) and the end of a sister application's grid of levels, on a
// phone and on a tablet.
#include <gtest/gtest.h>

#include "browsing/library/category_grid_view_controller.h"
#include "tests/browsing/content_screenshot_test.h"

namespace {

using Testing::Browsing::Language;
using Velmo::Sparvo::CategoryGridViewController;
using Velmo::Sparvo::SparvoDB;

class CategoryGridScreenshotTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  CategoryGridScreenshotTest() {
    Engine::SystemClock::SetFixed(Engine::DateTime(2026, 12, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
  }
  void Show(const std::string& category, int width, int height) {
    DeviceScreen(width, height);
    root = std::make_shared<Velmo::UI::UIViewController>();
    Velmo::UI::UIViewController::SetRootController(root);
    grid = std::make_shared<CategoryGridViewController>(*SparvoDB::GetCategory(category));
    root->Present(grid, false);
    Frames(2);
    Velmo::UI::UIViewController::OrientationDidChange();  // the window's size, as the app hears it
    Frames(40);  // the scroll to the pending artwork
  }
  // AVAILABLE, AVAILABLE, PENDING, NO, ...
  static void ScheduleAdvent() {
    const auto advent = SparvoDB::GetDrawingsByCategory("calendar.advent");
    advent[0]->Unlock();
    advent[1]->Unlock();
    Complete(advent[1]->GetFirstByNumbers()->id);
  }
  void WaitForPictures() {
    std::vector<Velmo::Sparvo::SparvoViewCell*> cells;
    for (int i = 0; i < grid->NumbersOfSparvoCells(); ++i)
      if (auto* cell = dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(grid->CollectionView()->VisibleCellAt({0, i})))
        cells.push_back(cell);
    ContentScreenshotTest::WaitForPictures(cells);
  }
  std::shared_ptr<Velmo::UI::UIViewController> root;
  std::shared_ptr<CategoryGridViewController> grid;
};

TEST_P(CategoryGridScreenshotTest, ScheduledCategoryOnAPhone) {
  ScheduleAdvent();
  Show("calendar.advent", 360, 640);
  WaitForPictures();
  EXPECT_TRUE(MatchesBrowsing("category_schedule_phone"));
}

TEST_P(CategoryGridScreenshotTest, ScheduledCategoryOnATablet) {
  ScheduleAdvent();
  Show("calendar.advent", 1024, 768);
  WaitForPictures();
  EXPECT_TRUE(MatchesBrowsing("category_schedule_tablet"));
}

// The sister app's levels end in the coming-soon line.
TEST_P(CategoryGridScreenshotTest, SisterAppOnAPhone) {
  Show("brindlo", 360, 640);
  grid->CollectionView()->InstantAnimateTo({0, grid->NumbersOfSparvoCells()}, Velmo::UI::UICollectionView::TargetPosition::End);
  Frames(2);
  WaitForPictures();
  EXPECT_TRUE(MatchesBrowsing("category_sister_app_phone"));
}

INSTANTIATE_TEST_SUITE_P(Languages, CategoryGridScreenshotTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
