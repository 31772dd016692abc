// The library's first-run walk through the picker and onboarding: Vare's steps, the tutorial
// played from onboarding, the picks, and the flag that chooses between the picker and the
// plain tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/controller/game_view_controller.h"
#include "services/remote_config/game_remote_config.h"
#include "shell/favorites/favorite_category_selection_view_controller.h"
#include "shell/onboarding/onboarding_view_controller.h"
#include "tests/browsing/library_screen_test_support.h"
#include "tests/services/analytics_recorder.h"
#include "ui/typed_views/param_controller_bank.h"

namespace {

using Velmo::Sparvo::FavoriteCategorySelectionViewController;
using Velmo::Sparvo::GameRemoteConfig;
using Velmo::Sparvo::OnboardingViewController;
using Velmo::Sparvo::UserLocalProgression;

// Walks a first run from the library on: the picker opens over the library, onboarding over the
// picker, and the tutorial game from onboarding. The helpers find each screen by following the
// chain of presented controllers, so a null result means that the screen is not up. The flag, the
// agreements and the stored progress have to be set before ShowLibrary, whose appearance chooses
// the path. The tests then tap, wait for screens or seconds, and check the stored progression
// beside what is shown.
class OnboardingWalkTest : public Testing::Library::LibraryScreenTest {
 protected:
  explicit OnboardingWalkTest(bool favouritesFlag = true) : LibraryScreenTest(false) {
    Velmo::Sparvo::PlayerProps::SetHasValidatedUserAgreements(true);
    GameRemoteConfig::SetPersonalizedOnboardingEnabled(favouritesFlag);
  }
  // Null both when nothing is presented and when the presented screen is of another type.
  std::shared_ptr<FavoriteCategorySelectionViewController> Picker() const {
    return std::dynamic_pointer_cast<FavoriteCategorySelectionViewController>(library->presentedViewController());
  }
  // Onboarding is looked for only above the picker, so without a picker it counts as absent.
  std::shared_ptr<OnboardingViewController> Onboarding() const {
    auto picker = Picker();
    return picker ? std::dynamic_pointer_cast<OnboardingViewController>(picker->presentedViewController()) : nullptr;
  }
  // A tap on onboarding's button, once its fades have ended.
  void TapOnboardingButton() {
    auto onboarding = Onboarding();
    // An assertion here leaves this helper alone; the calling test goes on to its own checks.
    ASSERT_NE(onboarding, nullptr);
    auto& button = *onboarding->View()->button;
    // The button refuses taps while the fades run, so an earlier tap would be lost.
    ASSERT_TRUE(Until([&] { return button.Interactable(); }, 120));
    TapOn(button.GetRectFrame());
    Frames(2);
  }
  // Plays the game screen's part in quitting: it builds a controller for the recorded game and
  // hands it to the quit callback. The parameter bank is loaded first, since the controller is
  // made from its parameters' name. The wait lets the screens change before the test looks at
  // them.
  void LeaveGame(const std::shared_ptr<Testing::Launcher::GameScreen>& game) {
    Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
    Velmo::Sparvo::GameViewController screen(Velmo::Sparvo::GameViewController::kParamsName, game->creation, game->mode, {});
    game->quit(screen, game->creation);
    Seconds(1.5);
  }
  // A player that cannot be found counts as silent, as does one that has stopped.
  bool Purrs() const {
    auto* purr = Velmo::Audio::AudioManager::Instance()->FindPlayer("Purr");
    return purr && purr->isPlaying();
  }
};

TEST_F(OnboardingWalkTest, VareLeadsToTheTutorialAndBackThenThePicksAreStoredAndTheWalkGoesOn) {
  Testing::AnalyticsRecorder events;
  // A tutorial creation from before: onboarding's tutorial starts afresh.
  auto tutorial = Velmo::Sparvo::Drawing::Get("tutonoheart_001")->GetFirstByNumbers();
  auto old = Velmo::Sparvo::Creation::Create(tutorial);
  // A finished creation with a saved preview, so that reusing it would show: the new game must not
  // be completed, and the preview file must be gone.
  old->type = Velmo::Sparvo::CreationStatus::COMPLETED;
  old->Save();
  WritePreview(*old);

  ShowLibrary();
  auto picker = Picker();
  ASSERT_NE(picker, nullptr) << "the picker opens at once";
  EXPECT_FALSE(library->IsInitialized());
  ASSERT_TRUE(Until([&] { return Onboarding() != nullptr; }, 10)) << "onboarding opens over it";
  EXPECT_TRUE(events.Has("onboarding_begin"));
  // Held so that the return from the game can be shown to lead to this same controller, not a new
  // one.
  auto onboarding = Onboarding();
  Seconds(1.6);  // the opening, then step 1's fades
  EXPECT_EQ(onboarding->View()->StepIndex(), 1);
  EXPECT_TRUE(Purrs());

  TapOnboardingButton();  // hello
  EXPECT_EQ(events.last["onboarding_step"]["onboarding_step_id"], "VareHello");
  // From step 2 the tap runs the tutorial at step 3. Leaving the game arrives at 3 and moves on,
  // hence the 4 expected below.
  TapOnboardingButton();  // let's play: the tutorial step
  ASSERT_TRUE(Until([&] { return !games.empty(); })) << "the tutorial opens";
  EXPECT_EQ(games[0]->mode, Velmo::Sparvo::GameMode::Tutorial);
  EXPECT_EQ(games[0]->creation->sparvo, "tutonoheart_001");
  EXPECT_NE(games[0]->creation->type, Velmo::Sparvo::CreationStatus::COMPLETED) << "the old creation was deleted";
  EXPECT_FALSE(std::filesystem::exists(*Velmo::Sparvo::PreviewUtils::GetLocalPreviewPathForCreation(old->id)));
  EXPECT_FALSE(Purrs());

  Seconds(1);  // the game's opening
  LeaveGame(games[0]);
  ASSERT_EQ(Onboarding(), onboarding) << "onboarding is what remains";
  EXPECT_EQ(onboarding->View()->StepIndex(), 4) << "the step after the tutorial";
  EXPECT_TRUE(Purrs());
  EXPECT_FALSE(Velmo::Sparvo::UserProgression::IsTutorialPlayed()) << "the synced flag is not touched";

  TapOnboardingButton();  // let's choose: the Dismiss step
  Seconds(1);
  EXPECT_TRUE(UserLocalProgression::IsOnboardingCompleted());
  EXPECT_EQ(Onboarding(), nullptr);
  ASSERT_EQ(Picker(), picker) << "the picker remains";
  // Onboarding first opened on top of this same picker, so it gets another second in which it
  // could open again.
  Seconds(1);
  EXPECT_EQ(picker->presentedViewController(), nullptr) << "onboarding does not come back in that run";

  // The second cell is picked before the first, and the stored list is compared in order, not just
  // by content.
  for (int index : {1, 0}) {
    auto* grid = picker->CollectionView();
    // The grid hands out cells only for visible items, so the item is scrolled to the centre and
    // the cells are updated before one is asked for.
    grid->InstantAnimateTo({0, index}, Velmo::UI::UICollectionView::TargetPosition::Center);
    grid->ForceUpdateCells();
    Frame();
    auto* cell = dynamic_cast<Velmo::Sparvo::FavoriteCategorySelectorCell*>(grid->VisibleCellAt({0, index}));
    ASSERT_NE(cell, nullptr);
    cell->OnClick();  // this test's screen is too small for the header, a line of cells and the footer
  }
  // The footer's button ends the picking; the picker then leaves the library.
  picker->FooterView()->OnButtonClick();
  Seconds(1);
  EXPECT_EQ(library->presentedViewController(), nullptr);
  EXPECT_EQ(UserLocalProgression::FavoriteCategories(), (std::vector<std::string>{"food", "animals"}));
  // The two dates are compared with each other, so the test does not depend on which date they
  // share.
  EXPECT_EQ(Velmo::Sparvo::SparvoDB::GetDrawing("donut_001")->releaseDate,
            Velmo::Sparvo::SparvoDB::GetDrawing("penguin_001")->releaseDate);
  EXPECT_TRUE(library->IsInitialized()) << "the next appearance showed nothing";
}

TEST_F(OnboardingWalkTest, APlayerWhoCompletedOnboardingGetsThePickerAlone) {
  UserLocalProgression::SetIsOnboardingCompleted(true);
  ShowLibrary();
  ASSERT_NE(Picker(), nullptr);
  // Onboarding would open shortly after the picker; its absence means something only after a wait.
  Seconds(1);
  EXPECT_EQ(Onboarding(), nullptr);
  EXPECT_TRUE(games.empty());
}

// The flag has to be set at construction, and the test framework builds fixtures without
// arguments, so the other value needs a class of its own.
class TutorialWalkTest : public OnboardingWalkTest {
 protected:
  TutorialWalkTest() : OnboardingWalkTest(false) {}
};

TEST_F(TutorialWalkTest, WithTheFlagOffTheTutorialOpensAndNoPicker) {
  ShowLibrary();
  EXPECT_EQ(Picker(), nullptr);
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  EXPECT_EQ(games[0]->mode, Velmo::Sparvo::GameMode::Tutorial);
  // The way through the plain tutorial leaves the choice of categories unmade.
  EXPECT_FALSE(UserLocalProgression::IsFavoriteCategorySelected());
}

}  // namespace
