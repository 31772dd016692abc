// The monthly calendar popup over the build's daily artworks, the save database and the local
// content server, on Saturday 15 March 2025.
#include <gtest/gtest.h>

#include "browsing/daily/monthly_daily_sparvo_popup_view_controller.h"
#include "browsing/levels/multiple_sparvo_selection_view_controller.h"
#include "engine/input/gestures.h"
#include "foundation/util/date_time_extensions.h"
#include "tests/browsing/daily_test_support.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/layout/rect_extensions.h"

namespace {

using Engine::DateTime;
using Velmo::Sparvo::MonthlyDailySparvoCollectionView;
using Velmo::Sparvo::MonthlyDailySparvoPopupViewController;
using Velmo::UI::IndexPath;

using Testing::Daily::Centre;

// Drives the calendar both by calling its click handlers and by simulated touches. Circles run
// from Monday, 0, to Sunday, 6, and bar 0 is the week that holds the 1st. Grid cells go back from
// the newest day, so in March, with today the 15th, day d stands at index 15 - d.
class DailyCalendarTest : public Testing::Daily::DailyTest {
 protected:
  // The second that passes here lets the animated presentation end, so a test starts on a settled
  // popup.
  std::shared_ptr<MonthlyDailySparvoPopupViewController> Open() {
    auto popup = std::make_shared<MonthlyDailySparvoPopupViewController>();
    launcher->Present(popup, true);
    Seconds(1);
    return popup;
  }
  // Adds each bar's active flag as 0 or 1, so bars hidden in a shorter month are left out, which
  // WeekBarCount alone would not do.
  static int ShownBars(MonthlyDailySparvoPopupViewController& popup) {
    int shown = 0;
    for (int i = 0; i < popup.PopupView()->WeekBarCount(); ++i) shown += popup.PopupView()->WeekBar(i).GetGameObject().ActiveSelf();
    return shown;
  }
  static bool Shown(const Engine::Ref<Velmo::UI::RectFrame>& rect) { return rect->GetGameObject().ActiveSelf(); }
  static int TopPadding(MonthlyDailySparvoPopupViewController& popup) { return popup.Grid()->CollectionViewLayout()->padding.top; }
  // Walks with the arrows, each change given its fade.
  static void Walk(MonthlyDailySparvoPopupViewController& popup, int months) {
    // Negative months click the left arrow, positive ones the right. No frames run between the
    // clicks, so callers let a second pass before they read the month or the layout.
    for (int i = 0; i < std::abs(months); ++i) months < 0 ? popup.OnHeaderLeftArrowClick() : popup.OnHeaderRightArrowClick();
  }
  // The finger drifts only 6 vertically against a dx of 300, which keeps the swipe horizontal. dx
  // is added to the converted start point and does not go through Px itself. The last second lets
  // a month change finish.
  void Swipe(float dx) {
    const Engine::Vector2 from = Px(180, 250);
    Press(from);
    Move(from + Engine::Vector2{dx / 2, 4});
    Release(from + Engine::Vector2{dx, 6});
    Seconds(1);
  }
};

TEST_F(DailyCalendarTest, ItOpensOnTheCurrentMonthWithItsDaysFromTodayDown) {
  auto popup = Open();
  auto& view = *popup->PopupView();
  EXPECT_EQ(view.headerTitleText->Text(),
            Velmo::Sparvo::DateTimeExtensions::Localized(DateTime(2025, 3, 1), Velmo::Sparvo::DateTimeExtensions::Format::MY));
  EXPECT_EQ(view.headerTitleText->Color(), view.selectedColor);
  // March is the current month, so there is nothing to its right; February on the left can be
  // reached.
  EXPECT_FALSE(Shown(view.rightArrowRt));
  EXPECT_TRUE(Shown(view.leftArrowRt));
  EXPECT_EQ(ShownBars(*popup), 6);  // Saturday the 1st to Monday the 31st
  const auto& cells = popup->Grid()->CellsData();
  // Days 15 down to 1: the 16 days still to come get no cell.
  ASSERT_EQ(cells.size(), 15u);
  EXPECT_EQ(cells.front().DayNumber, 15);
  EXPECT_TRUE(cells.front().IsCurrentDay);
  // Today's cell carries the current day's colour and its day number; the others the pale one.
  auto* today = dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(popup->Grid()->VisibleCellAt(IndexPath(0, 0)));
  // Index 1 is the 14th, one day back from today's cell.
  auto* yesterday = dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(popup->Grid()->VisibleCellAt(IndexPath(0, 1)));
  ASSERT_TRUE(today && yesterday);
  EXPECT_EQ(today->horizontalTextLeft->Text(), "15");
  EXPECT_EQ(today->horizontalTextLeft->Color(), MonthlyDailySparvoCollectionView::CurrentDayColor());
  EXPECT_EQ(yesterday->horizontalTextLeft->Color(), MonthlyDailySparvoCollectionView::OtherDayColor());
  EXPECT_FALSE(today->infosBackgroundTopRight->GetGameObject().ActiveSelf());
  // Today's circle is the chosen one; the days after it cannot be chosen.
  auto& thirdWeek = view.WeekBar(2);  // 10 to 16 March
  // The bar starts on Monday the 10th, so circle 5 is 10 + 5, today, and circle 6 is tomorrow.
  EXPECT_TRUE(thirdWeek.Circle(5).IsSelected());
  EXPECT_FALSE(thirdWeek.Circle(6).IsClickable());
  // The weekday names stand over the circles.
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(Centre(Engine::UI::RequireRectTransform(view.dayNames[i]->GetGameObject())).x,
                Centre(view.WeekBar(0).Circle(i).RectFrame()).x, 0.5f);
}

TEST_F(DailyCalendarTest, TheArrowsWalkTheMonthsAndTheCalendarFollowsTheMonthsWeeks) {
  auto popup = Open();
  // Kept from March, which needs six bars, to compare with February's five and with March again at
  // the end.
  const int sixWeeksPadding = TopPadding(*popup);
  popup->OnHeaderRightArrowClick();  // the current month: nothing
  Seconds(1);
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 3);

