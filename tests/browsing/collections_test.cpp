// The collections screen over the build's content database and the save database: its two
// tabs, the order of my collections, the way back from a collection's grid, the scroll bar and
// the tabs' widths.
#include <gtest/gtest.h>

#include "browsing/library/category_grid_view_controller.h"
#include "browsing/library/collections_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/library/library_data.h"
#include "engine/core/system_clock.h"
#include "services/analytics/analytics_context.h"
#include "tests/browsing/launcher_test_support.h"
#include "tests/services/analytics_recorder.h"

namespace {

using Velmo::Sparvo::BannerData;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::SparvoCollectionsHeaderView;
using Velmo::Sparvo::SparvoCollectionsViewController;
using Velmo::Sparvo::SparvoDB;

// Progress saved with Play or CompleteAll reaches the screen at two moments: when Open builds a
// new one, and when Select changes to the other tab, which lists the collections anew from the
// save database. Tests therefore save first, then open or select, then read Listed.
class CollectionsTest : public Testing::Launcher::LauncherTest {
 protected:
  // Late enough for the artworks to be released; a test that needs another date sets it again
  // before Open.
  CollectionsTest() { Engine::SystemClock::SetFixed(Engine::DateTime(2026, 12, 10, 12, 0, 0, Engine::DateTimeKind::Utc)); }
  ~CollectionsTest() override {
    // The fixture's reference to the screen goes while the clock is still fixed; left to the
    // member's own destruction it would go after the real clock is back.
    screen.reset();
    Engine::SystemClock::UseRealClock();
  }
  // Each call loads the library and builds the screen anew, so a second Open shows what was played
  // in between. An earlier screen has to be dismissed from the launcher first.
  void Open() {
    Velmo::Sparvo::LibraryData library;
    library.LoadModels();
    screen = std::make_shared<SparvoCollectionsViewController>();
    screen->SetData(library.BannerCollectionsDatas());
    launcher->Present(screen, false);
    Frames(3);
  }
  // Reads the list's data and not its visible cells, so banners outside the viewport count too.
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    for (const BannerData& banner : screen->CollectionView()->CellsData()) ids.push_back(banner.BannerID);
    return ids;
  }
  // Saves every level of the first drawings of the category with the given status. The number is
  // an upper limit: the loop also stops at the end of a shorter category.
  static void Play(const std::string& category, CreationStatus type, int drawings = 1) {
    const auto list = SparvoDB::GetDrawingsByCategory(category);
    for (int i = 0; i < drawings && i < static_cast<int>(list.size()); ++i)
      for (const auto& level : list[static_cast<size_t>(i)]->ByNumbers()) {
        auto creation = Creation::Create(level);
        creation->type = type;
        SparvoDB::SaveCreationProgress(*creation);
      }
  }
  // 100 stands for all the drawings; a category with more than that would stay unfinished.
  static void CompleteAll(const std::string& category) { Play(category, CreationStatus::COMPLETED, 100); }
  // The change is animated, so a second passes before the caller looks at the result.
  void Select(SparvoCollectionsHeaderView::Categories tab) {
    screen->HeaderView()->SelectTab(tab, true);
    Seconds(1);
  }

  std::shared_ptr<SparvoCollectionsViewController> screen;
};

TEST_F(CollectionsTest, UnplayedCollectionsKeepTheLibrarysOrderAfterThePlayedOnes) {
  Open();
  const std::vector<std::string> library{"collection.space", "collection.garden", "collection.music"};
  EXPECT_EQ(screen->HeaderView()->SelectedCategory(), SparvoCollectionsHeaderView::Categories::MyCollection);
  EXPECT_EQ(Listed(), library) << "none played: the library's order";
  launcher->Dismiss(false);

  Play("collection.music", CreationStatus::PROGRESS);
  // An hour later than the music collection's progress. With the clock standing still both would
  // carry the same time, and the order would prove nothing.
  Engine::SystemClock::SetFixed(Engine::DateTime(2026, 12, 10, 13, 0, 0, Engine::DateTimeKind::Utc));
  Play("collection.garden", CreationStatus::PROGRESS);
  Open();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"collection.garden", "collection.music", "collection.space"}))
      << "the latest played first, the unplayed one last";
}

TEST_F(CollectionsTest, TheCompletedTabListsCollectionsWhoseEveryLevelIsDone) {
  CompleteAll("collection.music");
  Open();
  // The finished collection leaves the first tab; the two unplayed ones keep the library's order.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"collection.space", "collection.garden"}));
  Select(SparvoCollectionsHeaderView::Categories::Completed);
  EXPECT_EQ(Listed(), std::vector<std::string>{"collection.music"});
  EXPECT_FALSE(screen->HeaderView()->myCollection.background->GetGameObject().ActiveSelf());
  EXPECT_TRUE(screen->HeaderView()->completed.background->GetGameObject().ActiveSelf());
}

// Before their artworks are released the collections have nothing available: none of them is
// complete (0 of 0), and none has levels left either.
TEST_F(CollectionsTest, ACollectionWithNothingAvailableIsNeverComplete) {
  // Set before Open, because the library is loaded and the banners are built at this date.
  Engine::SystemClock::SetFixed(Engine::DateTime(2024, 6, 2, 12, 0, 0, Engine::DateTimeKind::Utc));
  Open();
  ASSERT_FALSE(screen->bannerDatas.empty());
  EXPECT_EQ(SparvoDB::GetNumberOfByNumbersAvailableInCategory(&*screen->bannerDatas[0].SparvoCategory), 0);
  Select(SparvoCollectionsHeaderView::Categories::Completed);
  EXPECT_TRUE(Listed().empty());
  // Comparing the levels done with those available would hold at 0 == 0, so the rule is also asked
  // directly, apart from the tab's list.
  EXPECT_FALSE(SparvoCollectionsViewController::IsCompleted(screen->bannerDatas[0]));
}

