// The daily tab over the build's daily artworks, the save database and the local content
// server, on Saturday 15 March 2025: what it shows, the day's road from the card to the checked
// circle, the calendar button, the rebuilds at an appearance (a new week, an account change).
#include <gtest/gtest.h>

#include "browsing/daily/daily_sparvo_view_controller.h"
#include "browsing/daily/monthly_daily_sparvo_popup_view_controller.h"
#include "browsing/popups/result_message_popup_view_controller.h"
#include "ui/layout/rect_extensions.h"
#include "foundation/events/events_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/date_time_extensions.h"
#include "services/accounts/velmo_connect.h"
#include "tests/browsing/daily_test_support.h"
#include "tests/services/accounts/account_connection.h"

namespace {

using Engine::DateTime;
using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Sparvo::DailySparvoViewController;
using Velmo::Sparvo::MultipleSparvoSelectionCollectionViewCell;
using Velmo::UI::IndexPath;

using Testing::Daily::Centre;

// Puts the daily tab in the launcher's tab bar and reads it through its carousel and week strip.
// Finished days become checked and recorded when the tab appears, so the tests set up the save,
// the record or the clock first and then call Show or ShowTab.
class DailyTabTest : public Testing::Daily::DailyTest {
 protected:
  // The daily tab as the second tab, shown.
  void Show() {
    daily = std::make_shared<DailySparvoViewController>();
    tabs->AddController(daily);
    ShowTab();
  }
  // Also used alone, to bring the same controller back after OtherTab. That is a new appearance
  // with the old state kept, which the tests of rebuilds and interrupted checks rely on.
  void ShowTab() {
    tabs->SetSelectedIndex(2);
    Frames(3);
  }
  void OtherTab() {
    tabs->SetSelectedIndex(0);
    Frames(3);
  }
  // Null when no cell is visible at the index or when it is of another type, hence the checks
  // before use. Tests ask again after a change rather than keep an old pointer.
  MultipleSparvoSelectionCollectionViewCell* Card(int index = 0) {
    return dynamic_cast<MultipleSparvoSelectionCollectionViewCell*>(daily->Carousel()->VisibleCellAt(IndexPath(0, index)));
  }
  // Finds the bar through the selected date, so the result follows the choice and may be null when
  // that week is not on screen.
  Velmo::Sparvo::WeekBarCell* ShownWeek() {
    auto* strip = daily->WeekStrip();
    return strip->VisibleWeekBar(strip->TryGetCellIndexFromDate(daily->SelectedDate()));
  }
  static std::string Text(MultipleSparvoSelectionCollectionViewCell& card) { return card._mainButton->Text(); }
  std::shared_ptr<DailySparvoViewController> daily;
};

TEST_F(DailyTabTest, ItOpensOnTodayWithTodaysFirstLevelAndTheBadgeUp) {
  Show();
  EXPECT_EQ(daily->SelectedDate().Date(), DateTime(2025, 3, 15));
  EXPECT_EQ(daily->Header()->title->Text(),
            Velmo::Sparvo::DateTimeExtensions::Localized(DateTime(2025, 3, 15), Velmo::Sparvo::DateTimeExtensions::Format::DMY));
  EXPECT_EQ(daily->ShownDrawing()->id, DrawingOf(15)->id);
  EXPECT_EQ(daily->Levels().size(), 1u);
  // The strip runs from the week of 2024-11-01 to this week, which it shows, today chosen.
  const auto& weeks = daily->WeekStrip()->Data();
  // Both ends count: weeks 43 to 62 make 20 entries.
  ASSERT_EQ(weeks.size(), 62u - 43u + 1u);
  EXPECT_EQ(weeks.front().WeekNumber, 43);
  auto* week = ShownWeek();
  ASSERT_NE(week, nullptr);
  // This week starts on Monday the 10th, so circle 5 is today and circle 6 is Sunday the 16th,
  // still to come.
  EXPECT_TRUE(week->Circle(5).IsSelected());
  EXPECT_FALSE(week->Circle(6).IsClickable());
  auto* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(Text(*card), LocalisationPackageExtensions::Localized("dailysparvo.color.button", 1));
  EXPECT_FALSE(card->_restartButton->GetGameObject().ActiveSelf());
  // Today's artwork is not finished yet, which keeps the badge at 1.
  EXPECT_EQ(daily->Badge(), 1);
  EXPECT_EQ(daily->TabBarItemLabel(), LocalisationPackageExtensions::Localized("tabbar.today"));
  EXPECT_NE(daily->TabBarItemSelectedSprite(), nullptr);
  EXPECT_NE(daily->TabBarItemUnselectedSprite(), nullptr);
}

TEST_F(DailyTabTest, TodaysRoadEndsWithItsCircleCheckedTheBadgeDownAndShareOnTheCard) {
  Show();
  auto* card = Card();
  ASSERT_NE(card, nullptr);
  // Takes the road of the card's main button, with the level and the button handed over directly.
  daily->StartByNumbers(daily->Levels().front(), *card->_mainButton);
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  auto game = games.back();
  EXPECT_EQ(game->creation->id, DrawingOf(15)->GetFirstByNumbers()->id);
  // The game saves the finished level and leaves.
  game->creation->progress = "1";
  // The game's own creation is changed here, rather than a new one made by Complete, so the result
  // is saved through the object the game was given.
  game->creation->type = Velmo::Sparvo::CreationStatus::COMPLETED;
  game->creation->Save();
  // Sent after Save, so a listener that reads the save database finds the finished level there.
  Velmo::Sparvo::CreationDidChangeMessage changed({game->creation});
  Velmo::UI::MessageBus::Send(changed);
  daily->Dismiss(false);
  Frames(3);
  // The badge is down while the 15th is still unrecorded, so it does not wait for the animation to
  // write the record.
  EXPECT_EQ(daily->Badge(), 0);
  EXPECT_TRUE(TouchCatcherShown()) << "today checks with its animation";
  EXPECT_FALSE(Recorded(15));
  Seconds(1.2);
  EXPECT_TRUE(Recorded(15));
  EXPECT_TRUE(ShownWeek()->Circle(5).IsChecked());
  EXPECT_FALSE(TouchCatcherShown());
  // The card is looked up again, since its text is expected to have changed from the colour
  // button's to the share one.
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(Text(*Card()), LocalisationPackageExtensions::Localized("share"));
}

TEST_F(DailyTabTest, WithTheContentServerStoppedTheCardStaysAndALaunchOffersTheRetry) {
  // Stopped before the tab is shown, so nothing the tab asks for later can come from the server.
  StopServer();
  Show();
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(Text(*Card()), LocalisationPackageExtensions::Localized("dailysparvo.color.button", 1));
  daily->StartByNumbers(daily->Levels().front(), *Card()->_mainButton);
  ASSERT_TRUE(Until([&] {
    return std::dynamic_pointer_cast<Velmo::Sparvo::ResultMessagePopupViewController>(daily->presentedViewController()) != nullptr;
  }));
  // The failed launch ends in the popup alone, without a game behind it.
  EXPECT_TRUE(games.empty());
  // The server has to be back before the tap, or the retry would meet the same failure.
  RestartServer();
  auto popup = std::dynamic_pointer_cast<Velmo::Sparvo::ResultMessagePopupViewController>(daily->presentedViewController());
  Tap(Centre(popup->View()->button->GetRectFrame()));  // retry
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  EXPECT_EQ(games.back()->creation->id, DrawingOf(15)->GetFirstByNumbers()->id);
}

TEST_F(DailyTabTest, ACircleTappedShowsItsDaysArtwork) {
  // Finished before the tab appears, so that the card of the 12th can offer the share text.
  Complete(12);
  Show();
  ShownWeek()->Circle(2).OnDayCircleClick();  // Wednesday the 12th
  EXPECT_EQ(daily->SelectedDate().Date(), DateTime(2025, 3, 12));
  EXPECT_EQ(daily->ShownDrawing()->id, DrawingOf(12)->id);
  EXPECT_EQ(daily->Header()->title->Text(),
            Velmo::Sparvo::DateTimeExtensions::Localized(DateTime(2025, 3, 12), Velmo::Sparvo::DateTimeExtensions::Format::DMY));
  ASSERT_EQ(daily->Levels().size(), 1u);  // the daily artworks have one level
  EXPECT_EQ(daily->Levels().front()->id, DrawingOf(12)->GetFirstByNumbers()->id);
  // The choice has moved from Saturday's circle to Wednesday's within the same bar.
  EXPECT_FALSE(ShownWeek()->Circle(5).IsSelected());
  // The carousel gets two frames to show the new day's card before it is read.
  Frames(2);
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(Text(*Card()), LocalisationPackageExtensions::Localized("share"));
  // Coming back to the tab keeps the chosen day.
  OtherTab();
  ShowTab();
  EXPECT_EQ(daily->SelectedDate().Date(), DateTime(2025, 3, 12));
}

TEST_F(DailyTabTest, TheCalendarButtonOpensTheMonthOverTheTab) {
  Show();
  daily->OnCalendarClick();
  Seconds(1);
  auto popup = std::dynamic_pointer_cast<Velmo::Sparvo::MonthlyDailySparvoPopupViewController>(daily->presentedViewController());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 3);
}