  popup->OnHeaderLeftArrowClick();
  EXPECT_FALSE(popup->PopupView()->calendarCanvasGroup->BlocksRaycasts()) << "no taps while the calendar fades";
  Seconds(1);
  EXPECT_TRUE(popup->PopupView()->calendarCanvasGroup->BlocksRaycasts());
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 2);
  // February 2025 runs from Saturday the 1st to Friday the 28th, so its weeks start on 27 January
  // and on 3, 10, 17 and 24 February.
  EXPECT_EQ(ShownBars(*popup), 5);
  // A past month lists all its days, from the 28th down to the 1st, and none of them is today.
  EXPECT_EQ(popup->Grid()->CellsData().size(), 28u);
  EXPECT_EQ(popup->Grid()->CellsData().front().DayNumber, 28);
  EXPECT_FALSE(popup->Grid()->CellsData().front().IsCurrentDay);
  EXPECT_EQ(TopPadding(*popup), sixWeeksPadding - 56) << "the grid starts under the calendar";
  EXPECT_EQ(popup->PopupView()->headerTitleText->Color(), popup->PopupView()->defaultColor);
  EXPECT_TRUE(Shown(popup->PopupView()->rightArrowRt));

  Walk(*popup, -3);  // to November 2024, the first month
  Seconds(1);
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 11);
  EXPECT_EQ(popup->ShownMonth().SelectedYear, 2024);
  EXPECT_FALSE(Shown(popup->PopupView()->leftArrowRt));
  // The arrow is hidden by now, so the handler is called directly to prove that it keeps the lower
  // bound itself.
  popup->OnHeaderLeftArrowClick();
  Seconds(1);
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 11);
  // 28 to 31 October are not drawn in November's first week.
  EXPECT_FALSE(popup->PopupView()->WeekBar(0).Circle(0).GetGameObject().ActiveSelf());
  // 1 November 2024 is a Friday, so circle 4 is the first one drawn in that bar.
  EXPECT_TRUE(popup->PopupView()->WeekBar(0).Circle(4).GetGameObject().ActiveSelf());
  // December, January, February, March: back to six weeks, so the padding has to return to its
  // first value.
  Walk(*popup, 4);
  Seconds(1);
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 3);
  EXPECT_EQ(TopPadding(*popup), sixWeeksPadding);
}

TEST_F(DailyCalendarTest, HorizontalSwipesChangeTheMonthWithinItsBounds) {
  auto popup = Open();
  ASSERT_NE(popup->SwipeGesture(), nullptr);
  Swipe(-300);  // leftward on the current month: nothing
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 3);
  Swipe(300);  // rightward: the previous month
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 2);
  Swipe(-300);
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 3);
  // A mostly vertical swipe is the grid's scroll, not a month change.
  Press(Px(180, 100));
  // From press to release the finger goes 15 across and 150 vertically.
  Move(Px(190, 160));
  Release(Px(195, 250));
  Seconds(1);
  EXPECT_EQ(popup->ShownMonth().SelectedMonth, 3);
  // Nothing is presented over the popup here, so Dismiss closes the popup itself.
  popup->Dismiss(false);
  Seconds(0.5);
  EXPECT_TRUE(Engine::Gestures::Current().Recognizers().empty()) << "the recognizer leaves with the popup";
}