TEST_F(CollectionsTest, TheSelectedTabTappedAgainScrollsToTheTopWithoutRebuilding) {
  Open();
  auto& list = *screen->CollectionView();
  list.SetContentRectFramePosY(120);
  // The address is kept, not the content: a rebuilt list would hold equal rows, and comparing
  // values could not tell it from the old one.
  const auto* first = &list.CellsData().front();
  Select(SparvoCollectionsHeaderView::Categories::MyCollection);
  EXPECT_EQ(&list.CellsData().front(), first) << "not rebuilt";
  EXPECT_NEAR(list.Content().AnchoredPosition().y, 0, 0.5f);
}

// Finishing the collection in its grid and coming back shows it under completed at once.
TEST_F(CollectionsTest, ComingBackFromAFinishedCollectionSelectsTheCompletedTab) {
  Open();
  auto& list = *screen->CollectionView();
  // Row 2 is the music collection, as nothing is played yet and the library's order is space,
  // garden, music.
  auto* cell = dynamic_cast<Velmo::Sparvo::NewBannerCategoryViewCell*>(list.VisibleCellAt({0, 2}));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->BannerData().BannerID, "collection.music");
  // Created before the selection so that it catches the click's event.
  Testing::AnalyticsRecorder analytics;
  list.DidSelectItemAt(list, {0, 2});
  EXPECT_EQ(analytics.last["collection_click"], (std::map<std::string, std::string>{{"collection_id", "collection.music"}}));
  EXPECT_EQ(Velmo::Analytics::AnalyticsContext::CollectionId(), "collection.music");
  Seconds(1);
  auto grid = std::dynamic_pointer_cast<Velmo::Sparvo::CategoryGridViewController>(screen->presentedViewController());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->Category()->id, "collection.music");
  // Finished while the grid covers the screen, whose list still dates from Open; going back has to
  // bring it up to date.
  CompleteAll("collection.music");
  grid->HeaderView()->OnBack.Invoke();
  // Checked with no frame in between: the back handler itself must select the tab and rebuild the
  // list, before the grid's dismissal has run. The second after it lets that dismissal end.
  EXPECT_EQ(screen->HeaderView()->SelectedCategory(), SparvoCollectionsHeaderView::Categories::Completed);
  EXPECT_EQ(Listed(), std::vector<std::string>{"collection.music"}) << "rebuilt without the fade";
  Seconds(1);
  EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(CollectionsTest, AListShorterThanTheScreenShowsNoScrollBar) {
  Open();
  auto& list = *screen->CollectionView();
  ASSERT_TRUE(list.scrollBar);
  // Makes sure the list overflows to begin with; otherwise the hidden bar further down would prove
  // nothing.
  ASSERT_GT(list.Content().Size().y, list.RectFrame().Size().y) << "three banners: longer than this small screen";
  EXPECT_TRUE(list.scrollBar->GetGameObject().ActiveSelf());
  CompleteAll("collection.music");
  Select(SparvoCollectionsHeaderView::Categories::Completed);
  ASSERT_EQ(list.CellsData().size(), 1u);
  EXPECT_LT(list.Content().Size().y, list.RectFrame().Size().y);
  EXPECT_FALSE(list.scrollBar->GetGameObject().ActiveSelf());
  // The viewport's height exactly: no division by an empty stretch.
  list.Content().SetSizeDelta({list.Content().SizeDelta().x, list.ScrollRect()->RectFrame().Size().y});
  // Called directly, after only the content's height was changed. The stretch left to scroll is
  // now content minus viewport, 0, and a position of 0 divided by it would give NaN, which the
  // last check would catch.
  list.UpdateScrollBarScroller();
  EXPECT_FALSE(list.scrollBar->GetGameObject().ActiveSelf());
  EXPECT_FALSE(std::isnan(list.scrollBar->Value()));
}

// Works on plain numbers and needs no screen. In the first case 100 + 80 = 180 is below the 258
// left, so the widths stay. In the second 200 + 150 = 350 is too much, so both are multiplied by
// 258 / 350 and become about 147.4 and 110.6. No tabs give no widths.
TEST(CollectionsTabs, TheTabsShareWhatRoomTheyHave) {
  const struct {
    std::vector<float> preferred;
    float maxWidth;
    std::vector<float> widths;
  } cases[] = {
      {{100, 80}, 300, {100, 80}},                             // 300 - 6 - 8 - 28 = 258 left: they fit
      {{200, 150}, 300, {200 * 258.0f / 350, 150 * 258.0f / 350}},  // scaled down together
      {{}, 300, {}},
  };
  for (const auto& c : cases) {
    const auto widths = SparvoCollectionsHeaderView::TabTextWidths(c.preferred, c.maxWidth);
    // Stops here on a wrong count, since the loop indexes both lists with the same number.
    ASSERT_EQ(widths.size(), c.widths.size());
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_FLOAT_EQ(widths[i], c.widths[i]);
  }
}

}  // namespace
