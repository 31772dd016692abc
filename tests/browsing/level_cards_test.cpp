// The level cards of an artwork, opened through the launcher over the build's content, the save
// database and the local content server.
#include <gtest/gtest.h>

#include "browsing/levels/multiple_sparvo_selection_view_controller.h"
#include "browsing/popups/confirmation_popup_view_controller.h"
#include "data/rows/by_numbers.h"
#include "foundation/config/layout_facade.h"
#include "data/rows/messages.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "services/analytics/analytics_description_context.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui/layout/rect_extensions.h"
#include "ui/messaging/message_bus.h"

namespace {

using Testing::Launcher::LauncherTest;
using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Sparvo::ConfirmationPopupViewController;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::GameMode;
using Velmo::Sparvo::MultipleSparvoSelectionCollectionViewCell;
using Velmo::Sparvo::MultipleSparvoSelectionViewController;
using Velmo::UI::IndexPath;

// The result is in world coordinates, which is what Tap gets here. They are twice the layout
// units: a screen 200 units wide has its middle at x = 200.
Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// A level played on the given day of January 2025.
std::shared_ptr<Creation> Played(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level, bool completed, int day = 1) {
  // Saves straight to the database and tells no screen about it. Call it before Open, or send a
  // CreationDidChangeMessage and let the screen appear again, as the reload test does; otherwise
  // an open screen keeps its old cards.
  auto creation = Creation::Create(level);
  creation->progress = "1";
  // The day orders the levels by when they were played: with day 1 on levels[2] and day 2 on
  // levels[1], the screen opens on index 1.
  creation->progress_date = Creation::GetFormattedTimeForProgressDate(Engine::DateTime(2025, 1, day, 12, 0, 0));
  if (completed) creation->type = CreationStatus::COMPLETED;
  creation->Save();
  return creation;
}

// Tests set up the device and the saved creations first, then call Open, and reach the cards
// through the live carousel. The launcher, the content server and the recorded games come from
// LauncherTest.
class LevelCardsTest : public LauncherTest {
 protected:
  // Goes through the launcher, as a player would, and gives the presentation 60 frames before
  // looking for the screen. The check is an EXPECT because a gtest ASSERT cannot be used in a
  // function that returns a value.
  std::shared_ptr<MultipleSparvoSelectionViewController> Open(const std::shared_ptr<Drawing>& drawing) {
    launcher->OpenSelectByNumbers(drawing, std::nullopt, true, [this](auto&, auto&) { ++quits; });
    Seconds(1);
    auto screen = std::dynamic_pointer_cast<MultipleSparvoSelectionViewController>(launcher->presentedViewController());
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  // Null when the carousel has no cell of this class at the index, so tests scroll to a card
  // before relying on it. Ask again after a reload instead of keeping the pointer.
  static MultipleSparvoSelectionCollectionViewCell* Card(MultipleSparvoSelectionViewController& screen, int index) {
    return dynamic_cast<MultipleSparvoSelectionCollectionViewCell*>(screen.Carousel()->VisibleCellAt(IndexPath(0, index)));
  }
  static std::string Text(MultipleSparvoSelectionCollectionViewCell& card) { return card._mainButton->Text(); }
  static bool RestartShown(MultipleSparvoSelectionCollectionViewCell& card) {
    return card._restartButton->GetGameObject().ActiveSelf();
  }
  // Something presented over the screen and taken away again: the screen appears once more.
  void CoverAndUncover(MultipleSparvoSelectionViewController& screen) {
    // Neither step is animated, and each gets 30 frames, so the covering screen is in place before
    // it is taken away and the reappearance is over when this returns.
    screen.Present(std::make_shared<Velmo::UI::UIViewController>(), false);
    Seconds(0.5);
    screen.Dismiss(false);
    Seconds(0.5);
  }
  int quits = 0;
};

TEST_F(LevelCardsTest, CardHeightsFollowTheSelectionConfiguration) {
  // Phone values: padding (16, 12), spacing 10, caption 32, button 44.
  const struct {
    // With a restart button, the height is the width less the side padding (the square picture),
    // plus two vertical paddings, two spacings, the caption and the button. For 180: 148 + 24 + 20
    // + 32 + 44 = 268. Width 32 leaves no picture at all, hence 120.
    float width;
    bool noRestart;
    // Without a restart button, what is added to the picture comes to 82 on a phone, which matches
    // 12 + 10 + 44 + 16: one vertical padding, one spacing, the button and one side padding. For
    // 90: 58 + 82 = 140.
    float height;
  } cases[] = {{180, false, 268}, {180, true, 230}, {90, false, 178}, {90, true, 140}, {32, false, 120}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(MultipleSparvoSelectionCollectionViewCell::ComputeItemHeight(c.width, c.noRestart), c.height)
        << c.width << (c.noRestart ? " without restart" : "");

  // Tablet values: padding (24, 18), spacing 14, caption 44, button 56.
  Velmo::Sparvo::Facade::configIndex().Init(Velmo::Sparvo::Device::PAD, Velmo::Sparvo::DeviceOrientation::PORTRAIT);
  // The same sums with the tablet values: for 300 the picture is 252, plus 164 with restart gives
  // 416, plus 112 without gives 364.
  const struct {
    float width;
    bool noRestart;
    float height;
  } tablet[] = {{300, false, 416}, {300, true, 364}, {200, false, 316}, {200, true, 264}};
  for (const auto& c : tablet)
    EXPECT_FLOAT_EQ(MultipleSparvoSelectionCollectionViewCell::ComputeItemHeight(c.width, c.noRestart), c.height)
        << "tablet " << c.width << (c.noRestart ? " without restart" : "");
}

// Puts the three states side by side in one artwork: level 0 untouched, level 1 in progress, level
// 2 finished. Each has its own button text, and the restart button appears once a level has been
// played.
TEST_F(LevelCardsTest, EachLevelStateHasItsCardAndTheScreenOpensOnTheLastPlayedLevel) {
  auto unicorn = Drawing::Get("unicorn_001");
  const auto& levels = unicorn->ByNumbers();
  ASSERT_EQ(levels.size(), 3u);
  Played(levels[2], true, 1);
  Played(levels[1], false, 2);  // played last

  auto screen = Open(unicorn);
  ASSERT_EQ(screen->Levels().size(), 3u);
  EXPECT_EQ(screen->LastIndex(), 1);
  using Velmo::Analytics::AnalyticsDescriptionContext;
  // Opening the screen must leave its own category as the latest one, so that later events are
  // attributed to it.
  auto context = AnalyticsDescriptionContext::GetLast<AnalyticsDescriptionContext::CategoryContext>();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->Id, "MultipleSparvoSelectionViewController");
  // The card of the last played level stands in the middle of the screen.
  auto* current = Card(*screen, 1);
  ASSERT_NE(current, nullptr);
  EXPECT_NEAR(Centre(current->RectFrame()).x, 200, 1);

  auto* fresh = Card(*screen, 0);
  ASSERT_NE(fresh, nullptr);
  // The caption counts from 1, so the card at index 0 shows number 1.
  EXPECT_EQ(Text(*fresh), LocalisationPackageExtensions::Localized("color.sparvo.numeroted", 1));
  EXPECT_FALSE(RestartShown(*fresh));
  EXPECT_EQ(Text(*current), LocalisationPackageExtensions::Localized("continue"));
  EXPECT_TRUE(RestartShown(*current));
  // Comparing the red channel is enough to tell that the card took its colours from its own level.
  EXPECT_EQ(current->_mainButton->TopColor().r, levels[1]->LevelColors().TopOblong.r);
  EXPECT_EQ(current->_restartText->Color().r, levels[1]->LevelColors().Text.r);

  // The screen opened on index 1, so the third card is brought to the middle first, and one frame
  // lets the carousel update its cells.
  screen->Carousel()->InstantAnimateTo(IndexPath(0, 2), Velmo::UI::UICollectionView::TargetPosition::Center);
  Frame();
  auto* finished = Card(*screen, 2);
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(Text(*finished), LocalisationPackageExtensions::Localized("share"));
  EXPECT_TRUE(RestartShown(*finished));
  EXPECT_FALSE(finished->HasToShowAdIcon());  // a finished level is never behind an ad
  EXPECT_EQ(finished->_mainButton->GetIconOption(), Velmo::UI::VelmoButton::IconOption::None);
}

TEST_F(LevelCardsTest, ABannerArtworkBeforeItsSecondIntervalShowsOneFixedCard) {
  // match_001 has two levels; its banner category has a single date interval.
  auto match = Drawing::Get("match_001");
  ASSERT_EQ(match->ByNumbers().size(), 2u);
  auto single = Open(match);
  // The artwork has two levels but the screen offers one, so the count must come from the screen
  // and not from the drawing.
  ASSERT_EQ(single->Levels().size(), 1u);
  const float width = single->ItemSize().x;
  EXPECT_FLOAT_EQ(width, 90);  // 200 units x 0.45
  // This is the phone height with restart for width 90: 58 + 120 = 178.
  EXPECT_FLOAT_EQ(single->ItemSize().y, 178);
  // The carousel shrinks to its single card plus 5 units on each side, 100 in total, and has
  // nothing to scroll.
  EXPECT_FLOAT_EQ(single->Carousel()->RectFrame().Size().x, width + 2 * 5);
  EXPECT_FLOAT_EQ(single->Carousel()->RectFrame().Size().y, 178);
  EXPECT_FALSE(single->Carousel()->ScrollRect()->horizontal());
  // The launcher presents one screen at a time here, and Open reads whatever it presents, so the
  // first must be gone before the second is opened.
  single->Dismiss(false);
  Seconds(0.5);

  auto several = Open(Drawing::Get("unicorn_001"));
  EXPECT_FLOAT_EQ(several->Carousel()->RectFrame().Size().x, 200);
  EXPECT_TRUE(several->Carousel()->ScrollRect()->horizontal());
  EXPECT_EQ(several->LastIndex(), 0);  // nothing played
}

TEST_F(LevelCardsTest, CardsThatAllFitStandCentredAndStill) {
  // On a tablet a card is 0.3 of the screen's 200 units: unicorn_001's three cards and their
  // spacing and padding take 192 units.
  Engine::Device::Current().SetKind(Engine::DeviceKind::Tablet);
  // Both the device kind and the layout index are switched before Open, because the card width and
  // the heights are worked out from them.
  Velmo::Sparvo::Facade::configIndex().Init(Velmo::Sparvo::Device::PAD, Velmo::Sparvo::DeviceOrientation::PORTRAIT);
  auto screen = Open(Drawing::Get("unicorn_001"));
  ASSERT_EQ(screen->Levels().size(), 3u);
  const float width = screen->ItemSize().x;
  EXPECT_FLOAT_EQ(width, 60);
  auto& frame = screen->Carousel()->RectFrame();
  // Three cards of 60, two gaps of 3 and two edges of 3 make 192, which is under 200, so scrolling
  // is off.
  EXPECT_FLOAT_EQ(frame.Size().x, 3 * width + 2 * 3 + 2 * 3);
  EXPECT_FALSE(screen->Carousel()->ScrollRect()->horizontal());
  // The carousel is narrower than its parent, so its position matters: the two middles must agree,
  // leaving about 4 units free on each side.
  const Engine::Rect carousel = Velmo::UI::RectExtensions::GetWorldRect(frame);
  const Engine::Rect parent = Velmo::UI::RectExtensions::GetWorldRect(*frame.ParentRect());
  EXPECT_NEAR(carousel.x + carousel.width / 2, parent.x + parent.width / 2, 0.5f);
}

TEST_F(LevelCardsTest, StartingALevelHandsOverTheQuitCallbackAndTheFreeButtonStartsAFreeCreation) {
  auto screen = Open(fox);
  auto* card = Card(*screen, 0);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->HasToShowAdIcon());  // nothing played yet
  Tap(Centre(card->_mainButton->GetRectFrame()));
  // The level's package comes from the local server, so the game screen appears after an unknown
  // number of frames; Until waits for it instead of counting.
  ASSERT_TRUE(Until([&] { return screen->presentedViewController() != nullptr; }));
  auto game = std::dynamic_pointer_cast<Testing::Launcher::GameScreen>(screen->presentedViewController());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->creation->id, fox->GetFirstByNumbers()->id);
  EXPECT_EQ(game->mode, GameMode::NumberColoring);  // the remote default
  // The game covers the cards; it has to go before the free button can be tapped.
  screen->Dismiss(false);
  Seconds(0.5);

