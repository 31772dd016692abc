// The mouse road: a fresh install played in the game's window with the X server's pointer, as a
// player with a mouse plays it: the first run tapped through to the library, then the library's
// first artwork opened and played to its end, every slot clicked in the tray's order (the tray
// brings each next gem as a step ends). tools/test.sh runs it under xvfb-run; without a
// display or xdotool it is skipped.
//
// The game's script only waits for what the game logs and marks each moment the test acts by a
// screenshot; the test clicks and drags when the mark appears.
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/roads/play_road.h"
#include "tests/roads/window_pointer.h"

namespace Testing::Roads {
namespace {

constexpr int kWidth = 360, kHeight = 780;
// The library's first cell (screen pixels).
constexpr Engine::Vector2 kFirstCell{100, 270};
constexpr const char* kFirstArtwork = "donut_001";

// The script's taps turned into marks ("<folder>/tap_<n>.png" screenshots at the same times),
// with the positions the test taps when each mark appears.
struct MarkedScript {
  std::string script;
  std::vector<Engine::Vector2> taps;
};
MarkedScript MarkTaps(const std::string& script, const fs::path& folder) {
  MarkedScript marked;
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string time, kind;
    Engine::Vector2 tap;
    if (words >> time >> kind && kind == "tap" && words >> tap.x >> tap.y) {
      line = time + " screenshot " + (folder / ("tap_" + std::to_string(marked.taps.size()) + ".png")).string();
      marked.taps.push_back(tap);
    }
    marked.script += line + "\n";
  }
  return marked;
}

class WindowRoadTest : public FirstRunRoadTest {
 protected:
  void SetUp() override {
    if (!HaveXPointer()) GTEST_SKIP() << "needs a display and xdotool (tools/test.sh runs it under xvfb-run)";
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  // Waits for the mark while the run goes on; false when the run ended first or time ran out.
  bool WaitForMark(const fs::path& mark, pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (fs::exists(mark) && fs::file_size(mark) > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the frame after it
        return true;
      }
      if (waitpid(pid, nullptr, WNOHANG) != 0) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
};

TEST_F(WindowRoadTest, AMouseTakesAFreshInstallThroughTheFirstRunAndPlaysAnArtworkOfTheLibraryToItsEnd) {
  // Hints without the interstitial at the end of each step: this road plays, the ad roads show ads.
  servers.SetRemoteValue("sparvo_hint", kHintsWithoutStepAds);
  servers.SetRemoteValue("category_ftue", true);
  FirstRunChoices choices;
  choices.screenshots = "window_";
  RoadScript script = FirstRunScript(choices, [this](const std::string& name) { return File(name); });
  // The library's first artwork, opened on the game screen.
  script.Tap(1, kFirstCell)
      .Wait("Analytics event 'level_start'")
      .Shot(1.5, File("game.png"))
      .Wait("Analytics event 'gem_collected'", 300)  // the finished artwork's gems
      .Shot(3.5, File("finished.png"));
  const MarkedScript marked = MarkTaps(script.Quit(), dir.Path());

  RoadRun run{.step = "the mouse road", .script = marked.script, .seconds = 600, .headless = false};
  const Started started = Start(run);
  WindowPointer pointer(kWidth, kHeight);
  ASSERT_TRUE(pointer.Find(60)) << Engine::Files::ReadAllText(started.log);
  for (size_t i = 0; i < marked.taps.size(); ++i) {
    ASSERT_TRUE(WaitForMark(File("tap_" + std::to_string(i) + ".png"), started.pid, 120))
        << "tap " << i << ":\n" << Engine::Files::ReadAllText(started.log);
    EXPECT_TRUE(pointer.Tap(marked.taps[i])) << "tap " << i;
  }
  // Every slot clicked, step after step, a moment after each for the tray to bring the next gem.
  ASSERT_TRUE(WaitForMark(File("game.png"), started.pid, 120)) << Engine::Files::ReadAllText(started.log);
  const ArtworkModel model = ServedModel(kFirstArtwork);
  for (const ArtworkStep& step : model.steps) {
    ASSERT_TRUE(pointer.Taps(StepPoints(model, step), 0.04)) << Engine::Files::ReadAllText(started.log);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
  Finish(run, started);
  EXPECT_TRUE(fs::exists(File("finished.png")));
  // The agreements, the picks and the opened artwork's creation are stored.
  const std::string settings = Engine::Files::ReadAllText(Data() / "settings.json");
  EXPECT_NE(settings.find("USER_AGREEMENTS"), std::string::npos);
  auto save = Engine::Sql::Database::Open((Data() / "SparvoSave.db").string(), Engine::Sql::Database::Mode::ReadOnly);
  EXPECT_EQ(save.Scalar<int>("SELECT COUNT(*) FROM Creation WHERE sparvo != 'tutonoheart_001'"), 1);
  // The finished creation: completed, its preview written for the gallery.
  const std::string creation = std::string(kFirstArtwork) + "_l1";
  EXPECT_EQ(save.Scalar<int>("SELECT type FROM Creation WHERE id = ?", creation),
            static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED));
  const fs::path preview = Data() / "__creations__" / (creation + ".jpg");
  EXPECT_TRUE(fs::exists(preview) && fs::file_size(preview) > 0) << "the gallery's preview";
}

}  // namespace
}  // namespace Testing::Roads
