// The daily roads, on Wednesday 12 March 2025: today's artwork opened from the daily tab, a few of
// its slots painted, and the tab again, whose card now continues it; the calendar opened from
// the tab, the 5th chosen in it, and that day's artwork opened from the calendar and begun.
#include "tests/roads/gallery_first_artwork.h"

namespace Testing::Roads {
namespace {

class DailyRoad : public BrowseRoadTest {
 protected:
  static constexpr int kInProgress = static_cast<int>(Velmo::Sparvo::CreationStatus::PROGRESS);
  // Opened, a few slots painted, left by the game's back button.
  static RoadScript& PlayALittle(RoadScript& script, const std::string& artwork, const std::string& shot) {
    script.Wait("[GameViewController] game started " + artwork);
    return PaintAFew(script, 1.5)
        .Shot(1, shot)
        .Tap(0, BrowseTaps::kGameBack)
        .Wait("Analytics event 'level_leave'");
  }
};

TEST_F(DailyRoad, TodaysArtworkIsPlayedALittleFromTheDailyTab) {
  PlayFirstRunAndTheHeart();
  ASSERT_FALSE(HasFailure());

  RoadScript script = FromTheLibrary();
  script.Tap(0.5, BrowseTaps::kDailyTab).Wait("[DailySparvoViewController] appeared").Shot(1, File("today.png"));
  script.Tap(0, "180 396");  // the card's button
  PlayALittle(script, "daily_20250312", File("today_game.png").string())
      .Wait("[DailySparvoViewController] appeared")
      .Shot(1.5, File("today_again.png"));
  Play(LaterRun("today's artwork from the daily tab", script.Quit()));

  EXPECT_TRUE(MatchesRoadReference(File("today.png"), "daily_today"));
  EXPECT_TRUE(MatchesRoadReference(File("today_again.png"), "daily_today_begun"));
  SaveDatabase db(Data());
  EXPECT_EQ(db.CreationType("daily_20250312_l1"), kInProgress) << "today's artwork is not saved in progress";
  EXPECT_FALSE(db.Progress("daily_20250312_l1").Content().empty());
}

TEST_F(DailyRoad, APastDayIsChosenInTheCalendarAndItsArtworkBegun) {
  PlayFirstRunAndTheHeart();
  ASSERT_FALSE(HasFailure());

  RoadScript script = FromTheLibrary();
  script.Tap(0.5, BrowseTaps::kDailyTab)
      .Wait("[DailySparvoViewController] appeared")
      .Tap(1, "323 705")  // the calendar button
      .Wait("[MonthlyDailySparvoPopupViewController] appeared")
      .Shot(1, File("calendar.png"))
      .Tap(0, "135 533")  // the 5th
      .Shot(1.5, File("calendar_5th.png"))
      .Tap(0, "264 230");  // its artwork, in the middle
  PlayALittle(script, "daily_20250305", File("fifth_game.png").string())
      .Wait("[MonthlyDailySparvoPopupViewController] appeared")
      .Tap(1, "323 683")  // the cross
      .Wait("[DailySparvoViewController] appeared")
      .Shot(1, File("daily_after.png"));
  Play(LaterRun("a past day from the calendar", script.Quit()));

  EXPECT_TRUE(MatchesRoadReference(File("calendar.png"), "daily_calendar"));
  EXPECT_TRUE(MatchesRoadReference(File("calendar_5th.png"), "daily_calendar_5th"));
  SaveDatabase db(Data());
  EXPECT_EQ(db.CreationType("daily_20250305_l1"), kInProgress) << "the 5th's artwork is not saved in progress";
  // Only the day chosen was begun: today's artwork was not.
  EXPECT_EQ(db.CreationType("daily_20250312_l1"), std::nullopt);
}

}  // namespace
}  // namespace Testing::Roads
