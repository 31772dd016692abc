// The tutorial the first launch opens, played to its end instead of skipped: every slot of each
// of its steps tapped as the hand shows them, to the library. The tutorial's creation is
// finished and it unlocks no gem. In Chinese, the tutorial's first screen.
#include "tests/roads/play_road.h"

namespace Testing::Roads {
namespace {

class PlayTutorialRoad : public PlayRoadTest {
 protected:
  static constexpr const char* kTutorial = "tutonoheart_001";

  // The first run to the tutorial's first playable moment (its first screen shot there): the
  // first run's own start, the tutorial played instead of skipped.
  RoadScript ToTheTutorial(const fs::path& shot) {
    using P = FirstRunPositions;
    servers.SetRemoteValue("category_ftue", false);
    RoadScript script;
    script.Wait("[ChinaAgreementPopupViewController] shown")
        .Tap(0.5, Engine::Vector2{P::kAgreeX, P::kFirstTextButtonsY})
        .Wait("Analytics event 'tutorial_begin'")
        .Shot(6, shot);
    return script;
  }
};

TEST_F(PlayTutorialRoad, TheTutorialPlayedToItsEndFinishesItsCreationAndUnlocksNoGem) {
  const ArtworkModel model = ServedModel(kTutorial);
  RoadScript script = ToTheTutorial(File("tutorial.png"));
  TapSteps(script, model, model.steps, 0.25, 3).Wait("Analytics event 'tutorial_complete'", 90);
  Play({.step = "play the tutorial to its end", .script = script.Quit(4)});
  EXPECT_TRUE(MatchesRoadReference(File("tutorial.png"), "tutorial_en"));

  SaveDatabase save(Data());
  EXPECT_EQ(save.CreationType(std::string(kTutorial) + "_l1"), static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED));
  EXPECT_TRUE(save.UnlockedGems().empty());
}

TEST_F(PlayTutorialRoad, TheTutorialsFirstScreenInChinese) {
  Play({.step = "the tutorial in Chinese", .script = ToTheTutorial(File("tutorial.png")).Quit(),
        .language = "zh-CN"});
  EXPECT_TRUE(MatchesRoadReference(File("tutorial.png"), "tutorial_zh"));
}

}  // namespace
}  // namespace Testing::Roads