TEST_F(DailyTabTest, ATabSwitchDuringTheCheckGivesTheTouchesBackAndRecordsNothing) {
  // Two finished but unrecorded days, so that the appearance has a check to animate.
  Complete(13);
  Complete(14);
  Show();
  EXPECT_TRUE(TouchCatcherShown());
  // Leaves the tab in the middle of the check: half a second is too short for even the first day
  // to be recorded.
  Seconds(0.5);
  OtherTab();
  EXPECT_FALSE(TouchCatcherShown());
  EXPECT_FALSE(Recorded(13));
  EXPECT_FALSE(Recorded(14));
  ShowTab();  // animated again, to the end
  // Longer than the 1.2 seconds given to a single day elsewhere, since two days are checked here.
  Seconds(4);
  EXPECT_TRUE(Recorded(13));
  EXPECT_TRUE(Recorded(14));
  EXPECT_FALSE(TouchCatcherShown());
}

TEST_F(DailyTabTest, AGameLeftRunningIntoANewWeekCanChooseTheNewDays) {
  // The tab is shown once in the old week and left before the clock moves, so its strip still ends
  // with week 62 when it appears again.
  Show();
  OtherTab();
  // Sunday night to Monday 17 March.
  Engine::SystemClock::SetFixed(DateTime(2025, 3, 17, 9, 0, 0, Engine::DateTimeKind::Utc));
  ShowTab();
  // 17 March is the Monday after week 62, so the rebuilt strip ends one week later.
  ASSERT_EQ(daily->WeekStrip()->Data().back().WeekNumber, 63);
  daily->WeekStrip()->SelectDay(DateTime(2025, 3, 17), true, false);
  Frames(2);
  EXPECT_EQ(daily->SelectedDate().Date(), DateTime(2025, 3, 17));
  EXPECT_EQ(daily->ShownDrawing()->id, DrawingOf(17)->id);
  ASSERT_NE(ShownWeek(), nullptr);
  EXPECT_TRUE(ShownWeek()->Circle(0).IsSelected());
  EXPECT_TRUE(ShownWeek()->Circle(0).IsClickable());
}

