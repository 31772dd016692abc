#include <gtest/gtest.h>

#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/library_sparvo_counter_view.h"
#include "browsing/library/new_library_view_controller.h"
#include "data/progression/user_progression.h"
#include "engine/platform/url_opener.h"
#include "foundation/config/build_config.h"
#include "services/social/deep_link.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/messaging/message_bus.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace {

using Velmo::Sparvo::AndroidBackButtonPressedMessage;
using Velmo::Sparvo::NewLibraryViewController;

class LibraryScreenTest : public Testing::Launcher::LauncherTest {
 protected:
  LibraryScreenTest() {
    Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);
    library = std::make_shared<NewLibraryViewController>();
    tabs->AddController(library);
    tabs->SetSelectedIndex(libraryTab);
    Frames(3);
  }
  ~LibraryScreenTest() override { library.reset(); }

  bool BackHandled() {
    AndroidBackButtonPressedMessage message;
    Velmo::UI::MessageBus::Send(message);
    return message.Handled();
  }
  void ScrollGrid(float y) {
    auto* grid = library->LibraryCollectionView();
    grid->SetContentRectFramePosY(y);
    grid->ScrollRect()->onValueChanged().Invoke({0, 0});
    Frame();
  }
  // A tap on a chip: the row applies its rule, then the chip's data hears of it.
  void TapTag(int index) {
    auto& chip = *library->TagSelector()->cellsData[static_cast<size_t>(index)];
    const auto previous = chip.State;
    library->TagSelector()->OnCellClick(index);
    chip.OnClick(Velmo::Components::HorizontalTagSelectorClickParams(index, previous, chip.State));
  }
  float ContentY() { return library->LibraryCollectionView()->Content().AnchoredPosition().y; }

  static constexpr int libraryTab = 2;
  std::shared_ptr<NewLibraryViewController> library;
};

TEST_F(LibraryScreenTest, TagsFollowTheCategoriesAndTheFirstIsSelected) {
  ASSERT_FALSE(library->TagContentDatas().empty());
  EXPECT_EQ(library->SelectedTagIndex(), 0);
  const auto& chips = library->TagSelector()->cellsData;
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
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  EXPECT_FALSE(BackHandled()) << "back at the top";

  ScrollGrid(300);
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
  EXPECT_TRUE(BackHandled());
}

TEST_F(LibraryScreenTest, TheStickyTagRowStopsUnderTheHeader) {
  auto* follower = library->TagSelectorFollower();
  auto& tags = library->TagSelector()->RectFrame();
  const float start = tags.AnchoredPosition().y;
  ScrollGrid(50);
  EXPECT_FLOAT_EQ(tags.AnchoredPosition().y, start + 50);
  ScrollGrid(5000);
  EXPECT_FLOAT_EQ(tags.AnchoredPosition().y, follower->StopFollowAtPosition);
  auto& counter = library->CounterView()->RectFrame();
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
  const size_t before = Engine::UrlOpener::Opened().size();
  library->OnBannerClick(banner(Velmo::Sparvo::BannerType::AppLink, "tovaquin"), true);
  library->OnBannerClick(banner(Velmo::Sparvo::BannerType::AppLink, "brindlo"), false);
  const auto& opened = Engine::UrlOpener::Opened();
  ASSERT_GE(opened.size(), before + 1);
  EXPECT_EQ(opened[before], "http://127.0.0.1:8765/tovaquin");
  if (!Velmo::Sparvo::BuildConfig::LinkServiceURL().empty()) {
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before + 1],
              Velmo::Sparvo::DeepLink::BuildUrl(Velmo::Sparvo::DeepLink::AppID::brindlo, "open_any_action", "banner_brindlo"));
  }
  EXPECT_THROW(library->OnBannerClick(banner(Velmo::Sparvo::BannerType::AppLink, "elsewhere"), true), std::logic_error);
  EXPECT_THROW(library->OnBannerClick(banner(static_cast<Velmo::Sparvo::BannerType>(7), "x"), true), std::logic_error);
}

}  // namespace
