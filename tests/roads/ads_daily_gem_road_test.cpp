// The gem of the day's video: from the second gem of the day on, the card's button plays a
// rewarded video before the gem's description opens and its check collects the gem. A video
// the stand-in fills is watched and the gem stored; one that fails or never loads tells the
// player there is no video, and cancelled, grants nothing.
#include <ctime>

#include "tests/roads/ads_road.h"

namespace Testing::Roads {
namespace {

// Screen pixels from the bottom-left corner.
constexpr const char* kCardButton = "180 179";  // under a later gem of the day's card
constexpr const char* kCheck = "180 168";       // the description's check

constexpr const char* kCardOpened = "Analytics event 'gem_popup_open'";

// Noon of the day that many days after today, as --clock takes it.
std::string NoonInDays(int days) {
  const std::time_t at = std::time(nullptr) + days * 24 * 3600;
  std::tm utc{};
  gmtime_r(&at, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT12:00:00Z", &utc);
  return text;
}

class AdsDailyGemRoad : public AdRoadTest {
 protected:
  void SetUp() override {
    servers.SetRemoteValue("sparvo_hint", HintConfig(1, 3));
    PlayFirstRun();
  }
  RoadRun OnDay(int day, const std::string& what, std::string script) const {
    RoadRun run = Run(what, std::move(script));
    run.clock = NoonInDays(day);
    return run;
  }
  std::set<std::string> UnlockedGems() const { return SaveDatabase(Data()).UnlockedGems(); }
};

TEST_P(AdsDailyGemRoad, TheGemComesOnlyWithItsVideo) {
  // A player with gems (the tab bar shows) sees a gem of the day from the second day on.
  FinishTheTower();
  ASSERT_FALSE(HasFailure());
  // The very first card asks for no video; once it was shown, the later ones do.
  Play(OnDay(1, "the first gem of the day", RoadScript().Wait(kCardOpened).Quit(2)));
  EXPECT_EQ(Calls("Show", "RewardVideo"), 0) << Step("the first gem of the day");
  const std::set<std::string> before = UnlockedGems();

  RoadScript s;
  s.Wait(kCardOpened).Tap(2, kCardButton);
  if (Fills()) {
    WatchVideo(s, "rewarded");
    s.Wait("[GemDescriptionView] introduced", 30).Tap(0.5, kCheck).Wait(kLibraryReady, 30);
  } else {
    NoVideoThenCancel(s, "daily_gem");
  }
  Play(OnDay(2, "the second gem of the day", s.Quit()));

  EXPECT_EQ(Calls("Show", "RewardVideo"), Fills() ? 1 : 0) << Step("the card's video");
  std::set<std::string> granted = UnlockedGems();
  for (const std::string& gem : before) granted.erase(gem);
  EXPECT_EQ(granted.size(), Fills() ? 1u : 0u) << Step("the gem of the day");
}

INSTANTIATE_TEST_SUITE_P(WithEachProfile, AdsDailyGemRoad, ::testing::ValuesIn(EveryProfileAt({"daily_gem"})),
                         AdRoadCaseName);

}  // namespace
}  // namespace Testing::Roads
