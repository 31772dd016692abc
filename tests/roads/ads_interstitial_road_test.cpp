// Interstitial roads: each place a game asks for a full-screen video between moments of play,
// with the ad stand-in filling it, failing its load and never answering it. The game goes on in
// each, and nothing painted is lost; only the magic gem waits for its video, and without one it
// tells the player so and fills nothing.
//
// One interstitial a run at most: the next one inside the two minutes' cool-down is refused
// (the video after the replay of a finished artwork ignores the cool-down).
#include "tests/roads/ads_road.h"

namespace Testing::Roads {
namespace {

constexpr const char* kMagicGemButton = "180 702";  // the palette's magic gem, once a magic step is current
constexpr const char* kMagicArtwork = "star_001";   // its first step is magic
constexpr const char* kSmallArtwork = "moon_001";   // three steps, none magic

class AdsInterstitialRoad : public AdRoadTest {
 protected:
  void SetUp() override {
    servers.SetRemoteValue("sparvo_hint", HintConfig(Case().placement == "step_end" ? 2 : 1, 3));
    PlayFirstRun();
  }

  int Interstitials() const { return Calls("Show", "FullScreenVideo"); }
  // The gems the stored in-progress creation of the artwork's first level holds of one step.
  int StoredGems(const std::string& artwork, const ArtworkStep& step) const {
    return SaveDatabase(Data()).Progress(artwork + "_l1").CountGems(StoredGemKey(step.key));
  }
  static std::vector<ArtworkStep> Steps(const ArtworkModel& model, size_t first, size_t count) {
    return {model.steps.begin() + static_cast<std::ptrdiff_t>(first),
            model.steps.begin() + static_cast<std::ptrdiff_t>(first + count)};
  }
  // A run that opens the artwork in a mode and leaves it once the script has played it.
  RoadRun Open(const std::string& what, const std::string& artwork, const std::string& mode, RoadScript& s) const {
    s.Tap(1, kBack).Wait("[GameViewController] Saved " + artwork + "_l1", 20);
    return Run(what, s.Quit(), {"--open", artwork, "--mode", mode});
  }
  // The artwork's first two steps painted in the mode, the video watched after the first when the
  // stand-in fills it (else the game goes on by itself), then the game left. What the second
  // step's end asks for comes inside the cool-down.
  ArtworkModel PlayTwoSteps(const std::string& artwork, const std::string& mode) {
    const ArtworkModel model = ServedModel(artwork);
    RoadScript s;
    TapSteps(s.Wait(kGameStarted).Pause(4), model, Steps(model, 0, 1));
    if (Fills()) WatchVideo(s, "interstitial");
    TapSteps(s.Pause(1), model, Steps(model, 1, 1));
    Play(Open("two steps of " + artwork + " " + mode, artwork, mode, s));
    return model;
  }
};

TEST_P(AdsInterstitialRoad, TheGameGoesOn) {
  const std::string& placement = Case().placement;
  // By numbers, the magic gem and the replay's end ask only a player who has finished an
  // artwork; number colouring from the second session on.
  if (placement != "step_end") {
    FinishTheTower();
    ASSERT_FALSE(HasFailure());
  }
  if (placement == "step_end" || placement == "step_change") {
    // The end of a number-colouring step, or the next by-numbers step coming up.
    const bool coloring = placement == "step_end";
    const std::string artwork = coloring ? kTower : kSmallArtwork;
    const ArtworkModel model = PlayTwoSteps(artwork, coloring ? "number-coloring" : "by-numbers");
    EXPECT_EQ(Interstitials(), Fills() ? 1 : 0) << Step("between the steps");
    for (size_t i = 0; i < 2; ++i)
      EXPECT_EQ(StoredGems(artwork, model.steps[i]), static_cast<int>(model.steps[i].slots.size()))
          << Step("step " + std::to_string(i + 1));
  } else if (placement == "magic_gem") {
    // The magic gem fills its step once its video has played; without a video the player is
    // told so, tries again, cancels, and the step stays empty.
    const ArtworkModel model = ServedModel(kMagicArtwork);
    RoadScript s;
    s.Wait(kGameStarted).Tap(6, kMagicGemButton);
    if (Fills()) {
      WatchVideo(s, "interstitial");
      s.Shot(8, File("magic_filled.png"));  // once the step's gems have landed
    } else {
      NoVideoThenCancel(s, "magic");
    }
    Play(Open("the magic gem", kMagicArtwork, "by-numbers", s));
    EXPECT_EQ(Interstitials(), Fills() ? 1 : 0) << Step("the magic gem");
    EXPECT_EQ(StoredGems(kMagicArtwork, model.steps[0]), Fills() ? static_cast<int>(model.steps[0].slots.size()) : 0)
        << Step("the magic step");
    if (Fills()) {
      EXPECT_TRUE(MatchesRoadReference(File("magic_filled.png"), "ads_magic_filled", kGameScreenDifferent))
          << Step("the filled step");
    } else {
      EXPECT_TRUE(MatchesRoadReference(File("magic_message.png"), "ads_magic_no_video", kGameScreenDifferent))
          << Step("the message");
      EXPECT_TRUE(MatchesRoadReference(File("magic_after.png"), "ads_magic_cancelled", kGameScreenDifferent))
          << Step("back in the game");
    }
  } else {
    // A second finished artwork: its replay ends with a video, whatever the cool-down.
    const ArtworkModel model = ServedModel(kSmallArtwork);
    RoadScript s;
    TapSteps(s.Wait(kGameStarted).Pause(4), model, model.steps).Wait("Analytics event 'gem_collected'");
    if (Fills()) WatchVideo(s, "interstitial");
    s.Wait("[VisualizeMode] replay ended", 60);
    Play(Run("a second artwork to its end", s.Quit(2), {"--open", kSmallArtwork, "--mode", "number-coloring"}));
    EXPECT_EQ(Interstitials(), Fills() ? 1 : 0) << Step("the replay's end");
    EXPECT_EQ(SaveDatabase(Data()).CreationType(std::string(kSmallArtwork) + "_l1"),
              static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED))
        << Step("the second artwork");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlacement, AdsInterstitialRoad,
                         ::testing::ValuesIn(EveryProfileAt({"step_end", "step_change", "magic_gem", "sparvo_end"})),
                         AdRoadCaseName);

}  // namespace
}  // namespace Testing::Roads
