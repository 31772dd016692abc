/*
 * Checks a bar of seven day circles, Monday to Sunday, joined by six connectors: its layout, which
 * days can be chosen, and the animation that ticks off newly completed days. SetData fills the bar
 * for a week and must come before the other calls. TryUpdateProgress then compares completed
 * artworks in the database with the daily record and animates the days the record lacks, writing
 * each one as its check ends. That record and the fixture's clock are the state the tests share
 * with the bar. Calling SetData again stops a running animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "browsing/daily/week_bar_cell.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/daily_progress.h"
#include "data/progression/user_local_progression.h"
#include "ui/controllers/ui_factory.h"
#include "tests/browsing/cells_test_support.h"

namespace {

using Engine::DateTime;
using Velmo::Sparvo::DailyProgress;
using Velmo::Sparvo::DayCircleView;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::UserLocalProgression;
using Velmo::Sparvo::WeekBarCell;

// Keeps dates instead of circles, because a circle shows another date once its bar is filled for
// another week.
struct SelectionLog : WeekBarCell::IActionDelegate {
  void OnDaySelected(DayCircleView& circle) override { days.push_back(circle.Date()); }
  std::vector<DateTime> days;
};

// The clock of the fixture: Monday 10 March 2025, noon.
class WeekBarTest : public Testing::Cells::CellsTest {
 protected:
  WeekBarTest() { StartProgression(); }

  // Makes a new bar on each call, sized before any data is set, and points it at the fixture's log
  // so that selections can be read back.
  WeekBarCell& Bar(Engine::Vector2 size = {400, 130}) {
    auto& bar = Velmo::UI::UIFactory::Create<WeekBarCell>(canvas);
    bar.SetSizeAndLayout(size);
    bar.ActionDelegate = &log;
    return bar;
  }
  // Saves the first level of each day's drawing as completed but leaves the daily record alone.
  // That difference is what TryUpdateProgress looks for. Each day must have a daily drawing, as
  // the result is used without a check.
  static void CompleteDailyArtworks(const std::vector<DateTime>& days) {
    for (const auto& day : days) {
      auto creation = Velmo::Sparvo::Creation::Create(SparvoDB::GetByNumbers(SparvoDB::GetDailySparvoDrawing(day)->id + "_l1"));
      creation->type = Velmo::Sparvo::CreationStatus::COMPLETED;
      SparvoDB::SaveCreationProgress(*creation);
    }
  }
  // True as soon as the day has an entry, even one added with false, so this means recorded, not
  // completed.
  static bool Recorded(const DateTime& day) { return UserLocalProgression::DailyProgression().GetDay(day) != nullptr; }
  static float CheckAlpha(const DayCircleView& circle) { return circle.checkCanvasGroup->Alpha(); }

  SelectionLog log;
};

TEST_F(WeekBarTest, CirclesSpanTheBarEdgeToEdgeOverTheirLine) {
  // 1 November 2024 is a Friday, index 4. Month 0 shows the whole week, month 11 shows circles 4
  // to 6, and month 10 shows circles 0 to 3.
  const struct {
    Engine::Vector2 size;
    int onlyShowMonth;  // the week of 2024-11-01: Monday to Thursday are October
    int firstShown;
  } cases[] = {{{400, 130}, 0, 0}, {{320, 100}, 0, 0}, {{400, 130}, 11, 4}, {{400, 130}, 10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " month " << c.onlyShowMonth);
    WeekBarCell& bar = Bar(c.size);
    bar.SetData({43, false, c.onlyShowMonth}, DateTime(2024, 11, 1));
    bar.SetLayout();
    const float side = WeekBarCell::DayCircleSizeRatio * c.size.y;
    // Seven circles and six equal gaps fill the width. With a side of 40 in a bar 400 wide, the
    // gaps are (400 - 280) / 6 = 20 and the step is 60.
    const float step = side + (c.size.x - 7 * side) / 6;
    // The ratio gives a height within the bar, while anchored positions count from its centre, so
    // half the height is taken off.
    const float y = WeekBarCell::DayCirclePosYRatio * c.size.y - c.size.y / 2;
    // Hidden circles are measured too: leaving out a month does not move the remaining days from
    // their places.
    for (int i = 0; i < 7; ++i) {
      const auto& rect = bar.Circle(i).RectFrame();
      EXPECT_NEAR(rect.AnchoredPosition().x, side / 2 - c.size.x / 2 + i * step, 1e-3f) << i;
      EXPECT_NEAR(rect.AnchoredPosition().y, y, 1e-3f);
      EXPECT_NEAR(rect.Size().x, side, 1e-3f);
    }
    EXPECT_NEAR(bar.Circle(0).RectFrame().AnchoredPosition().x - side / 2, -c.size.x / 2, 1e-3f);
    EXPECT_NEAR(bar.Circle(6).RectFrame().AnchoredPosition().x + side / 2, c.size.x / 2, 1e-3f);
    const int lastShown = c.onlyShowMonth == 10 ? 3 : 6;
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(bar.Circle(i).GetGameObject().ActiveSelf(), i >= c.firstShown && i <= lastShown) << i;
    for (int k = 0; k < 6; ++k) {
      // Connector k joins circles k and k + 1 and shows only if both do. For November that leaves
      // 4 and 5; connector 3, from Thursday to Friday, is hidden.
      EXPECT_EQ(bar.Connector(k).GetGameObject().ActiveSelf(), k >= c.firstShown && k + 1 <= lastShown) << k;
      const auto& connector = bar.Connector(k).RectFrame();
      EXPECT_NEAR(connector.Size().y, 0.1f * side, 1e-3f);
      // A connector covers the gap plus a tenth of the side, so it reaches a twentieth of the side
      // under each neighbour. With a side of 40 and a step of 60 it is 24 long and 4 high.
      EXPECT_NEAR(connector.Size().x, step - side + 0.1f * side, 1e-3f);
      EXPECT_NEAR(connector.AnchoredPosition().x, bar.Circle(k).RectFrame().AnchoredPosition().x + step / 2, 1e-3f);
    }
    const auto& line = *bar.backgroundLine;
    // The line's anchored point is its left end: it starts at the centre of the first shown circle
    // and runs to the centre of the last. For November that is two steps, from circle 4 to circle
    // 6.
    EXPECT_NEAR(line.AnchoredPosition().x, bar.Circle(c.firstShown).RectFrame().AnchoredPosition().x, 1e-3f);
    EXPECT_NEAR(line.AnchoredPosition().y, y, 1e-3f);
    EXPECT_NEAR(line.Size().x, (lastShown - c.firstShown) * step, 1e-3f);
    EXPECT_NEAR(line.Size().y, WeekBarCell::BackgroundLineSizeRatio * side, 1e-3f);
    Engine::DestroyImmediate(&bar.GetGameObject());
  }
}

TEST_F(WeekBarTest, OnlyDaysFromTheFirstDailyArtworkToTodayCanBeChosen) {
  WeekBarCell& bar = Bar();
  // 2 November is a Saturday, index 5, and SetData returns its circle. The second field selects
  // the titles: day numbers when true, as here, weekday names when false, as further down.
  DayCircleView* selected = bar.SetData({43, true, 0}, DateTime(2024, 11, 2));
  ASSERT_EQ(selected, &bar.Circle(5));
  for (int i = 0; i < 7; ++i) {
    DayCircleView& circle = bar.Circle(i);
    EXPECT_EQ(circle.Date(), DateTime(2024, 10, 28).AddDays(i));
    EXPECT_EQ(circle.mainTitleText->Text(), std::to_string(circle.Date().Day()));
    EXPECT_EQ(circle.IsClickable(), i >= 4) << i;  // 28 to 31 October came before the first one
    EXPECT_FLOAT_EQ(circle.circleCanvasGroup->Alpha(), i >= 4 ? 1.0f : 0.3f) << i;
    EXPECT_EQ(circle.IsSelected(), i == 5);
  }
  // A click on a day before the first artwork is dropped whole: the delegate is not told and the
  // circle is not selected.
  bar.Circle(1).OnDayCircleClick();
  EXPECT_TRUE(log.days.empty());
  EXPECT_FALSE(bar.Circle(1).IsSelected());
  bar.Circle(4).OnDayCircleClick();
  EXPECT_EQ(log.days, std::vector<DateTime>{DateTime(2024, 11, 1)});
  EXPECT_TRUE(bar.Circle(4).IsSelected());
  EXPECT_TRUE(bar.Circle(5).IsSelected());  // the bar never deselects by itself

  // This week: Monday is today, with the current-day colours; the days after it are dimmed.
  const auto config = bar.dayCircleConfig;
  // The chosen day, 9 March, is the Sunday of the week before, so no circle of this week starts
  // out selected.
  bar.SetData({DailyProgress::GetWeekNumber(DateTime(2025, 3, 10)), false, 0}, DateTime(2025, 3, 9));
  EXPECT_EQ(bar.Circle(0).mainTitleText->Text(), "Mon");
  EXPECT_EQ(bar.Circle(0).mainTitleText->Color(), config.CurrentDayTitleColor);
  EXPECT_EQ(bar.Circle(0).selectedTitleBackground->BlackColor(), config.CurrentSelectedDayCircleColor);
  EXPECT_EQ(bar.Circle(1).mainTitleText->Color(), config.DefaultTitleColor);
  EXPECT_TRUE(bar.Circle(0).IsClickable());
  for (int i = 1; i < 7; ++i) EXPECT_FALSE(bar.Circle(i).IsClickable()) << i;
  EXPECT_FALSE(bar.Circle(0).selectedTitleBackgroundRt->GetGameObject().ActiveSelf());  // not the chosen day
  // Eight in the morning still finds Monday's circle, so days are matched by date and not by time.
  // The delegate is told as with a click, with the circle's own date at midnight.
  bar.TrySelectDay(DateTime(2025, 3, 10, 8, 0, 0));
  EXPECT_TRUE(bar.Circle(0).selectedTitleBackgroundRt->GetGameObject().ActiveSelf());
  bar.TrySelectDay(DateTime(2025, 3, 17));  // another week: nothing
  EXPECT_EQ(log.days.back(), DateTime(2025, 3, 10));
  // One entry from the click on 1 November and one from 10 March; the day of another week added
  // none.
  EXPECT_EQ(log.days.size(), 2u);
}

TEST_F(WeekBarTest, RecordedNeighboursAreJoinedAndOthersAreNot) {
  auto& record = UserLocalProgression::DailyProgression();
  record.AddProgress(DateTime(2025, 3, 3), {true});
  record.AddProgress(DateTime(2025, 3, 4), {true});
  record.AddProgress(DateTime(2025, 3, 6), {true});
  // Friday has an entry, but with false, so it stays unchecked and its connector from Thursday
  // stays empty.
  record.AddProgress(DateTime(2025, 3, 7), {false});
  WeekBarCell& bar = Bar();
  bar.SetData({DailyProgress::GetWeekNumber(DateTime(2025, 3, 3)), false, 0}, DateTime(2025, 3, 3));
  const bool checked[] = {true, true, false, true, false, false, false};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(bar.Circle(i).IsChecked(), checked[i]) << i;
    EXPECT_FLOAT_EQ(CheckAlpha(bar.Circle(i)), checked[i] ? 1.0f : 0.0f) << i;
  }
  // Only Monday and Tuesday are both checked and adjacent. Thursday has no checked neighbour, so
  // the other five connectors stay empty.
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(bar.Connector(k).coloredLine->FillAmount(), k == 0 ? 1.0f : 0.0f) << k;
}

TEST_F(WeekBarTest, NewlyCompletedDaysCheckOneAfterAnotherAndAreRecordedAsTheyEnd) {
  CompleteDailyArtworks({DateTime(2025, 3, 7), DateTime(2025, 3, 8), DateTime(2025, 3, 9)});
  WeekBarCell& bar = Bar();
  bar.SetData({DailyProgress::GetWeekNumber(DateTime(2025, 3, 7)), false, 0}, DateTime(2025, 3, 9));
  int starts = 0;
  std::vector<bool> ends;
  // The start and end callbacks belong to the whole update, not to each day: one start, and one
  // end after the last pause. The return value says whether there was anything to animate.
  ASSERT_TRUE(bar.TryUpdateProgress([&] { ++starts; }, [&](bool completed) { ends.push_back(completed); }));
  DayCircleView &friday = bar.Circle(4), &saturday = bar.Circle(5), &sunday = bar.Circle(6);
  // All three days are marked at once, before their turn comes, while the check and the record
  // follow day by day.
  EXPECT_TRUE(friday.WillBeCheckedByAnimation && saturday.WillBeCheckedByAnimation && sunday.WillBeCheckedByAnimation);

  Frames(42);  // 0.7 s: Friday checked (0.6 s), no connector before it
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(friday.IsChecked() && Recorded(DateTime(2025, 3, 7)));
  EXPECT_FALSE(saturday.IsChecked() || Recorded(DateTime(2025, 3, 8)));
  // Thursday was not completed, so Friday's check does not fill the connector leading to it.
  EXPECT_FLOAT_EQ(bar.Connector(3).coloredLine->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(bar.Connector(4).coloredLine->FillAmount(), 0.0f);

  Frames(36);  // 1.3 s: Saturday's connector filling from its left end, the pause over
  const float filling = bar.Connector(4).coloredLine->FillAmount();
  EXPECT_GT(filling, 0.0f);
  EXPECT_LT(filling, 1.0f);
  EXPECT_EQ(bar.Connector(4).coloredLine->FillOrigin(), 0);
  EXPECT_FLOAT_EQ(bar.Connector(5).coloredLine->FillAmount(), 0.0f);

  // From one day's end to the next takes 1.5 s (2.1 to 3.6): a pause, the connector filling, then
  // the 0.6 s check.
  Frames(72);  // 2.5 s: Saturday done (2.1 s), Sunday not started
  EXPECT_TRUE(saturday.IsChecked() && Recorded(DateTime(2025, 3, 8)));
  EXPECT_FLOAT_EQ(bar.Connector(4).coloredLine->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(bar.Connector(5).coloredLine->FillAmount(), 0.0f);
  EXPECT_FALSE(sunday.IsChecked());

  Frames(72);  // 3.7 s: Sunday done (3.6 s), the last pause running
  EXPECT_TRUE(sunday.IsChecked() && Recorded(DateTime(2025, 3, 9)));
  EXPECT_FLOAT_EQ(bar.Connector(5).coloredLine->FillAmount(), 1.0f);
  // Sunday is already recorded, but the end is reported only after the closing pause, between 4.05
  // and 4.15 s.
  EXPECT_TRUE(ends.empty());
  Frames(21);  // 4.05 s
  EXPECT_TRUE(ends.empty());
  Frames(6);  // 4.15 s
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(bar.Connector(3).coloredLine->FillAmount(), 0.0f);  // Thursday was never played
  EXPECT_FALSE(bar.TryUpdateProgress(nullptr, nullptr));               // nothing left to check
}

TEST_F(WeekBarTest, AKilledCheckReportsAnUnfinishedUpdateAndRecordsNothing) {
  CompleteDailyArtworks({DateTime(2025, 3, 8), DateTime(2025, 3, 9)});
  // The whole record is kept as text, so any change to it would show, not only one to the two days
  // under test.
  const std::string before = Engine::Json::Write(UserLocalProgression::DailyProgression().ToJson());
  WeekBarCell& bar = Bar();
  const Velmo::Sparvo::WeekBarCellData week{DailyProgress::GetWeekNumber(DateTime(2025, 3, 8)), false, 0};
  bar.SetData(week, DateTime(2025, 3, 9));
  std::vector<bool> ends;
  ASSERT_TRUE(bar.TryUpdateProgress(nullptr, [&](bool completed) { ends.push_back(completed); }));
  // Saturday is the first day due and has no connector to fill, so its 0.6 s check starts at once
  // and is half done here, before the day is recorded.
  Frames(18);  // 0.3 s into Saturday's check
  bar.SetData(week, DateTime(2025, 3, 9));  // the bar is reused: its animations are killed
  // No frame runs between SetData and this check: stopping the animation reports false at once,
  // within the call.
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(Engine::Json::Write(UserLocalProgression::DailyProgression().ToJson()), before);
  for (int i : {5, 6}) {
    EXPECT_FALSE(bar.Circle(i).IsChecked());
    EXPECT_FALSE(bar.Circle(i).WillBeCheckedByAnimation);
    // A check stopped halfway could keep an in-between scale, so the reset has to bring the
    // container back to full size for the next use.
    EXPECT_FLOAT_EQ(bar.Circle(i).checkContainer->LocalScale().x, 1.0f);
  }
  // Five seconds is longer than the whole update would take, so a late callback or a late record
  // would show by now.
  Frames(300);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_FALSE(Recorded(DateTime(2025, 3, 8)));
  // Shown again, the unrecorded days are due again.
  EXPECT_TRUE(bar.TryUpdateProgress(nullptr, [&](bool completed) { ends.push_back(completed); }));
}

}  // namespace
