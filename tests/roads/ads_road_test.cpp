// Ad roads: at each place the game shows an ad, one whose load fails, one whose load never
// answers and one that plays. The game goes on in each: the player gets what the video pays
// for, or is told there is no video and plays on without it. Each case checks what the ad
// network's stand-in was asked (<data>/sdk/ads.jsonl), what the game stored and a screen.
#include <gmock/gmock.h>

#include "tests/roads/ads_road.h"

namespace Testing::Roads {
namespace {

// Screen pixels from the bottom-left corner.
constexpr const char* kHintButton = "42 224";

class AdsRoad : public AdRoadTest {
 protected:
  void SetUp() override {
    // No free hints: the hint button asks for a video at once.
    servers.SetRemoteValue("sparvo_hint", HintConfig(2, 0));
    PlayFirstRun();
  }

  int StoredHints() const {
    const auto settings = Engine::Json::Parse(Engine::Files::ReadAllText(Data() / "settings.json"));
    return settings.value("FIND_GEM_COUNT", 0);
  }
  std::vector<std::string> Creations() const { return StoredCreations(Data(), "sparvo"); }
};

TEST_P(AdsRoad, TheGameGoesOn) {
  const AdRoadCase& c = Case();
  if (c.placement == "hint") {
    RoadScript s;
    s.Wait(kLibraryReady).Tap(1, kFirstArtwork).Wait(kGameStarted).Tap(2, kHintButton);
    if (Fills())
      WatchVideo(s, "rewarded");
    else
      NoVideoThenCancel(s, "hint");
    Play(Run("the hint button", s.Quit()));
    EXPECT_EQ(Calls("Show", "RewardVideo"), Fills() ? 1 : 0) << Step("the hint button");
    EXPECT_EQ(StoredHints(), Fills() ? 1 : 0) << Step("the hint button");
    if (!Fills()) {
      EXPECT_TRUE(MatchesRoadReference(File("hint_message.png"), "ads_hint_no_video", kGameScreenDifferent))
          << Step("the message");
      EXPECT_TRUE(MatchesRoadReference(File("hint_after.png"), "ads_hint_cancelled", kGameScreenDifferent))
          << Step("back in the game");
    }
  } else if (c.placement == "banner") {
    RoadScript s;
    s.Wait(kLibraryReady).Tap(1, kFirstArtwork).Wait(kGameStarted);
    if (Fills()) s.Wait("[CSJ] banner shown", 20);
    s.Shot(2, File("banner.png")).Tap(0.5, kBack).Wait(kLibraryAppeared);
    Play(Run("a game with its banner", s.Quit()));
    EXPECT_EQ(Calls("ShowAt"), Fills() ? 1 : 0) << Step("the banner");
    const char* reference = Fills() ? "ads_banner_shown" : "ads_banner_missing";
    EXPECT_TRUE(MatchesRoadReference(File("banner.png"), reference, kGameScreenDifferent)) << Step("the banner");
  } else {
    // A launch once an artwork is in progress waits for a rewarded video: the second artwork's
    // start from the library, or the first one's continue from its level cards. Without a video
    // the launch stays where it was, ready for the next tap (which asks again).
    const bool continues = c.placement == "continue";
    const std::string launchTap = continues ? kContinue : kSecondArtwork;
    RoadScript s;
    s.Wait(kLibraryReady).Tap(1, kFirstArtwork).Wait(kGameStarted).Tap(2, kBack).Wait(kLibraryAppeared);
    if (continues) s.Tap(1, kFirstArtwork);
    s.Tap(1.5, launchTap);
    if (Fills()) {
      WatchVideo(s, "rewarded");
      s.Wait(kGameStarted, 30);
    } else {
      s.Wait(kNoVideo, 30).Tap(1, kCancel).Tap(1.5, launchTap).Wait(kNoVideo, 30).Tap(1, kCancel);
    }
    Play(Run("a launch with a video", s.Quit()));
    EXPECT_EQ(Calls("Show", "RewardVideo"), Fills() ? 1 : 0) << Step("the launch");
    const auto creations = Creations();
    EXPECT_EQ(std::count(creations.begin(), creations.end(), kFirstArtworkId), 1) << Step("the launch");
    if (!continues && Fills())
      EXPECT_THAT(creations, ::testing::Contains(kSecondArtworkId)) << Step("the launch");
    else
      EXPECT_THAT(creations, ::testing::Not(::testing::Contains(kSecondArtworkId))) << Step("the launch");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlacement, AdsRoad,
                         ::testing::ValuesIn(EveryProfileAt({"hint", "banner", "launch", "continue"})), AdRoadCaseName);

}  // namespace
}  // namespace Testing::Roads