  Tap(Centre(screen->BottomView()->CreationButton()->GetRectFrame()));
  ASSERT_TRUE(Until([&] { return screen->presentedViewController() != nullptr; }));
  game = std::dynamic_pointer_cast<Testing::Launcher::GameScreen>(screen->presentedViewController());
  ASSERT_NE(game, nullptr);
  // The free button starts no level: the mode is Free and the creation is STATIC, unlike the level
  // started above.
  EXPECT_EQ(game->mode, GameMode::Free);
  EXPECT_EQ(game->creation->type, CreationStatus::STATIC);
}

TEST_F(LevelCardsTest, ARestartWaitsForItsConfirmation) {
  // An untouched card has no restart button, so the level needs progress first.
  Played(fox->GetFirstByNumbers(), false);
  auto screen = Open(fox);
  auto* card = Card(*screen, 0);
  ASSERT_NE(card, nullptr);

  // Cancelling comes first because it leaves the screen as it was, ready for a second tap on the
  // same card. The validated pass ends with a game starting.
  for (const bool validate : {false, true}) {
    SCOPED_TRACE(validate ? "validated" : "cancelled");
    Tap(Centre(card->_restartButton->GetRectFrame()));
    Seconds(1);
    auto popup = std::dynamic_pointer_cast<ConfirmationPopupViewController>(screen->presentedViewController());
    ASSERT_NE(popup, nullptr);
    // The creation to restart is held while the popup is open and dropped after either answer, so
    // a cancelled restart cannot leak into a later one.
    EXPECT_NE(screen->SelectedCreation(), nullptr);
    Tap(Px(100, 20));  // the backdrop does not close it
    Seconds(0.5);
    EXPECT_EQ(screen->presentedViewController(), popup);
    Tap(Centre((validate ? popup->ChoiceView()->validateButton : popup->ChoiceView()->cancelButton)->GetRectFrame()));
    Seconds(1);
    EXPECT_EQ(screen->SelectedCreation(), nullptr);
    if (!validate) {
      EXPECT_EQ(screen->presentedViewController(), nullptr);
      EXPECT_TRUE(games.empty());
    }
  }
  // Validation starts a load, so the game is awaited here, outside the loop.
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  EXPECT_EQ(games.back()->creation->id, fox->GetFirstByNumbers()->id);
  EXPECT_EQ(games.back()->mode, GameMode::NumberColoring);
}

