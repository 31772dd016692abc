// The gallery road: the finished heart stands in the gallery's first section; its card's share
// button opens it again in the finished game, whose share button shares a picture of it and whose
// replay paints it anew.
#include <map>

#include "engine/sdk/call_recorder.h"
#include "tests/roads/gallery_first_artwork.h"

namespace Testing::Roads {
namespace {

class GalleryRoad : public BrowseRoadTest {
 protected:
  // The share of the pixels that differ between two screenshots of one size.
  static double ShareDifferent(const fs::path& a, const fs::path& b) {
    Engine::Texture2D first(1, 1), second(1, 1);
    if (!first.LoadImage(ReadFileBytes(a)) || !second.LoadImage(ReadFileBytes(b))) return 0;
    const auto p = first.GetPixels32(), q = second.GetPixels32();
    if (p.size() != q.size() || p.empty()) return 0;
    size_t different = 0;
    for (size_t i = 0; i < p.size(); ++i)
      different += std::abs(p[i].r - q[i].r) + std::abs(p[i].g - q[i].g) + std::abs(p[i].b - q[i].b) > 48;
    return static_cast<double>(different) / static_cast<double>(p.size());
  }
  // The parameters of each event of that name the game sent through the analytics SDK, by name.
  std::vector<std::map<std::string, Engine::Json::Value>> EventsNamed(const std::string& name) const {
    std::vector<std::map<std::string, Engine::Json::Value>> events;
    for (const auto& call : Engine::Sdk::CallRecorder::ReadFile(Data() / "sdk" / "analytics.jsonl")) {
      if (call.value("call", "") != "AppEvent" || call.value("name", "") != name) continue;
      auto& event = events.emplace_back();
      for (const auto& parameter : call.value("parameters", Engine::Json::Value::array()))
        event[parameter.value("name", "")] = parameter["value"];
    }
    return events;
  }
};

TEST_F(GalleryRoad, TheFinishedHeartIsInTheGallerySharedAndReplayed) {
  PlayFirstRunAndTheHeart();
  ASSERT_FALSE(HasFailure());

  const std::string log = Play(LaterRun("the gallery, the heart's card, its share and its replay",
                      FromTheLibrary()
                          .Tap(0.5, BrowseTaps::kGalleryTab)
                          .Wait("Analytics event 'click_gallery'")
                          .Shot(1, File("gallery.png"))
                          .Tap(0, "90 560")  // the first cell
                          .Shot(1.5, File("card.png"))
                          .Tap(0, "180 300")  // the card's share button
                          .Wait(std::string("[GameViewController] game started ") + kHeart)
                          .Wait("[GameCompleteView] shown")
                          .Shot(0.5, File("finished.png"))
                          .Tap(0, BrowseTaps::kShare)
                          .Wait("Analytics event 'sparvo_share'")
                          .Tap(1, BrowseTaps::kReplay)
                          .Wait("Analytics event 'replay_timelapse'")
                          .Shot(1, File("replaying.png"))
                          .Wait("[VisualizeMode] replay ended", 60)
                          .Shot(1, File("replayed.png"))
                          .Quit()));

  EXPECT_TRUE(MatchesRoadReference(File("gallery.png"), "gallery_finished_heart"));
  EXPECT_TRUE(MatchesRoadReference(File("card.png"), "gallery_heart_card"));
  EXPECT_TRUE(MatchesRoadReference(File("finished.png"), "gallery_heart_finished"));
  EXPECT_TRUE(MatchesRoadReference(File("replayed.png"), "gallery_heart_replayed"));
  EXPECT_GT(ShareDifferent(File("replaying.png"), File("replayed.png")), 0.05) << "the replay began on a painted heart";

  // The share sheet got one picture of the heart, and the share was told to the analytics.
  const fs::path shared = Data() / "platform" / "shared" / "1-Sparvo.jpg";
  Engine::Texture2D picture(1, 1);
  EXPECT_TRUE(fs::exists(shared) && picture.LoadImage(ReadFileBytes(shared))) << "no shared picture " << shared;
  EXPECT_EQ(picture.Width(), 360);
  EXPECT_EQ(picture.Height(), 780);
  const auto shares = EventsNamed("sparvo_share");
  ASSERT_EQ(shares.size(), 1u) << log;
  EXPECT_EQ(shares[0].at("level_name"), kHeart);
  EXPECT_EQ(shares[0].at("background_mode"), "Dark");  // the finished view's black board
  EXPECT_EQ(shares[0].at("provider_id"), "NA");

  // Replayed, the heart is still a finished creation.
  EXPECT_EQ(SaveDatabase(Data()).CreationType(std::string(kHeart) + "_l1"),
            static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED));
}

}  // namespace
}  // namespace Testing::Roads