TEST_F(DailyTabTest, BeforeTheFirstDailyArtworkTheStripIsEmpty) {
  // The first daily week starts on Monday 28 October 2024, eight days after this date.
  Engine::SystemClock::SetFixed(DateTime(2024, 10, 20, 12, 0, 0, Engine::DateTimeKind::Utc));
  Show();
  EXPECT_TRUE(daily->WeekStrip()->Data().empty());
  EXPECT_EQ(daily->WeekStrip()->VisibleWeekBar(0), nullptr);
}

TEST_F(DailyTabTest, ARecordThatHoldsTodayWithoutItsGameFollowsTheSaveDatabase) {
  // Today recorded, but the save holds no level of it; the 12th finished but not recorded.
  auto& record = Velmo::Sparvo::UserLocalProgression::DailyProgression();
  // Written straight to the record, with no creation saved for it, which makes the record disagree
  // with the save.
  record.AddProgress(DateTime(2025, 3, 15), {true});
  Complete(12);
  Show();
  EXPECT_FALSE(Recorded(15));
  // Show runs only three frames, too few for a check to finish, so the 12th is recorded by a
  // rebuild from the save and not by the animation.
  EXPECT_TRUE(Recorded(12));
}

TEST_F(DailyTabTest, ASignInOnTheAccountServerRebuildsTheRecordAtTheNextAppearance) {
  // Locals are destroyed in reverse order: the connection goes before the server it uses, and the
  // server before the directory of its database.
  Testing::TempDir accounts;
  AccountServer::Server server(accounts.Path() / "accounts.db", std::nullopt);
  Testing::AccountConnection connection(server);
  Complete(10);
  Show();
  // Lets the check of the 10th end, so that the record holds a day which the new save will lack.
  Seconds(2);
  ASSERT_TRUE(Recorded(10));
  OtherTab();
  // The new account's save: the 10th replayed away, the 11th finished.
  Velmo::Sparvo::Creation::Get(DrawingOf(10)->GetFirstByNumbers())->Delete();
  Complete(11);
  // Sign-up needs frames to go on, so the connection is handed Until as its way of waiting.
  connection.SignUp("ada@example.com", [&](const std::function<bool()>& done) { return Until(done, 4000); });
  ASSERT_TRUE(Velmo::Connect::VelmoConnect::IsUserSignedIn());
  EXPECT_TRUE(Recorded(10)) << "the rebuild waits for the tab";
  ShowTab();
  // Read right after the tab is shown: the record now matches the save, without waiting for an
  // animation.
  EXPECT_FALSE(Recorded(10));
  EXPECT_TRUE(Recorded(11));
  // Circle 0 is Monday the 10th and circle 1 Tuesday the 11th, so the circles follow the rebuilt
  // record too.
  EXPECT_FALSE(ShownWeek()->Circle(0).IsChecked());
  EXPECT_TRUE(ShownWeek()->Circle(1).IsChecked());
}

}  // namespace
