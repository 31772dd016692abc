// The automation hooks: their options, and what they show once the whole start-up has run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/open_artwork.h"
#include "app/show_screen.h"
#include "app/startup_scene.h"
#include "browsing/daily/monthly_daily_sparvo_popup_view_controller.h"
#include "browsing/levels/multiple_sparvo_selection_view_controller.h"
#include "browsing/library/category_grid_view_controller.h"
#include "browsing/library/collections_view_controller.h"
#include "browsing/library/new_library_view_controller.h"
#include "game_screen/controller/game_view_controller.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"
#include "tests/app/startup_test.h"

namespace Testing::Startup {
namespace {

using Velmo::Sparvo::ShowScreenRequest;
using Velmo::Sparvo::SparvoTabBarViewController;
using Kind = ShowScreenRequest::Kind;

TEST(ShowScreenOption, NamesAreTheGamesAndASizeStaysTheRunners) {
  // Each text is paired with the kind it must parse to. The last two forms with a colon carry an
  // id after it, which is checked separately below.
  const std::pair<const char*, Kind> named[] = {{"library", Kind::Library}, {"gallery", Kind::Gallery},
                                                {"daily", Kind::Daily},     {"calendar", Kind::Calendar},
                                                {"collections", Kind::Collections}, {"category:animals", Kind::Category},
                                                {"levels:fox_001", Kind::Levels}, {"account", Kind::Account}};
  for (const auto& [text, kind] : named) {
    // Built afresh on each pass because TakeShowScreenOption edits the vector: it removes the
    // option and its value, and the arguments on either side must remain in order.
    std::vector<std::string> args = {"--headless", "--screen", text, "--frames", "9"};
    const auto request = Velmo::Sparvo::TakeShowScreenOption(args);
    ASSERT_TRUE(request) << text;
    EXPECT_EQ(request->kind, kind) << text;
    EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--frames", "9"}));
  }
  // The id is what follows the colon, so "category:animals" gives "animals".
  EXPECT_EQ(Velmo::Sparvo::ParseScreen("category:animals")->categoryId, "animals");
  EXPECT_EQ(Velmo::Sparvo::ParseScreen("levels:fox_001")->drawingId, "fox_001");
  // The same option appears twice with different meanings. The size pair is passed over and left
  // in place, and the search goes on to "daily", which is taken out with its option; two of the
  // four arguments remain.
  std::vector<std::string> size = {"--screen", "720x1560", "--screen", "daily"};
  EXPECT_EQ(Velmo::Sparvo::TakeShowScreenOption(size)->kind, Kind::Daily);
  EXPECT_EQ(size, (std::vector<std::string>{"--screen", "720x1560"}));
  // An unknown name, the two prefixes with no id after them, and a known name in the wrong case:
  // names are case-sensitive. Each throws rather than being left in the arguments as a size is.
  for (const char* bad : {"attic", "category:", "levels:", "Library"}) {
    std::vector<std::string> args = {"--screen", bad};
    EXPECT_THROW(Velmo::Sparvo::TakeShowScreenOption(args), std::invalid_argument) << bad;
  }
}

class HooksTest : public StartupTest {
 protected:
  // A later launch (the first one's walk done), with the hooks asked for before it.
  SparvoTabBarViewController& LaterLaunch(const std::function<void()>& hooks) {
    // Must come before the hooks, so that the request is met by the launch made below and not by
    // the first one.
    FirstRun("", true);
    // The request is made before the scene exists, so it has to wait for the start-up to finish
    // before it can act.
    hooks();
    auto& launched = Velmo::Sparvo::MakeStartupScene();
    // EXPECT rather than ASSERT, because a fatal assertion returns nothing and so cannot be used
    // in a function that returns a reference.
    EXPECT_TRUE(RunUntil([&] { return launched.IsInitialized(); }));
    return *SparvoTabBarViewController::Instance();
  }
};

TEST_F(HooksTest, ScreenShowsTheLibrarysScreensOnceTheStartUpHasRun) {
  auto& tabs = LaterLaunch([] { Velmo::Sparvo::StartShowingScreen(*Velmo::Sparvo::ParseScreen("category:animals")); });
  auto library = tabs.GetLibraryController();
  EXPECT_EQ(library->presentedViewController(), nullptr);  // not before the frame after
  ASSERT_TRUE(RunUntil([&] { return library->presentedViewController() != nullptr; }, 2));
  EXPECT_TRUE(std::dynamic_pointer_cast<Velmo::Sparvo::CategoryGridViewController>(library->presentedViewController()));

  // The category grid has to be gone before the next request. Otherwise the wait below would be
  // satisfied at once by the old screen, and the cast to the collections would fail.
  library->presentedViewController()->Dismiss(false);
  Frames(3);
  Velmo::Sparvo::StartShowingScreen(*Velmo::Sparvo::ParseScreen("collections"));
  ASSERT_TRUE(RunUntil([&] { return library->presentedViewController() != nullptr; }, 2));
  EXPECT_TRUE(std::dynamic_pointer_cast<Velmo::Sparvo::SparvoCollectionsViewController>(library->presentedViewController()));

  // A tab: what the library presents goes first.
  Velmo::Sparvo::StartShowingScreen(*Velmo::Sparvo::ParseScreen("gallery"));
  // The collections are still presented at this point, on purpose: the request has to clear them
  // as well as change the tab. The index is asked of the tab bar, so the test doesn't depend on
  // the order of its items.
  const int gallery = SparvoTabBarViewController::GetMenuItemIndex(SparvoTabBarViewController::MenuItem::Gallery);
  EXPECT_TRUE(RunUntil([&] { return tabs.SelectedIndex() == gallery; }, 2));
  EXPECT_EQ(library->presentedViewController(), nullptr);

  // The calendar, over the daily tab.
  Velmo::Sparvo::StartShowingScreen(*Velmo::Sparvo::ParseScreen("calendar"));
  const int daily = SparvoTabBarViewController::GetMenuItemIndex(SparvoTabBarViewController::MenuItem::DailySparvo);
  // Waits for the tab and the popup together, as they need not arrive in the same frame. The tab
  // is tested first, so a screen presented over another tab doesn't count.
  ASSERT_TRUE(RunUntil([&] { return tabs.SelectedIndex() == daily && tabs.ActiveController()->presentedViewController(); }, 2));
  EXPECT_TRUE(std::dynamic_pointer_cast<Velmo::Sparvo::MonthlyDailySparvoPopupViewController>(
      tabs.ActiveController()->presentedViewController()));
}

TEST_F(HooksTest, ScreenLevelsHasTheLibraryOpenTheArtworksLevelCards) {
  auto& tabs = LaterLaunch([] { Velmo::Sparvo::StartShowingScreen(*Velmo::Sparvo::ParseScreen("levels:fox_001")); });
  auto library = tabs.GetLibraryController();
  ASSERT_TRUE(RunUntil([&] { return library->presentedViewController() != nullptr; }, 2));
  auto cards = std::dynamic_pointer_cast<Velmo::Sparvo::MultipleSparvoSelectionViewController>(library->presentedViewController());
  ASSERT_TRUE(cards);
  // Fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(cards->Levels().empty());
  EXPECT_EQ(cards->Levels().front()->Drawing()->id, "fox_001");
}

TEST_F(HooksTest, OpenPlaysTheArtworkFromTheLibraryOnceTheStartUpHasRun) {
  auto& tabs = LaterLaunch([] { Velmo::Sparvo::StartOpeningArtwork({"fox_001", Velmo::Sparvo::GameMode::Free}); });
  auto library = tabs.GetLibraryController();
  // Any presented screen ends this wait; the cast on the next line is what proves that it is the
  // game.
  ASSERT_TRUE(RunUntil([&] { return library->presentedViewController() != nullptr; }, 5));
  EXPECT_TRUE(std::dynamic_pointer_cast<Velmo::Sparvo::GameViewController>(library->presentedViewController()));
}

// On a first launch the library's first appearance opens the tutorial (the remote onboarding
// flag is off here); the hook takes it away and acts on its own, alone.
TEST_F(HooksTest, OnAFirstLaunchTheHookActsAfterTheTutorialIsTakenAway) {
  collector->Stop();  // no remote values: the tutorial of the flag's default
  // Asked for without LaterLaunch, so no earlier run has completed the first-launch walk and the
  // hook meets it.
  Velmo::Sparvo::StartOpeningArtwork({"fox_001", Velmo::Sparvo::GameMode::Free});
  auto& launched = Velmo::Sparvo::MakeStartupScene();
  ASSERT_TRUE(RunUntil([&] { return launched.IsInitialized(); }));
  auto library = SparvoTabBarViewController::Instance()->GetLibraryController();
  // The wait looks at the artwork as well as the screen's type, so a game screen open on another
  // artwork doesn't end it.
  ASSERT_TRUE(RunUntil([&] {
    auto game = std::dynamic_pointer_cast<Velmo::Sparvo::GameViewController>(library->presentedViewController());
    return game && game->GetCreation()->sparvo == "fox_001";
  }, 5));
  // Lets things run on after the match, then fetches the presented screen again: anything that
  // replaced the artwork late would show up here.
  Settle(1);
  auto game = std::dynamic_pointer_cast<Velmo::Sparvo::GameViewController>(library->presentedViewController());
  ASSERT_TRUE(game);
  EXPECT_EQ(game->GetCreation()->sparvo, "fox_001");
  // Nothing may be presented over the game either, so a leftover step of the walk on top of it
  // fails the test.
  EXPECT_EQ(game->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace Testing::Startup
