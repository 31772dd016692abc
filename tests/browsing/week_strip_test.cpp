/*
 * Checks the strip of week bars from which a day is chosen: the date a swipe lands on, the size of
 * one week against the strip's width, the selection as it passes from bar to bar, and the progress
 * update of the chosen week. The first test calls a static function; the others build a strip of
 * weeks ending at week 62 and step the engine by frames. What the strip reports goes to a StripLog
 * that the tests compare. A scroll to another week is followed by a frame before that week's bar
 * is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browsing/daily/week_bar_collection_view.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/daily_progress.h"
#include "data/progression/user_local_progression.h"
#include "tests/browsing/cells_test_support.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Engine::DateTime;
using Velmo::Sparvo::DailyProgress;
using Velmo::Sparvo::WeekBarCollectionView;

TEST(WeekStripSnap, ASwipeKeepsTheWeekdayWithinTheDaysThatCanBeChosen) {
  // Noon, while the expected dates are at midnight: a result limited to today must drop the time
  // of day.
  const DateTime today(2025, 3, 10, 12, 0, 0);  // a Monday
  const struct {
    DateTime selected;
    int weeksMoved;
    DateTime chosen;
  } cases[] = {
      {DateTime(2025, 3, 5), 1, DateTime(2025, 3, 10)},     // next Wednesday is still to come: today
      {DateTime(2025, 3, 10), -1, DateTime(2025, 3, 3)},
      {DateTime(2025, 1, 15), 3, DateTime(2025, 2, 5)},
      {DateTime(2024, 11, 4), -1, DateTime(2024, 11, 1)},   // Monday to Thursday of the first week
      {DateTime(2024, 11, 7), -1, DateTime(2024, 11, 1)},
      {DateTime(2024, 11, 8), -1, DateTime(2024, 11, 1)},   // Friday is the first day itself
      {DateTime(2024, 11, 10), -1, DateTime(2024, 11, 3)},
      {DateTime(2025, 3, 9, 18, 0, 0), 5, DateTime(2025, 3, 10)},
  };
  for (const auto& c : cases) {
    // The page is the week number itself, not an index into a strip's cells. For 15 January 2025
    // and 3 weeks, the page is three above that day's week and the result is Wednesday 5 February.
    const int page = DailyProgress::GetWeekNumber(c.selected) + c.weeksMoved;
    EXPECT_EQ(WeekBarCollectionView::DateAfterSnap(c.selected, page, today), c.chosen)
        << c.selected.ToString("yyyy-MM-dd") << " by " << c.weeksMoved;
  }
}

// Keeps the reports in the order they came, so a test can see both a missing report and one too
// many. An entry of ends is true for a completed update and false for one broken off.
struct StripLog : WeekBarCollectionView::IActionDelegate {
  void OnDaySelected(const DateTime& date) override { days.push_back(date); }
  void OnProgressUpdateStart() override { ++starts; }
  void OnProgressUpdateEnd(bool completed) override { ends.push_back(completed); }
  std::vector<DateTime> days;
  int starts = 0;
  std::vector<bool> ends;
};

// The clock of the fixture: Monday 10 March 2025, noon (week 62).
class WeekStripTest : public Testing::Cells::CellsTest {
 protected:
  WeekStripTest() { StartProgression(); }

  // Builds a strip of the given width, 130 high, with one cell per week from firstWeek to 62
  // inclusive. A cell's index is therefore its week minus firstWeek: by default 20 cells, with
  // week 62 at index 19. The strip holds a pointer to the fixture's log, so strips made in one
  // test share it.
  WeekBarCollectionView& Strip(float width, int firstWeek = 43) {
    Engine::GameObject& holder = Engine::UI::CreateUIObject("Holder", canvas);
    Engine::UI::RequireRectTransform(holder).SetSizeDelta({width, 130});
    auto& strip = Velmo::UI::UIFactory::Create<WeekBarCollectionView>(&holder.GetTransform());
    std::vector<Velmo::Sparvo::WeekBarCellData> weeks;
    for (int week = firstWeek; week <= 62; ++week) weeks.push_back({week, false, 0});
    strip.SetData(weeks);
    strip.ActionDelegate = &log;
    strip.SetLayout();
    Frame();
    return strip;
  }

  StripLog log;
};

// The item is the strip's width less 40, up to 450: 400 gives 360, while 600 would give 560 and is
// held at 450. The rest is the line spacing, and half of it pads each side.
TEST_F(WeekStripTest, OneWeekFillsTheStripCentred) {
  const struct {
    float width;
    float itemWidth;
    int padding;
  } cases[] = {{400, 360, 20}, {320, 280, 20}, {600, 450, 75}, {501, 450, 25}};
  for (const auto& c : cases) {
    auto& strip = Strip(c.width);
    EXPECT_EQ(strip.ItemSize(), Engine::Vector2(c.itemWidth, 130)) << c.width;
    EXPECT_FLOAT_EQ(strip.LineSpacing(), c.width - c.itemWidth);
    // The padding is a whole number and the spacing is not halved: a width of 501 leaves 51, so
    // each side gets 25 and the spacing stays 51.
    EXPECT_EQ(strip.CollectionViewLayout()->padding.left, c.padding);
    EXPECT_EQ(strip.CollectionViewLayout()->padding.right, c.padding);
    EXPECT_FLOAT_EQ(strip.CollectionViewLayout()->lineSpacing, c.width - c.itemWidth);
  }
}

TEST_F(WeekStripTest, ChoosingADayScrollsToItsWeekAndSwipesKeepTheWeekday) {
  auto& strip = Strip(400);
  strip.SelectDay(DateTime(2024, 10, 1), true, false);  // before the first week: nothing
  EXPECT_TRUE(log.days.empty());
  strip.SelectDay(DateTime(2025, 3, 10), true, false);
  Frame();
  // An assertion that ends the test, because the lines below use the pointer. Index 19 is week 62
  // less the first week, 43.
  ASSERT_NE(strip.VisibleWeekBar(19), nullptr);
  EXPECT_EQ(strip.TryGetCellIndexFromDate(DateTime(2025, 3, 10)), 19);
  EXPECT_EQ(strip.SelectedDate(), DateTime(2025, 3, 10));
  EXPECT_TRUE(strip.VisibleWeekBar(19)->Circle(0).IsSelected());

  strip.InstantAnimateTo(Velmo::UI::IndexPath(0, 18), WeekBarCollectionView::TargetPosition::Center);  // a swipe back
  Frame();
  // The test itself reports the end of the snap after moving the strip. The selected Monday, 10
  // March, becomes the Monday one week earlier.
  strip.DidEndSnapAt(strip, Velmo::UI::IndexPath(0, 18));
  EXPECT_EQ(strip.SelectedDate(), DateTime(2025, 3, 3));
  EXPECT_EQ(log.days.back(), DateTime(2025, 3, 3));
  ASSERT_NE(strip.VisibleWeekBar(18), nullptr);
  EXPECT_TRUE(strip.VisibleWeekBar(18)->Circle(0).IsSelected());
  const size_t reports = log.days.size();
  strip.DidEndSnapAt(strip, Velmo::UI::IndexPath(0, 18));  // the same week again: nothing
  EXPECT_EQ(log.days.size(), reports);

  // Another day of the shown week: one circle stays selected.
  strip.SelectDay(DateTime(2025, 3, 5), false, false);
  // Circles count from Monday, so 5 March, a Wednesday, is circle 2. Both circles are checked
  // because the old one has to be cleared in the same bar.
  EXPECT_FALSE(strip.VisibleWeekBar(18)->Circle(0).IsSelected());
  EXPECT_TRUE(strip.VisibleWeekBar(18)->Circle(2).IsSelected());
  EXPECT_EQ(log.days.back(), DateTime(2025, 3, 5));

  // Back on this week, its bar is drawn again without the old choice.
  strip.InstantAnimateTo(Velmo::UI::IndexPath(0, 19), WeekBarCollectionView::TargetPosition::Center);
  Frame();
  ASSERT_NE(strip.VisibleWeekBar(19), nullptr);
  // The selected day is still 5 March, in the week before, so none of the seven circles may show a
  // selection.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(strip.VisibleWeekBar(19)->Circle(i).IsSelected()) << i;
}

TEST_F(WeekStripTest, AWeekRedrawnWhileItChecksReportsAnUnfinishedUpdate) {
  for (const DateTime& day : {DateTime(2025, 3, 7), DateTime(2025, 3, 8)}) {
    // Saves the level of that day's artwork as completed without touching the daily progression.
    // This difference between the two records is what makes an update due.
    auto creation = Velmo::Sparvo::Creation::Create(
        Velmo::Sparvo::SparvoDB::GetByNumbers(Velmo::Sparvo::SparvoDB::GetDailySparvoDrawing(day)->id + "_l1"));
    creation->type = Velmo::Sparvo::CreationStatus::COMPLETED;
    Velmo::Sparvo::SparvoDB::SaveCreationProgress(*creation);
  }
  // Weeks 55 to 62: the days completed above, a Friday and a Saturday, lie in week 61, at index 6.
  auto& strip = Strip(400, 55);
  strip.SelectDay(DateTime(2025, 3, 8), true, false);
  Frame();
  ASSERT_TRUE(strip.TryUpdateCurrentSelectedWeekProgress());
  // Long enough for the update to start, too short for it to end.
  Frames(30);
  EXPECT_EQ(log.starts, 1);
  strip.Reload();  // the bar is filled again: its animation is killed
  EXPECT_EQ(log.ends, std::vector<bool>{false});
  // Nothing was recorded for the first completed day, which is why the next attempt finds the
  // update still due.
  EXPECT_EQ(Velmo::Sparvo::UserLocalProgression::DailyProgression().GetDay(DateTime(2025, 3, 7)), nullptr);

  ASSERT_TRUE(strip.TryUpdateCurrentSelectedWeekProgress());  // still due
  Frames(180);
  EXPECT_EQ(log.ends, (std::vector<bool>{false, true}));
  EXPECT_NE(Velmo::Sparvo::UserLocalProgression::DailyProgression().GetDay(DateTime(2025, 3, 8)), nullptr);
  // With the days recorded there is no difference left, so a further call starts nothing.
  EXPECT_FALSE(strip.TryUpdateCurrentSelectedWeekProgress());
}

}  // namespace
