#pragma once
// What the browse roads (the daily tab, the gallery, the gem tab) start from: a player's first
// run to the library, then the tutorial's heart opened again and coloured by numbers to its end.
// The heart unlocks the first gems, and only a player with a gem sees the tab bar; it is also the
// finished artwork the gallery shows. Every library artwork has thousands of slots, the heart 87:
// each of its steps is tapped slot by slot.
//
// Later runs of a road show the library (`--screen library`, which changes nothing after a first
// run) and tap from there.
#include <string>
#include <vector>

#include "tests/roads/first_run.h"
#include "tests/roads/play_road.h"
#include "tests/roads/road_script.h"

namespace Testing::Roads {

// Every run of a browse road starts at this moment, so the daily artworks are fixed: Wednesday
// 12 March 2025 is "daily_20250312", the 5th "daily_20250305".
inline constexpr const char* kBrowseClock = "2025-03-12T10:00:00Z";
// ... and their random numbers are drawn from one seed, so the gems lie the same way each time.
inline constexpr const char* kBrowseSeed = "37";
inline constexpr const char* kHeart = "tutonoheart_001";

// Where the taps land on the road phone (bottom-left origin).
struct BrowseTaps {
  static constexpr const char* kDailyTab = "135 130";
  static constexpr const char* kGemsTab = "225 130";
  static constexpr const char* kGalleryTab = "315 130";
  static constexpr const char* kGameBack = "30 702";
  // The finished game's buttons.
  static constexpr const char* kReplay = "41 692";
  static constexpr const char* kShare = "320 142";
};

// Taps over the board of a game, a few rows of it every `pitch` pixels: some slots of the
// current colour are painted.
inline RoadScript& PaintAFew(RoadScript& script, double after, int rows = 4, int pitch = 12) {
  std::vector<Engine::Vector2> points;
  for (int y = 300; y < 300 + rows * pitch; y += pitch)
    for (int x = 30; x < 330; x += pitch) points.push_back({static_cast<float>(x), static_cast<float>(y)});
  return script.Pause(after).Taps(0.034, points);
}

class BrowseRoadTest : public FirstRunRoadTest {
 protected:
  // A later run, its script from the library (FromTheLibrary), at the roads' clock and seed.
  static RoadRun LaterRun(const std::string& step, const std::string& script, double seconds = 180) {
    return {.step = step,
            .script = script,
            .args = {"--screen", "library", "--seed", kBrowseSeed},
            .clock = kBrowseClock,
            .seconds = seconds};
  }

  // The first run, then the heart opened by numbers and every slot of each step tapped.
  void PlayFirstRunAndTheHeart() {
    PlayFirstRun({.clock = kBrowseClock});
    if (HasFailure()) return;
    const ArtworkModel heart = ServedModel(kHeart);
    RoadScript script;
    script.Wait(std::string("[GameViewController] game started ") + kHeart).Pause(1.5);  // the board comes in
    TapSteps(script, heart, heart.steps);
    // Its gems collected, the finished heart replays itself; the game is left there (its row
    // was written when it finished).
    script.Wait("Analytics event 'gem_collected'", 30).Wait("[VisualizeMode] replay ended");
    Play({.step = "the heart coloured by numbers to its end",
          .script = script.Quit(1),
          .args = {"--open", kHeart, "--mode", "by-numbers", "--seed", kBrowseSeed},
          .clock = kBrowseClock});
    SaveDatabase db(Data());
    ASSERT_EQ(db.CreationType(std::string(kHeart) + "_l1"), static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED))
        << "the heart is not finished";
    ASSERT_FALSE(db.UnlockedGems().empty()) << "the heart unlocked no gem";
  }
};

}  // namespace Testing::Roads