TEST_F(LevelCardsTest, APictureBehindAnAdDoesNothingButItsButtonStillLaunches) {
  Velmo::Sparvo::GameRemoteConfig::SetNumberColoringModeEnabled(false);
  auto unicorn = Drawing::Get("unicorn_001");
  Played(unicorn->ByNumbers()[1], false);  // something played: a new level's start shows a video
  auto screen = Open(unicorn);
  // The screen opens on the level in progress, index 1. The new level has to be in the middle for
  // the taps below to land on it.
  screen->Carousel()->InstantAnimateTo(IndexPath(0, 0), Velmo::UI::UICollectionView::TargetPosition::Center);
  Frame();
  auto* card = Card(*screen, 0);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->HasToShowAdIcon());
  EXPECT_EQ(card->_mainButton->GetIconOption(), Velmo::UI::VelmoButton::IconOption::Left);
  Tap(Centre(*card->_imageContainer));
  // Half a second passes before the check, so a launch that started late would still be noticed.
  Seconds(0.5);
  EXPECT_FALSE(screen->IsLoading());
  Tap(Centre(card->_mainButton->GetRectFrame()));
  // Read straight after the tap, since loading is a passing state.
  EXPECT_TRUE(screen->IsLoading());
}

TEST_F(LevelCardsTest, TheCardsReloadOnlyAfterACreationChanged) {
  auto screen = Open(fox);
  const std::string start = Text(*Card(*screen, 0));
  // The save happens behind the open screen's back. Reappearing alone must keep the old text;
  // after the message, the next appearance shows "continue".
  auto creation = Played(fox->GetFirstByNumbers(), false);
  CoverAndUncover(*screen);
  EXPECT_EQ(Text(*Card(*screen, 0)), start);
  Velmo::UI::MessageBus::Send(Velmo::Sparvo::CreationDidChangeMessage({creation}));
  CoverAndUncover(*screen);
  EXPECT_EQ(Text(*Card(*screen, 0)), LocalisationPackageExtensions::Localized("continue"));
}

}  // namespace
