// A library artwork played to its end as a player plays it: from the library after the first
// run, the Travel chip, the tower's cell, every slot of every step tapped in the tray's order
// (the tray picks each next gem as a step ends) to the finished artwork; its replay and the
// symbolism of its gems, the completion view's validate button back to the library, where the
// flow proposes the next artwork, closed. The library shows the finished tower; the save holds
// the finished creation, the gems it unlocked (queued for the gem tab) and the gallery's preview.
#include <algorithm>

#include "tests/roads/play_road.h"

namespace Testing::Roads {
namespace {

class PlayLibraryArtworkRoad : public PlayRoadTest {
 protected:
  static constexpr Engine::Vector2 kEmptyBoard{180, 650};  // above the tower: a tap there shows the buttons
  static constexpr Engine::Vector2 kValidate{320, 693};    // the completion view's top-right button
  static constexpr Engine::Vector2 kFlowClose{228, 488};   // the proposed artwork's cross
};

TEST_F(PlayLibraryArtworkRoad, TheTowerPlaysToItsEndAndUnlocksItsGems) {
  const std::string id = kTower;
  const ArtworkModel model = ServedModel(id);
  FirstRunWithHints();
  const std::set<std::string> unlockedBefore = SaveDatabase(Data()).UnlockedGems();

  RoadScript script = OpenTheTower(File("travel.png"), File("opened.png"));
  TapSteps(script, model, model.steps).Wait(kGemsUnlocked, 90);
  // The replay, then the symbolism message; once it has gone, the buttons and back.
  script.Wait("[VisualizeMode] replay ended", 120).Shot(1.5, File("symbolism.png"));
  script.Tap(3, kEmptyBoard).Shot(1.5, File("complete.png")).Tap(0.2, kValidate);
  script.Wait("Analytics event 'level_end'").Wait(kLibraryAppeared).Shot(1.5, File("flow.png"));
  script.Tap(0.2, kFlowClose).Shot(2, File("library_finished.png"));
  const std::string output = Play({.step = "play the tower to its end and back", .script = script.Quit()});
  EXPECT_TRUE(MatchesRoadReference(File("travel.png"), "library_travel"));
  // The tray's gems glint now and then, and the finished gems sparkle: a few per cent of the screen.
  EXPECT_TRUE(MatchesRoadReference(File("opened.png"), "tower_opened", 0.04));
  EXPECT_TRUE(MatchesRoadReference(File("symbolism.png"), "tower_symbolism", 0.04));
  EXPECT_TRUE(MatchesRoadReference(File("complete.png"), "tower_complete", 0.04));
  EXPECT_TRUE(MatchesRoadReference(File("flow.png"), "tower_flow_proposal"));
  EXPECT_TRUE(MatchesRoadReference(File("library_finished.png"), "library_travel_finished"));
  // Left through the validate button: the level ended, it was not left.
  const std::vector<std::string> events = AppEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "level_end"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "level_leave"), 0);

  SaveDatabase save(Data());
  EXPECT_EQ(save.CreationType(id + "_l1"), static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED)) << output;
  // A finished creation keeps no slot list: every slot holds its step's gem.
  EXPECT_TRUE(save.Progress(id + "_l1").Content().empty());
  const fs::path preview = Data() / "__creations__" / (id + "_l1.jpg");
  EXPECT_TRUE(fs::exists(preview) && fs::file_size(preview) > 0) << "the gallery's preview";
  std::set<std::string> unlocked = save.UnlockedGems();
  for (const std::string& gem : unlockedBefore) unlocked.erase(gem);
  EXPECT_FALSE(unlocked.empty()) << "the finished artwork unlocks gems";
  // They wait for the gem tab in its queue, the badge's count.
  const auto settings = Engine::Json::Parse(Engine::Files::ReadAllText(Data() / "settings.json"));
  std::set<std::string> queued;
  std::istringstream queue(settings.value("NEW_GEMS_KEY", std::string()));
  for (std::string gem; std::getline(queue, gem, ',');) queued.insert(gem);
  EXPECT_EQ(queued, unlocked);

  // Free mode on the finished tower, with the gems it unlocked: two strokes along rows of the
  // heart cut's slots, then the first taken off by a stroke from its first gem, then done.
  RoadScript free = FromTheLibrary();
  free.Tap(1.5, kTravelChip)
      .Shot(1.5, File("travel_finished.png"))
      .Tap(0.2, kTowerCellOverTabs)
      .Tap(2.5, kCreateYourOwn)
      .Wait("video complete", 90)
      .Tap(0.5, kAdCloseCross)
      .Pause(3);
  const Stroke kept = {{167, 253}, {195, 253}}, removed = {{158, 285}, {195, 285}};
  free.Drag(1, removed.from, removed.to).Drag(2, kept.from, kept.to).Shot(2, File("free_painted.png"));
  free.Drag(0.5, removed.from, removed.to).Shot(2, File("free_removed.png")).Tap(0.5, kFreeNext);
  Play({.step = "free mode on the finished tower", .script = free.Quit(3)});
  EXPECT_TRUE(MatchesRoadReference(File("free_removed.png"), "tower_free_removed"));

  SaveDatabase after(Data());
  const auto creations = after.FreeCreations(id);
  ASSERT_EQ(creations.size(), 1u);
  const auto painted = Velmo::Gameplay::Sparvo::DrawingProgress::Deserialize(creations.front()).Content();
  EXPECT_FALSE(painted.empty()) << "the kept stroke's gems";
  for (const auto& [slot, gem] : painted) {
    const Engine::Vector2 at = ScreenOfSlot(model.slots.at(static_cast<size_t>(slot)));
    EXPECT_NEAR(at.y, kept.from.y, 12) << "slot " << slot << " (" << gem << ") beyond the kept stroke's reach";
  }
}

}  // namespace
}  // namespace Testing::Roads
