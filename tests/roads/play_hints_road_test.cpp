// Number colouring finished with hints: the tower played from the library with every slot tapped
// but those of its last three steps (a slot each), which the hint button finds: two from the
// free stack, the third from a rewarded video the ad network fills, watched to its reward and
// closed. The stack ends empty and the creation finished.
#include "tests/roads/play_road.h"

namespace Testing::Roads {
namespace {

class PlayHintsRoad : public PlayRoadTest {};

TEST_F(PlayHintsRoad, TheLastSlotsAreFoundByTwoFreeHintsAndOneRewardedHint) {
  const std::string id = kTower;
  const ArtworkModel model = ServedModel(id);
  // Two free hints; no interstitial between steps (version 1).
  FirstRunWithHints(R"({"enabled":true,"since":0,"version":1,"free_stack":2})");

  // The last three steps have a slot each: the hints find them.
  std::vector<ArtworkStep> tapped = model.steps;
  ASSERT_GT(tapped.size(), 3u);
  tapped.resize(tapped.size() - 3);
  for (size_t s = tapped.size(); s < model.steps.size(); ++s) ASSERT_EQ(model.steps[s].slots.size(), 1u);
  RoadScript script = OpenTheTower(File("travel.png"), File("opened.png"));
  TapSteps(script, model, tapped).Shot(0, File("before_hints.png"));
  for (int hint = 0; hint < 2; ++hint) script.Tap(0.5, kHintButton).Tap(1.5, kBoardCentre).Pause(1);
  script.Tap(0.5, kHintButton)
      .Wait("[CSJ] rewarded shown", 90)
      .Shot(1, File("rewarded.png"))
      .Wait("[CSJ] reward arrived", 90)
      .Tap(0.5, kAdCloseCross)
      .Wait("Analytics event 'gain_hint'", 90)
      .Tap(3, kHintButton)  // once the gained hint has flown to the button
      .Tap(2, kBoardCentre)
      .Wait(kGemsUnlocked, 90);
  Play({.step = "finish the tower with hints", .script = script.Quit(2), .args = {"--ads", "fill"}});
  EXPECT_TRUE(MatchesRoadReference(File("before_hints.png"), "tower_before_hints", 0.04));  // the tray's glints

  SaveDatabase save(Data());
  EXPECT_EQ(save.CreationType(id + "_l1"), static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED));
  const auto settings = Engine::Json::Parse(Engine::Files::ReadAllText(Data() / "settings.json"));
  EXPECT_EQ(settings.value("FIND_GEM_COUNT", -1), 0) << "the hint stack is spent";
}

}  // namespace
}  // namespace Testing::Roads
