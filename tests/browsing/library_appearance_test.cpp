// What the library does at its appearances: the first-run walk (the tutorial), the next artwork
// of a flow, and the link that opened the application.
#include <gtest/gtest.h>

#include <string>

#include "browsing/popups/flow_sparvo_selection_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/user_progression.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/platform/launch_link.h"
#include "game_screen/controller/game_view_controller.h"
#include "tests/browsing/library_screen_test_support.h"
#include "tests/services/analytics_recorder.h"
#include "ui/controllers/loading_view.h"
#include "ui/typed_views/param_controller_bank.h"

namespace {

using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::GameViewController;
using Velmo::Sparvo::NewLibraryViewController;

class LibraryAppearanceTest : public Testing::Library::LibraryScreenTest {
 protected:
  explicit LibraryAppearanceTest(bool tutorialPlayed = true) : LibraryScreenTest(tutorialPlayed) {}
  ~LibraryAppearanceTest() override { Engine::LaunchLink::Open(""); }

  // The player leaves the game, finished or not: the game screen's quit callback, as the real
  // screen calls it.
  void LeaveGame(const std::shared_ptr<Testing::Launcher::GameScreen>& game, bool completed) {
    if (completed) {
      game->creation->type = CreationStatus::COMPLETED;
      Velmo::Sparvo::SparvoDB::SaveCreationProgress(*game->creation);
    }
    Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
    GameViewController screen(GameViewController::kParamsName, game->creation, game->mode, {});
    game->quit(screen, game->creation);
    Seconds(1);
  }
  std::shared_ptr<Velmo::Sparvo::FlowSparvoSelectionViewController> Flow() const {
    return std::dynamic_pointer_cast<Velmo::Sparvo::FlowSparvoSelectionViewController>(library->presentedViewController());
  }
  static bool LoadingViewsLeft() { return Engine::Application::Current().GetScene().FindWithTag(Velmo::UI::LoadingView::TAG) != nullptr; }
};

class FirstRunTest : public LibraryAppearanceTest {
 protected:
  FirstRunTest() : LibraryAppearanceTest(false) {}
};

TEST_F(FirstRunTest, AnUnplayedTutorialIsStoredAsPlayedAndOpensFromTheOfflineDataUntilAnAppearanceShowsNothing) {
  StopServer();
  Velmo::UI::LoadingView::AddView();
  ShowLibrary();
  EXPECT_FALSE(LoadingViewsLeft());
  EXPECT_TRUE(Velmo::Sparvo::UserProgression::IsTutorialPlayed());
  ASSERT_TRUE(Until([&] { return !games.empty(); })) << "the tutorial opens without the content server";
  EXPECT_EQ(games[0]->creation->sparvo, "tutonoheart_001");
  EXPECT_EQ(games[0]->mode, Velmo::Sparvo::GameMode::Tutorial);
  EXPECT_FALSE(library->IsInitialized()) << "the walk goes on at the next appearance";

  LeaveGame(games[0], false);
  EXPECT_EQ(library->presentedViewController(), nullptr);
  EXPECT_TRUE(library->IsInitialized()) << "that appearance showed nothing";
  EXPECT_EQ(games.size(), 1u);

  // A reset (the tab bar's way back to the library) runs the walk again; it shows nothing now.
  library->Reset();
  ShowOtherTab();
  ShowLibrary();
  EXPECT_TRUE(library->IsInitialized());
  EXPECT_EQ(games.size(), 1u);
}

TEST_F(LibraryAppearanceTest, TheFirstCompletedLibraryArtworkIsFollowedByTheNextNewOne) {
  ShowLibrary();
  ASSERT_TRUE(library->IsInitialized());
  auto* fox = CellOf("fox_001");
  ASSERT_NE(fox, nullptr);
  TapOn(fox->RectFrame());
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  LeaveGame(games[0], true);
  auto flow = Flow();
  ASSERT_NE(flow, nullptr) << "a completed first artwork proposes the next";
  EXPECT_EQ(library->FlowState(), NewLibraryViewController::GameFlowState::Paused);
  flow->Cancel();
  Seconds(1);
  EXPECT_EQ(library->FlowState(), NewLibraryViewController::GameFlowState::Ended);
  EXPECT_EQ(library->presentedViewController(), nullptr);

  // A second completed artwork proposes none.
  Serve("modelsV2/egg_001.json");
  TapOn(CellOf("egg_001")->RectFrame());
  ASSERT_TRUE(Until([&] { return games.size() == 2; }));
  LeaveGame(games[1], true);
  EXPECT_EQ(Flow(), nullptr);
  EXPECT_EQ(library->FlowState(), NewLibraryViewController::GameFlowState::Ended);
}

TEST_F(LibraryAppearanceTest, TheOpeningLinkIsLoggedWithEachFieldCutTo1024Units) {
  Testing::AnalyticsRecorder events;
  const std::string longContext(2000, 'c');
  Engine::LaunchLink::Open("https://link.example/open/brindlo?context=" + longContext + "&origin=banner");
  ShowLibrary();  // the appearance that completes the walk logs it
  ASSERT_TRUE(events.Has("deep_link_open"));
  EXPECT_EQ(events.last["deep_link_open"]["deep_link_context"], std::string(1024, 'c'));
  EXPECT_EQ(events.last["deep_link_open"]["deep_link_origin"], "banner");
  EXPECT_EQ(events.last["deep_link_open"]["deep_link_path"], "open/brindlo");

  // A link arriving while the game runs: an emoji (two units) across the limit is left out.
  const std::string pad(1023, 'o');
  Engine::LaunchLink::Open("https://link.example/a?context=x&origin=" + pad + "%F0%9F%98%80");
  EXPECT_EQ(events.last["deep_link_open"]["deep_link_origin"], pad);
  events.Clear();
  Engine::LaunchLink::Open("");
  EXPECT_FALSE(events.Has("deep_link_open"));
}

}  // namespace
