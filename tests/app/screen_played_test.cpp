// The screens players come back to, shown by `sparvo --screen` on Saturday 15 March 2025 on the
// data folder that scripted games left: the tutorial's heart coloured to its end, then painted
// freely with the gems it unlocked, and the unicorn's first level begun. The calendar of March
// over the daily tab, then the daily tab once it is closed; the gallery's three sections (the
// previews from disk) with the cards of the unicorn in progress and of the free creation; the
// unicorn's level cards, its first level begun. On a phone and on a tablet in landscape.
#include "tests/app/screen_runs.h"

namespace {

using Testing::Screens::kPhone;
using Testing::Screens::kTabletLandscape;
using Testing::Screens::ScreenDevice;
using Testing::Screens::SparvoRun;

constexpr const char* kClock = "2025-03-15T12:00:00Z";

// The games are played on the small screen whose artwork box the sweeps tap.
const ScreenDevice kGameScreen{"game", {"--screen", "360x640", "--scale", "1"}};
using Testing::SweepArtworkBox;

class ScreenPlayedTest : public Testing::Screens::ScreenRunTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // One game on the played folder: the artwork opened in the mode, the script played, the game
  // left by the end of the run.
  void Play(const std::string& artwork, const std::string& mode, const std::string& script, double seconds) {
    SparvoRun game;
    game.hook = {"--open", artwork, "--mode", mode};
    game.device = kGameScreen;
    game.clock = kClock;
    game.data = played;
    game.script = script;
    game.seconds = seconds;
    game.expectedOutput = "sparvo: opened " + artwork + " in " + mode;
    RunAll({game});
  }
  void PlayTheGames() {
    // Number colouring: every kind in turn, each finished kind selecting the next.
    double t = 2;
    std::string script;
    for (int round = 0; round < 6; ++round) script += SweepArtworkBox(t, 8, 0.034);
    Play("tutonoheart_001", "number-coloring", script, t + 16);
    // Free painting with the gems it unlocked.
    t = 3;
    script = SweepArtworkBox(t, 16, 0.05);
    Play("tutonoheart_001", "free", script, t + 3);
    // A few slots of the unicorn's first level.
    t = 3;
    script = SweepArtworkBox(t, 12, 0.03);
    Play("unicorn_001", "number-coloring", script, t + 3);
  }
  // A screen shown on a copy of the played folder.
  SparvoRun Screen(const std::string& screen, const ScreenDevice& device) {
    SparvoRun run;
    run.hook = {"--screen", screen};
    run.device = device;
    run.language = GetParam();
    run.clock = kClock;
    run.data = dir.Path() / (screen + "_" + device.name);
    std::filesystem::copy(played, run.data, std::filesystem::copy_options::recursive);
    run.expectedOutput = "sparvo: showing " + screen;
    return run;
  }
  // The calendar, closed by its cross, then the daily tab.
  SparvoRun Calendar(const ScreenDevice& device, const std::string& closeTap) {
    SparvoRun run = Screen("calendar", device);
    run.script = "4 tap " + closeTap + "\n";
    run.shots = {{3, "calendar"}, {8, "daily"}};
    // On the tablet the calendar leaves most of the blurred library around it, whose banners
    // may or may not have arrived when it was captured: its own card is compared.
    if (device.name == kTabletLandscape.name) run.shots[0].centre = {0.4f, 0.84f};
    run.seconds = 9;
    return run;
  }
  // The gallery's sections in turn, each with the card of its first creation (closed by its
  // cross): the unicorn in progress, then the free creation.
  SparvoRun Gallery(const ScreenDevice& device, const std::string& inProgressTab, const std::string& creationsTab,
                    const std::string& firstCell, const std::string& closeTap) {
    SparvoRun run = Screen("gallery", device);
    run.script = "4 tap " + inProgressTab + "\n7 tap " + firstCell + "\n11 tap " + closeTap + "\n13 tap " + creationsTab +
                 "\n16 tap " + firstCell + "\n";
    // The games' previews differ a little from run to run (which slot a sweep's tap meets
    // depends on the frame the game opened in): the screens that show them whole may differ more.
    constexpr double kPreviews = 0.05;
    run.shots = {{3, "gallery_completed", kPreviews}, {6, "gallery_in_progress", kPreviews}, {10, "played_card", kPreviews},
                 {15, "gallery_creations", kPreviews}, {20, "creation_card", kPreviews}};
    run.seconds = 21;
    return run;
  }

  // The level cards of the unicorn, as the library's cell opens them.
  SparvoRun Levels(const ScreenDevice& device) {
    SparvoRun run = Screen("levels:unicorn_001", device);
    run.shots = {{3, "levels", 0.05}};
    // On the tablet the cards leave most of the blurred library around them, as the calendar.
    if (device.name == kTabletLandscape.name) run.shots[0].centre = {0.52f, 0.381f};
    run.seconds = 4;
    return run;
  }

  Testing::BuiltContentServer server{dir.Path() / "inbox.jsonl"};
  std::filesystem::path played = dir.Path() / "played";
};

TEST_P(ScreenPlayedTest, TheDailyTabTheCalendarTheGalleryAndTheLevelCardsAfterAFewGames) {
  PlayTheGames();
  ASSERT_FALSE(HasFailure());
  RunAll({Calendar(kPhone, "484 1049"), Gallery(kPhone, "270 1043", "410 1043", "135 863", "42 1070"), Levels(kPhone),
          Calendar(kTabletLandscape, "670 654"), Gallery(kTabletLandscape, "511 716", "605 716", "170 518", "30 730"),
          Levels(kTabletLandscape)});
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenPlayedTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "English" : "Chinese"; });

}  // namespace