TEST_F(DailyCalendarTest, ADayTappedInTheCalendarBringsItsArtworkToTheGridsCentre) {
  auto popup = Open();
  auto& secondWeek = popup->PopupView()->WeekBar(1);  // 3 to 9 March
  secondWeek.Circle(3).OnDayCircleClick();          // Thursday the 6th
  EXPECT_TRUE(secondWeek.Circle(3).IsSelected());
  EXPECT_TRUE(popup->PopupView()->WeekBar(2).Circle(5).IsSelected()) << "today stays chosen until the month is drawn again";
  Seconds(1);
  auto& grid = *popup->Grid();
  // The 6th comes after nine newer days, at index 15 - 6 = 9.
  ASSERT_NE(grid.VisibleCellAt(IndexPath(0, 15 - 6)), nullptr);
  EXPECT_GT(grid.Content().AnchoredPosition().y, 500);
  // The expected offset is asked of the grid rather than written out, so a change of cell size or
  // padding does not break this check; one unit is left for rounding.
  EXPECT_NEAR(grid.Content().AnchoredPosition().y, grid.GetCollectionOffsetFor(IndexPath(0, 15 - 6), Velmo::UI::UICollectionView::TargetPosition::Center).y, 1);
  // A day still to come is not tapped.
  popup->PopupView()->WeekBar(2).Circle(6).OnDayCircleClick();
  EXPECT_FALSE(popup->PopupView()->WeekBar(2).Circle(6).IsSelected());
}

TEST_F(DailyCalendarTest, AnArtworkOpensItsLevelCardsOncePlayedElseItsFirstLevel) {
  auto popup = Open();
  auto& grid = *popup->Grid();
  grid.DidSelectItemAt(grid, IndexPath(0, 0));  // today's, never played
  // The game arrives some frames after the choice, so the test waits for it instead of reading
  // games at once.
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  EXPECT_EQ(games.back()->creation->id, DrawingOf(15)->GetFirstByNumbers()->id);
  popup->Dismiss(false);  // the game's quit
  Seconds(1);

  Complete(14);
  // The 14th now has a finished level, so choosing it takes the other road, to the level cards.
  grid.DidSelectItemAt(grid, IndexPath(0, 1));
  Seconds(1);
  auto cards = std::dynamic_pointer_cast<Velmo::Sparvo::MultipleSparvoSelectionViewController>(popup->presentedViewController());
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->Levels().front()->id, DrawingOf(14)->GetFirstByNumbers()->id);
  // Still the one game from the 15th: the cards opened without launching a second.
  EXPECT_EQ(games.size(), 1u);
}

TEST_F(DailyCalendarTest, OnlyTheCrossCloses) {
  auto popup = Open();
  auto blur = std::dynamic_pointer_cast<Velmo::UI::BlurPresentationController>(popup->presentationController);
  ASSERT_NE(blur, nullptr);
  EXPECT_FALSE(blur->EffectView()->IconActive());
  Tap(Px(180, 630));  // over the blur, above the panel
  Seconds(1);
  // The launcher still presents the same popup, so a tap on the blur neither closes nor replaces
  // it.
  EXPECT_EQ(launcher->presentedViewController(), popup);
  Tap(Centre(*popup->PopupView()->crossRt));
  Seconds(1);
  EXPECT_EQ(launcher->presentedViewController(), nullptr);
}

TEST_F(DailyCalendarTest, DaysCompletedWhileItWasCoveredAreCheckedWhenItAppearsAgain) {
  auto popup = Open();
  auto& grid = *popup->Grid();
  grid.DidSelectItemAt(grid, IndexPath(0, 0));
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  // Finished while the game covers the calendar; the check starts only once the game is dismissed.
  Complete(15);
  popup->Dismiss(false);  // back from the finished game
  Frames(5);
  EXPECT_TRUE(TouchCatcherShown()) << "nothing can be tapped while the day checks";
  // The record is written at the end of the check, not at its start, which is what lets an
  // interrupted check leave no trace.
  EXPECT_FALSE(Recorded(15));
  Seconds(2);
  EXPECT_TRUE(Recorded(15));
  EXPECT_TRUE(popup->PopupView()->WeekBar(2).Circle(5).IsChecked());
  EXPECT_FALSE(TouchCatcherShown());

  // Closed in the middle of a check: the catcher goes, nothing more is recorded.
  Complete(14);
  // A plain controller put over the calendar and taken away makes it appear again, this time with
  // the 14th finished but not recorded.
  popup->Present(std::make_shared<Velmo::UI::UIViewController>(), false);
  Frames(3);
  popup->Dismiss(false);
  Frames(5);
  ASSERT_TRUE(TouchCatcherShown());
  // The first Dismiss removed the covering controller; this one closes the calendar, five frames
  // into the check.
  popup->Dismiss(false);
  Frames(5);
  EXPECT_FALSE(TouchCatcherShown());
  EXPECT_FALSE(Recorded(14));
}

}  // namespace
