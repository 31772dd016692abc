// The launchers open the real game screen: the caller's quit callback runs before the
// launcher's, and leaving the game from the flow popup or the ad-supported card brings the
// player back to the screen that opened them.
#include <gtest/gtest.h>

#include "browsing/ad_card/ad_sparvo_selection_view_controller.h"
#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "browsing/popups/flow_sparvo_selection_view_controller.h"
#include "engine/text/font_asset.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/prefs/player_props.h"
#include "tests/game_screen/controller_test_support.h"

namespace {

using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::GameViewController;

// Adds nothing to its base, so the launching behaviour tested here is the base's own.
class Launcher : public Velmo::Sparvo::SparvoLauncherUIViewController {};

// Here the launcher, a popup or a card opens the game, so the inherited controller stays null and
// the helpers that go through it, such as Board and Tap's slot positions, do not apply. The game
// is reached through its presenter instead.
class LauncherGameScreenTest : public Testing::ControllerTest {
 protected:
  LauncherGameScreenTest() {
    launcher = std::make_shared<Launcher>();
    // Sharing the launcher with the inherited root keeps it alive after this class's members are
    // destroyed, so the base destructor can still dismiss it.
    root = launcher;
    Velmo::UI::UIViewController::SetRootController(launcher);
    level = Velmo::Sparvo::SparvoDB::GetByNumbers("tutonoheart_001_l1");
    level->refGemKey = "brillant-028";  // the popups colour their buttons from a catalogue gem
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("http://127.0.0.1:9");  // pictures are not looked at here
    Velmo::Loc::LanguageStyleFont language;
    for (const char* style : {"LinealBold", "LinealMedium", "LinealLight", "LinealLight_Colored", "ScriptLarge",
                              "ScriptLargeOutline_Colored"})
      language.styleFontAssets.push_back({style, "", Engine::FontAsset::Fixed("Fixed SDF"), nullptr});
    // Replaces the shipped fonts that the base constructor set up, which works because the base
    // constructor has already run.
    Velmo::Loc::FontManager::Init(language);
  }
  // Gives null when nothing is presented or when the presented screen is not a game. The pointer
  // does not own the screen.
  GameViewController* GameOver(Velmo::UI::UIViewController& controller) {
    return dynamic_cast<GameViewController*>(controller.presentedViewController().get());
  }
  // Looks at the launcher's direct child only. A game opened from a popup or card sits one level
  // deeper, so a true result there means that the popup or card has gone too.
  bool PresentsNothing() { return launcher->presentedViewController() == nullptr; }

  std::shared_ptr<Launcher> launcher;
  std::shared_ptr<Velmo::Sparvo::ByNumbers> level;
  std::vector<std::string> calls;
};

TEST_F(LauncherGameScreenTest, TheGameScreenOpensAndTheCallersQuitRunsBeforeTheLaunchers) {
  Velmo::UI::UIViewController* started = nullptr;
  launcher->Start(
      level, false, false, std::nullopt, nullptr, false,
      [&](Velmo::UI::UIViewController& controller, const std::shared_ptr<Creation>& creation) {
        started = &controller;
        EXPECT_EQ(creation->id, level->id);
      },
      [&] { calls.push_back("fail"); },
      [&](GameViewController&, const std::shared_ptr<Creation>& creation) {
        // Records the order of the two quit steps. If the launcher still presents the game when
        // this runs, the caller came first; if the launcher had already dismissed it, the entry
        // would read "caller after".
        calls.push_back(PresentsNothing() ? "caller after" : "caller first");
        EXPECT_EQ(creation->id, level->id);
      },
      false);
  GameViewController* game = GameOver(*launcher);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(started, game);
  EXPECT_EQ(game->StartGameMode(), Velmo::Sparvo::GameMode::NumberColoring);
  Frames(3);
  game->Leave();
  Frames(60);
  // A single entry also shows that the failure callback did not run and that the quit callback ran
  // just once.
  EXPECT_EQ(calls, std::vector<std::string>{"caller first"});
  EXPECT_TRUE(PresentsNothing());
}

TEST_F(LauncherGameScreenTest, LeavingDuringTheOpeningAnimationNeverStartsTheGame) {
  launcher->Start(level, false, false, std::nullopt, nullptr, false, nullptr, nullptr, nullptr, true);
  // Held as a shared pointer so that the screen can still be asked about its state after it has
  // been dismissed.
  auto game = std::dynamic_pointer_cast<GameViewController>(launcher->presentedViewController());
  ASSERT_NE(game, nullptr);
  Frames(3);
  game->Leave();  // the player taps back at once
  Frames(60);
  EXPECT_TRUE(PresentsNothing());
  EXPECT_FALSE(game->Initialized());  // a dismissed screen does not start its mode
}

TEST_F(LauncherGameScreenTest, LeavingTheFlowsGameGoesOnOnlyWhenCompletedAndBackToTheOpener) {
  for (const bool completed : {false, true}) {
    SCOPED_TRACE(completed);
    // The first callback is expected when the artwork was completed and the second when it was
    // not. The loop checks that exactly one of them runs.
    auto popup = std::make_shared<Velmo::Sparvo::FlowSparvoSelectionViewController>(
        level, [&] { calls.push_back("enable"); }, [&] { calls.push_back("stop"); });
    launcher->Present(popup, false);
    popup->Validate(*popup->View()->_mainButton);
    GameViewController* game = GameOver(*popup);
    ASSERT_NE(game, nullptr);
    Frames(40);  // opened with its animation
    // The status is changed before leaving because the choice between the two callbacks depends on
    // it. With completed true the calls hold just "enable", otherwise just "stop".
    if (completed) game->GetCreation()->type = CreationStatus::COMPLETED;
    game->Leave();
    Frames(60);
    EXPECT_EQ(calls, std::vector<std::string>{completed ? "enable" : "stop"});
    EXPECT_TRUE(PresentsNothing());
    // Emptied so that the second pass again compares against a single entry.
    calls.clear();
  }
}

TEST_F(LauncherGameScreenTest, LeavingTheCardsGameReturnsToTheCardsPresenter) {
  auto card = std::make_shared<Velmo::Sparvo::AdSparvoSelectionViewController>(level, std::nullopt);
  // The quit callback is set before the button opens the game, so it is in place when the player
  // leaves.
  card->SetOnGameViewControllerQuit([&](GameViewController&, const std::shared_ptr<Creation>&) { calls.push_back("card"); });
  launcher->Present(card, false);
  card->View()->topButton->OnClick.Invoke();
  GameViewController* game = GameOver(*card);
  ASSERT_NE(game, nullptr);
  Frames(40);  // opened with its animation
  game->Leave();
  Frames(60);
  EXPECT_EQ(calls, std::vector<std::string>{"card"});
  EXPECT_TRUE(PresentsNothing());
}

}  // namespace
