// The gem tab road: the heart's gems revealed in the gem tab, the card of the first of them opened,
// its description sheet read to its check button and checked, and the card closed.
#include "tests/roads/gallery_first_artwork.h"

namespace Testing::Roads {
namespace {

class GemTabRoad : public BrowseRoadTest {
 protected:
  // The ids waiting in the new-gem queue of the settings file.
  std::string NewGemQueue() const {
    const auto settings = nlohmann::json::parse(Engine::Files::ReadAllText(Data() / "settings.json"));
    return settings.value("NEW_GEMS_KEY", std::string());
  }
};

TEST_F(GemTabRoad, AGemCardAndItsDescriptionSheetOpenAndClose) {
  PlayFirstRunAndTheHeart();
  ASSERT_FALSE(HasFailure());
  const std::set<std::string> unlocked = SaveDatabase(Data()).UnlockedGems();
  EXPECT_FALSE(NewGemQueue().empty()) << "the heart's gems are not waiting for the gem tab";

  Play(LaterRun(
      "the gem tab, a gem's card and its description",
      FromTheLibrary()
          .Tap(0.5, BrowseTaps::kGemsTab)
          .Wait("Analytics event 'glyptar_open'")
          .Wait("[MyGemsViewController] the gauge took 3 new gems")
          .Shot(1, File("gems.png"))  // the level's number has bumped back
          .Tap(0, "50 407")           // the first gem of the first row
          .Wait("Analytics event 'gem_popup_open'")
          .Shot(1.5, File("card.png"))
          .Tap(0, "280 582")  // the card's description button
          .Wait("[GemDescriptionView] introduced", 30)
          .Shot(0.5, File("description.png"))
          .Tap(0, "180 168")  // check
          .Wait("Analytics event 'gem_info_checked'")
          .Shot(1.5, File("card_again.png"))
          .Tap(0, "29 698")  // the card's cross
          .Wait("Analytics event 'gem_popup_close'")
          .Shot(1, File("gems_again.png"))
          .Quit()));

  EXPECT_TRUE(MatchesRoadReference(File("gems.png"), "gem_tab_new"));
  EXPECT_TRUE(MatchesRoadReference(File("card.png"), "gem_tab_card"));
  EXPECT_TRUE(MatchesRoadReference(File("description.png"), "gem_tab_description"));
  // Back on the tab, the revealed gems are no longer new.
  EXPECT_TRUE(MatchesRoadReference(File("gems_again.png"), "gem_tab")) << "the card did not close onto the tab";

  // The visit took the heart's gems out of the queue and unlocked nothing more.
  EXPECT_TRUE(NewGemQueue().empty()) << NewGemQueue();
  EXPECT_EQ(SaveDatabase(Data()).UnlockedGems(), unlocked) << "looking at a gem unlocked something";
}

}  // namespace
}  // namespace Testing::Roads
