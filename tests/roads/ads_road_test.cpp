// Ad roads: at each place the game shows an ad, one whose load fails, one whose load never
// answers and one that plays. The game goes on in each: the player gets what the video pays
// for, or is told there is no video and plays on without it. Each case checks what the ad
// network's stand-in was asked (<data>/sdk/ads.jsonl), what the game stored and a screen.
#include <gmock/gmock.h>

#include "engine/io/json.h"
#include "engine/sdk/call_recorder.h"
#include "tests/roads/ads_road.h"

namespace Testing::Roads {
namespace {

// Screen pixels from the bottom-left corner.
constexpr const char* kHintButton = "42 224";
constexpr const char* kTryAgain = "180 385";  // the "No video available" message's buttons
constexpr const char* kCancel = "179 335";

constexpr const char* kNoVideo = "[LoadingPopup] message up: No video available";

struct AdRoadCase {
  std::string placement;  // hint, banner, launch, continue
  std::string profile;    // the stand-in's --ads profile
};

std::ostream& operator<<(std::ostream& out, const AdRoadCase& c) { return out << c.placement << " " << c.profile; }

class AdsRoad : public FirstRunRoadTest, public ::testing::WithParamInterface<AdRoadCase> {
 protected:
  void SetUp() override {
    // No free hints: the hint button asks for a video at once.
    servers.SetRemoteValue("sparvo_hint",
                           R"({"enabled":true,"since":1735689600,"version":2,"free_stack":0,"inter_cooldown":120})");
    PlayFirstRun();
  }

  const AdRoadCase& Case() const { return GetParam(); }
  bool Fills() const { return Case().profile == "fill"; }
  std::string Step(const std::string& what) const {
    return Case().placement + " with --ads " + Case().profile + ": " + what;
  }
  RoadRun Run(const std::string& what, std::string script) const {
    return {.step = Step(what), .script = std::move(script), .args = {"--ads", Case().profile}};
  }

  // The calls of one kind the stand-in was asked, over every run so far; for Show, of one ad kind.
  int Calls(const std::string& call, const std::string& kind = "") const {
    const auto calls = Engine::Sdk::CallRecorder::ReadFile(Data() / "sdk" / "ads.jsonl");
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Engine::Json::Value& c) {
      return c.value("call", "") == call && (kind.empty() || c.value("kind", "") == kind);
    }));
  }
  int StoredHints() const {
    const auto settings = Engine::Json::Parse(Engine::Files::ReadAllText(Data() / "settings.json"));
    return settings.value("FIND_GEM_COUNT", 0);
  }
  std::vector<std::string> Creations() const { return StoredCreations(Data(), "sparvo"); }

  // The "No video available" message: taken once, tried again (the loader, then the message
  // once more, the video still missing), then cancelled; the screen behind it is taken after.
  void NoVideoThenCancel(RoadScript& s, const std::string& shot) const {
    s.Wait(kNoVideo, 30).Shot(1, File(shot + "_message.png"));
    s.Tap(0, kTryAgain).Wait(kNoVideo, 30).Tap(1, kCancel);
    s.Shot(1.5, File(shot + "_after.png"));
  }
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

std::vector<AdRoadCase> Cases() {
  std::vector<AdRoadCase> cases;
  for (const char* placement : {"hint", "banner", "launch", "continue"})
    for (const char* profile : {"fill", "fail", "timeout"}) cases.push_back({placement, profile});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPlacement, AdsRoad, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<AdRoadCase>& info) {
                           return info.param.placement + "_" + info.param.profile;
                         });

}  // namespace
}  // namespace Testing::Roads
