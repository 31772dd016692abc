// Offline roads: the content server stops in the middle of a player's game, between two runs
// or while one plays. The game goes on with what it has (the artwork it stored plays again, the
// library shows the pictures it cached) and says what it cannot load (an artwork it never
// fetched), and nothing it stored is lost.
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "tests/roads/ads_road.h"

namespace Testing::Roads {
namespace {

// Screen pixels from the bottom-left corner.
constexpr const char* kCloseCards = "29 697";      // the level cards' cross
constexpr const char* kMessageButton = "180 358";  // the result message's button

constexpr const char* kOffline = "[DeviceUtility] internet access off";
// The server refuses the connection while the device has a network: a model that cannot load.
constexpr const char* kCannotLoad = "[ResultMessagePopupViewController] shown: unknown.error.please.retry";

class OfflineRoad : public FirstRunRoadTest {
 protected:
  std::vector<std::string> ReadStored() const { return StoredCreations(Data(), "id, type, progress"); }
  std::vector<std::string> CachedModels() const {
    std::vector<std::string> names;
    if (fs::exists(Data() / "modelsV2"))
      for (const auto& entry : fs::directory_iterator(Data() / "modelsV2"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The second artwork, never fetched, cannot load: the game says so behind its launch video
  // (the two start together), and once the video is closed the message's button lets the
  // player back to the library.
  static void CannotLoadTheSecond(RoadScript& s, const fs::path& shot) {
    s.Tap(1, kSecondArtwork).Wait(kCannotLoad, 30);
    s.Tap(6.5, kVideoClose).Wait("[CSJ] rewarded closed", 10).Shot(1.5, shot).Tap(0.2, kMessageButton);
  }
};

// Played once with the server up, the first artwork opens again with the server stopped; the
// library shows its cached pictures; the second artwork, never fetched, says it cannot load.
TEST_F(OfflineRoad, StoppedBetweenTwoRuns) {
  PlayFirstRun();
  RoadScript online;
  online.Wait(kLibraryReady).Tap(1, kFirstArtwork).Wait(kGameStarted).Tap(2, kBack).Wait(kLibraryAppeared);
  Play({.step = "an artwork played with the server up", .script = online.Quit()});
  const auto before = ReadStored();
  const auto models = CachedModels();
  ASSERT_EQ(models.size(), 1u) << "an artwork played with the server up";

  servers.Content().Stop();
  RoadScript offline;
  offline.Wait(kLibraryReady).Shot(1, File("library_offline.png"));
  // A played artwork opens its level cards, whose continue button asks for a video first.
  // (The ad network is not the content server: its videos still come.)
  offline.Tap(0, kFirstArtwork).Tap(2, kContinue);
  WatchVideo(offline, "rewarded");
  offline.Wait(kGameStarted).Shot(1.5, File("stored_artwork.png"));
  offline.Tap(0.5, kBack).Tap(2, kCloseCards).Wait(kLibraryAppeared);
  CannotLoadTheSecond(offline, File("cannot_load.png"));
  offline.Shot(1.5, File("library_after.png"));
  Play({.step = "the same road with the server stopped", .script = offline.Quit()});

  EXPECT_EQ(ReadStored(), before) << "the server stopped: the stored creations";
  EXPECT_EQ(CachedModels(), models) << "the server stopped: the cached models";
  EXPECT_TRUE(MatchesRoadReference(File("library_offline.png"), "offline_library")) << "the library offline";
  EXPECT_TRUE(MatchesRoadReference(File("stored_artwork.png"), "offline_stored_artwork", kGameScreenDifferent))
      << "the stored artwork offline";
  EXPECT_TRUE(MatchesRoadReference(File("cannot_load.png"), "offline_cannot_load")) << "the message: cannot load";
}

// The server stops while an artwork is on the screen: the game notices, the artwork plays on,
// and back in the library the second artwork says it cannot load.
TEST_F(OfflineRoad, StoppedDuringAGame) {
  PlayFirstRun();
  const auto before = ReadStored();
  const fs::path playing = File("playing.png");
  RoadScript s;
  s.Wait(kLibraryReady).Tap(1, kFirstArtwork).Wait(kGameStarted).Shot(1, playing);
  s.Wait(kOffline, 30).Shot(1, File("playing_offline.png"));
  s.Tap(0.5, kBack).Wait(kLibraryAppeared);
  CannotLoadTheSecond(s, File("cannot_load.png"));
  std::thread run([&] { Play({.step = "a game while the server stops", .script = s.Quit()}); });
  // The screenshot the script takes once the game is up is the moment the server stops.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (!fs::exists(playing) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  servers.Content().Stop();
  run.join();
  ASSERT_TRUE(fs::exists(playing)) << "a game while the server stops: the game never started";

  const auto after = ReadStored();
  for (const std::string& row : before) EXPECT_THAT(after, ::testing::Contains(row)) << "a game while the server stops";
  EXPECT_EQ(after.size(), before.size() + 1) << "a game while the server stops: the played artwork's creation";
  EXPECT_EQ(CachedModels().size(), 1u) << "a game while the server stops: the cached models";
  EXPECT_TRUE(MatchesRoadReference(File("playing_offline.png"), "offline_playing", kGameScreenDifferent))
      << "the game offline";
}

}  // namespace
}  // namespace Testing::Roads
