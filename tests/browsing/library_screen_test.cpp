/*
 * Drives the library screen through taps, scrolls, tab changes and the back key, and checks the
 * selected tag, the grid, the analytics context and the screens it presents. The fixture shows the
 * library in its constructor, so a test body starts on the library's tab with the first tag
 * selected. Some steps call the library's handlers directly, and frames or seconds are pumped
 * where a layout, a transition or an animation has to finish first. Screens presented over the
 * library are dismissed without animation before the next step that needs it uncovered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "browsing/library/library_banner_view.h"
#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/library_header_view.h"
#include "browsing/library/library_sparvo_counter_view.h"
#include "browsing/library/new_library_view_controller.h"
#include "browsing/levels/multiple_sparvo_selection_view_controller.h"
#include "browsing/library/category_grid_view_controller.h"
#include "browsing/library/collections_view_controller.h"
#include "browsing/library/popups/update_checker_popup_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/analytics_description_context.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/services/analytics_recorder.h"
#include "engine/platform/url_opener.h"
#include "foundation/config/build_config.h"
#include "services/social/deep_link.h"
#include "tests/browsing/library_screen_test_support.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/messaging/message_bus.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace {

using Velmo::Sparvo::AndroidBackButtonPressedMessage;
using Velmo::Sparvo::NewLibraryViewController;

// Shares its name with the support fixture it extends, hence the qualified base. Showing the
// library here gives it its first appearance before a test body runs, which selects the first tag
// and sets the analytics category.
class LibraryScreenTest : public Testing::Library::LibraryScreenTest {
 protected:
  LibraryScreenTest() { ShowLibrary(); }
  // The second of waiting lets the presentation finish before it is checked and undone. A failed
  // ASSERT here leaves only this helper, not the test that called it.
  void CloseScreenOverTheLibrary() {
    Seconds(1);
    ASSERT_NE(library->presentedViewController(), nullptr);
    library->Dismiss(false);
    Frames(3);
  }
};

TEST_F(LibraryScreenTest, TagsFollowTheCategoriesAndTheFirstIsSelected) {
  ASSERT_FALSE(library->TagContentDatas().empty());
  EXPECT_EQ(library->SelectedTagIndex(), 0);
  const auto& chips = library->TagSelector()->cellsData;
  // Chips and tags are parallel lists: chip i stands for tag i, which is why TapTag can take a
  // tag's index.
  ASSERT_EQ(chips.size(), library->TagContentDatas().size());
  EXPECT_EQ(chips[0]->State, Velmo::Components::HorizontalTagSelectorState::Selected);
  EXPECT_EQ(library->LibraryCollectionView()->CellsData().size(), library->TagContentDatas()[0].ContentData.size());
  EXPECT_EQ(library->CounterView()->DataSource, library->TagContentDatas()[0].CounterDataSource);
}

TEST_F(LibraryScreenTest, BackKeyScrollsAScrolledLibraryToTheTopOnly) {
  EXPECT_FALSE(BackHandled()) << "at the top the key is left to the application (it quits)";
  ScrollGrid(300);
  EXPECT_TRUE(BackHandled());
  Seconds(1);
  // The scroll to the top is animated, so the end position is compared with half a unit of
  // tolerance.
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  EXPECT_FALSE(BackHandled()) << "back at the top";

  ScrollGrid(300);
  // The grid is still scrolled by 300 here, so a key left unhandled can only come from the library
  // being hidden, not from it being at the top.
  tabs->SetSelectedIndex(0);  // another tab: the library's view is inactive
  Frames(3);
  EXPECT_FALSE(BackHandled());
  tabs->SetSelectedIndex(libraryTab);
  Frames(3);

  auto popup = std::make_shared<Velmo::UI::UIViewController>();
  library->Present(popup, false);
  Frames(3);
  EXPECT_FALSE(BackHandled()) << "a screen over the library takes the key";
  popup->Dismiss(false);
  Frames(3);
  // Handled again without another scroll: the offset of 300 outlived both the tab change and the
  // popup.
  EXPECT_TRUE(BackHandled());
}

TEST_F(LibraryScreenTest, TheStickyTagRowStopsUnderTheHeader) {
  auto* follower = library->TagSelectorFollower();
  auto& tags = library->TagSelector()->RectFrame();
  const float start = tags.AnchoredPosition().y;
  ScrollGrid(50);
  // The row moves one for one with the content until it reaches its stop: 50 units of scroll raise
  // it by 50.
  EXPECT_FLOAT_EQ(tags.AnchoredPosition().y, start + 50);
  ScrollGrid(5000);
  // 5000 lies far beyond the stop, so the row is held at it instead of following on.
  EXPECT_FLOAT_EQ(tags.AnchoredPosition().y, follower->StopFollowAtPosition);
  auto& counter = library->CounterView()->RectFrame();
  // The counter rests right below the stuck row. Positions grow upwards, so being lower by the
  // row's height means subtracting it.
  EXPECT_FLOAT_EQ(counter.AnchoredPosition().y, follower->StopFollowAtPosition - NewLibraryViewController::TagSelectorHeight);
  ScrollGrid(0);
  EXPECT_FLOAT_EQ(tags.AnchoredPosition().y, start);
}

TEST_F(LibraryScreenTest, ATagTapSwapsTheGridAndTheSelectedTagTappedAgainScrollsUp) {
  ASSERT_GE(library->TagContentDatas().size(), 2u);
  TapTag(1);
  EXPECT_EQ(library->SelectedTagIndex(), 1);
  Seconds(1);
  EXPECT_EQ(library->LibraryCollectionView()->CellsData().size(), library->TagContentDatas()[1].ContentData.size());
  EXPECT_EQ(library->CounterView()->DataSource, library->TagContentDatas()[1].CounterDataSource);
  ScrollGrid(200);
  // TapTag reads the chip's state before the click, so this tap reports Selected as the previous
  // state. That is the case which scrolls to the top and leaves the selection as it is.
  TapTag(1);
  Seconds(1);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  EXPECT_EQ(library->SelectedTagIndex(), 1);
}

}  // namespace

namespace {

TEST_F(LibraryScreenTest, AppLinkBannersOpenTheirSisterApps) {
  const auto banner = [](Velmo::Sparvo::BannerType type, const std::string& id) {
    Velmo::Sparvo::BannerData data;
    data.BannerType = type;
    data.BannerID = id;
    return data;
  };
  // The opened addresses are a static list that may already hold entries, so the checks count from
  // its present size.
  const size_t before = Engine::UrlOpener::Opened().size();
  library->OnBannerClick(banner(Velmo::Sparvo::BannerType::AppLink, "tovaquin"), true);
  library->OnBannerClick(banner(Velmo::Sparvo::BannerType::AppLink, "brindlo"), false);
  const auto& opened = Engine::UrlOpener::Opened();
  // Only the first banner is sure to open an address. The second one depends on a configured link
  // service, and its result is checked only when there is one.
  ASSERT_GE(opened.size(), before + 1);
  EXPECT_EQ(opened[before], "http://127.0.0.1:8765/tovaquin");
  if (!Velmo::Sparvo::BuildConfig::LinkServiceURL().empty()) {
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before + 1],
              Velmo::Sparvo::DeepLink::BuildUrl(Velmo::Sparvo::DeepLink::AppID::brindlo, "open_any_action", "banner_brindlo"));
  }
  // Neither an unknown app id nor a banner type outside the handled ones is ignored: both raise a
  // logic_error.
  EXPECT_THROW(library->OnBannerClick(banner(Velmo::Sparvo::BannerType::AppLink, "elsewhere"), true), std::logic_error);
  EXPECT_THROW(library->OnBannerClick(banner(static_cast<Velmo::Sparvo::BannerType>(7), "x"), true), std::logic_error);
}

}  // namespace

namespace {

using Velmo::Analytics::AnalyticsContext;
using Velmo::Analytics::AnalyticsDescriptionContext;

TEST_F(LibraryScreenTest, TapsSetTheLaunchContextAndReportTheirEvents) {
  Testing::AnalyticsRecorder events;
  // The context stack is static. Emptying it makes the later count of root contexts cover only
  // what this test registers.
  AnalyticsDescriptionContext::GetFullContext().clear();
  const auto& tags = library->TagContentDatas();
  ASSERT_GE(tags.size(), 2u);
  // Already set by the fixture, which showed the library before the recorder existed.
  EXPECT_EQ(AnalyticsContext::CategoryId(), tags[0].IdForAnalytics);
  TapTag(1);
  EXPECT_EQ(events.last["bar_category_click"]["category_id"], tags[1].IdForAnalytics);
  EXPECT_EQ(AnalyticsContext::CategoryId(), tags[1].IdForAnalytics);

  const auto& banners = library->Data().TopBannersData();
  const auto category = std::find_if(banners.begin(), banners.end(),
                                     [](const auto& b) { return b.BannerType == Velmo::Sparvo::BannerType::Category; });
  ASSERT_NE(category, banners.end());
  auto& carousel = *library->BannerView()->carousel;
  // The carousel's item index is the banner's position in the top banners, so the distance from
  // begin() addresses the same banner.
  library->DidSelectItemAt(carousel, {0, static_cast<int>(category - banners.begin())});
  EXPECT_EQ(events.last["click_banner"]["id_banner"], category->BannerID);
  EXPECT_EQ(AnalyticsContext::CategoryId(), "") << "a top banner leaves the tags";
  EXPECT_EQ(AnalyticsContext::CollectionId(), category->BannerID);
  const auto top = AnalyticsDescriptionContext::GetLast<AnalyticsDescriptionContext::RootContext>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Type, AnalyticsDescriptionContext::RootContextType::TopBanner);
  CloseScreenOverTheLibrary();
  // A second tap on the same banner must not stack a second root context; the count below has to
  // stay at 1.
  library->DidSelectItemAt(carousel, {0, static_cast<int>(category - banners.begin())});
  const auto& stack = AnalyticsDescriptionContext::GetFullContext();
  EXPECT_EQ(std::count_if(stack.begin(), stack.end(),
                          [](const auto& c) { return dynamic_cast<AnalyticsDescriptionContext::RootContext*>(c.get()); }),
            1)
      << "registered once";
  CloseScreenOverTheLibrary();

  // A banner of the grid (the collections' cells): no click_banner, its own root context.
  events.Clear();
  // A marker value that no tag supplies: it shows that a grid banner leaves the category alone,
  // and later that coming back to the library does overwrite it.
  AnalyticsContext::SetCategoryId("kept");
  library->OnBannerClick(*category, false);
  EXPECT_FALSE(events.Has("click_banner"));
  EXPECT_EQ(AnalyticsContext::CategoryId(), "kept");
  EXPECT_EQ(AnalyticsDescriptionContext::GetLast<AnalyticsDescriptionContext::RootContext>()->Type,
            AnalyticsDescriptionContext::RootContextType::LibraryCollection);
  CloseScreenOverTheLibrary();

  // Back on the library: the selected tag again, no collection.
  ShowOtherTab();
  ShowLibrary();
  EXPECT_EQ(AnalyticsContext::CategoryId(), tags[1].IdForAnalytics);
  EXPECT_EQ(AnalyticsContext::CollectionId(), "");
}

TEST_F(LibraryScreenTest, TheSettingsButtonAndTheTabPlayTheirTicks) {
  auto* audio = Velmo::Audio::AudioManager::Instance();
  ASSERT_NE(audio->FindPlayer("TickOn"), nullptr) << "the audio bundle has the settings' tick";
  ASSERT_NE(audio->FindPlayer("TickOff"), nullptr) << "the audio bundle has the tab's tick";
  const long long before = Velmo::Utility::DeviceUtility::LastAndroidHapticFrame();
  TapOn(library->HeaderView()->settingsButton->GetRectFrame());
  // The haptic is seen through the frame number of the last one, which has to move past the value
  // read before the tap.
  EXPECT_GT(Velmo::Utility::DeviceUtility::LastAndroidHapticFrame(), before);
  EXPECT_TRUE(audio->FindPlayer("TickOn")->isPlaying());
  library->TabBarOnClickAction();
  Frame();
  EXPECT_TRUE(audio->FindPlayer("TickOff")->isPlaying());
}

TEST_F(LibraryScreenTest, ACellOpensTheLevelsOfAnArtworkWithACreationElseStartsItsFirstLevel) {
  auto* foxCell = CellOf("fox_001");
  ASSERT_NE(foxCell, nullptr);
  TapOn(foxCell->RectFrame());
  // The game starts some frames after the tap, so the test waits for the launcher to record it
  // before reading games[0].
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  EXPECT_EQ(games[0]->creation->ByNumbers()->id, fox->GetFirstByNumbers()->id);
  library->Dismiss(false);
  Frames(3);

  // A saved creation is what makes the difference between the two taps. The egg now has one, so
  // its cell opens the list of levels and the number of started games stays at 1.
  auto creation = Velmo::Sparvo::Creation::Create(Velmo::Sparvo::Drawing::Get("egg_001")->GetFirstByNumbers());
  creation->progress = "1";
  creation->Save();
  auto* eggCell = CellOf("egg_001");
  ASSERT_NE(eggCell, nullptr);
  TapOn(eggCell->RectFrame());
  Seconds(1);
  EXPECT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::MultipleSparvoSelectionViewController>(library->presentedViewController()),
            nullptr);
  EXPECT_EQ(games.size(), 1u);
}

TEST_F(LibraryScreenTest, AfterThePickerTheTagsPutTheFavouritesFirstAndSelectTheFirst) {
  const auto& before = library->TagContentDatas();
  ASSERT_GE(before.size(), 4u);
  // The ids are copied as strings so that they remain the old ones after the refresh rebuilds the
  // tags.
  const std::string last = before.back().IdForAnalytics, beforeLast = before[before.size() - 2].IdForAnalytics;
  Velmo::Sparvo::GameRemoteConfig::SetPersonalizedOnboardingEnabled(true);
  Velmo::Sparvo::UserLocalProgression::SetIsFavoriteCategorySelected(true);
  // Stored in the reverse of the catalogue's order on purpose. With tags 0 1 2 3 the stored pair
  // is 3, 2, yet the expected start is 0, 2, 3: the tag for all drawings stays first and the
  // favourites follow in catalogue order.
  Velmo::Sparvo::UserLocalProgression::SetFavoriteCategories({last, beforeLast});
  // Another tag is selected first, so that index 0 at the end proves the selection was reset.
  TapTag(2);
  // This only marks the tags as outdated. The new order is read after the library has been left
  // and shown again, hence the trip to the other tab.
  library->SetRequireTagsRefresh();
  ShowOtherTab();
  ShowLibrary();
  const auto& tags = library->TagContentDatas();
  ASSERT_EQ(tags.size(), before.size());
  EXPECT_EQ(tags[0].IdForAnalytics, Velmo::Sparvo::SparvoDB::CategoryAllDrawingsId);
  EXPECT_EQ(tags[1].IdForAnalytics, beforeLast) << "in catalogue order, favourites first";
  EXPECT_EQ(tags[2].IdForAnalytics, last);
  EXPECT_EQ(library->SelectedTagIndex(), 0);
  EXPECT_EQ(library->TagSelector()->cellsData[1]->Text, tags[1].Title);
  // The setting is static and would otherwise carry over into later tests.
  Velmo::Sparvo::GameRemoteConfig::SetPersonalizedOnboardingEnabled(false);
}

TEST_F(LibraryScreenTest, FromAnotherTabTheLibraryComesBackWithNothingOverIt) {
  ShowOtherTab();
  auto popup = std::make_shared<Velmo::UI::UIViewController>();
  tabs->ActiveController()->Present(popup, false);
  Frames(3);
  int called = 0;
  library->InstantlyDissmissAllPresentingController([&] { ++called; });
  Frames(3);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(tabs->SelectedIndex(), libraryTab);
  // The popup sat on the other tab's controller, so returning to the library has to dismiss it
  // there as well as change the tab.
  EXPECT_EQ(tabs->Controllers()[1]->presentedViewController(), nullptr);

  // Covered on its own tab (a full screen over it hides it): what covers it goes as well.
  auto over = std::make_shared<Velmo::UI::UIViewController>();
  library->Present(over, false);
  Frames(3);
  library->InstantlyDissmissAllPresentingController([&] { ++called; });
  Frames(3);
  EXPECT_EQ(called, 2);
  EXPECT_EQ(library->presentedViewController(), nullptr);
  EXPECT_EQ(tabs->SelectedIndex(), libraryTab);

  // Shown: only the callback.
  library->InstantlyDissmissAllPresentingController([&] { ++called; });
  // No frame is pumped before this check: with nothing to dismiss, the callback runs within the
  // call itself.
  EXPECT_EQ(called, 3);
}

}  // namespace

namespace {

TEST_F(LibraryScreenTest, BannersAndTheUpdateOpenTheirScreens) {
  const auto& banners = library->Data().TopBannersData();
  const auto find = [&](Velmo::Sparvo::BannerType type) {
    return std::find_if(banners.begin(), banners.end(), [type](const auto& b) { return b.BannerType == type; });
  };
  const auto category = find(Velmo::Sparvo::BannerType::Category);
  const auto collections = find(Velmo::Sparvo::BannerType::Collections);
  ASSERT_NE(category, banners.end());
  ASSERT_NE(collections, banners.end());

  library->OnBannerClick(*category, true);
  Seconds(1);
  auto grid = std::dynamic_pointer_cast<Velmo::Sparvo::CategoryGridViewController>(library->presentedViewController());
  ASSERT_NE(grid, nullptr);
  // Asserted before the category is dereferenced on the next line, since the optional may be
  // empty.
  ASSERT_TRUE(grid->Category().has_value());
  EXPECT_EQ(grid->Category()->id, category->BannerID);
  library->Dismiss(false);
  Frames(3);

  library->OnBannerClick(*collections, true);
  Seconds(1);
  auto screen = std::dynamic_pointer_cast<Velmo::Sparvo::SparvoCollectionsViewController>(library->presentedViewController());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->bannerDatas.size(), library->Data().BannerCollectionsDatas().size());
  library->Dismiss(false);
  Frames(3);

  // An empty address means no update and presents nothing. The popup for a real one is already
  // presented when the call returns, so no frames are needed before either check.
  library->OnAvailableUpdate("");
  EXPECT_EQ(library->presentedViewController(), nullptr);
  library->OnAvailableUpdate("https://store.example/sparvo");
  EXPECT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::UpdateCheckerPopupViewController>(library->presentedViewController()),
            nullptr);
}

}  // namespace
