// The mouse road: a fresh install played in the game's window with the X server's pointer, as a
// player with a mouse plays it: the first run tapped through to the library, then the library's
// first artwork opened on the game screen. tools/test.sh runs it under xvfb-run; without a
// display or xdotool it is skipped.
//
// The game's script only waits for what the game logs and marks each moment the test acts by a
// screenshot; the test clicks and drags when the mark appears.
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "engine/io/sqlite_database.h"
#include "tests/roads/first_run.h"
#include "tests/roads/window_pointer.h"

namespace Testing::Roads {
namespace {

constexpr int kWidth = 360, kHeight = 780;
// The library's first cell (screen pixels).
constexpr float kFirstCellX = 100, kFirstCellY = 270;

struct Tap {
  float x, y;
};

// The script's taps turned into marks ("<folder>/tap_<n>.png" screenshots at the same times),
// with the positions the test taps when each mark appears.
struct MarkedScript {
  std::string script;
  std::vector<Tap> taps;
};
MarkedScript MarkTaps(const std::string& script, const fs::path& folder) {
  MarkedScript marked;
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string time, kind;
    Tap tap{};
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

TEST_F(WindowRoadTest, AMouseTakesAFreshInstallThroughTheFirstRunToAnArtworkOfTheLibrary) {
  servers.SetRemoteValue("category_ftue", true);
  FirstRunChoices choices;
  choices.screenshots = "window_";
  std::string script = FirstRunScript(choices, [this](const std::string& name) { return File(name); });
  script.erase(script.rfind('\n', script.rfind(" quit")) + 1);
  // The library's first artwork, opened on the game screen.
  const double t = std::stod(script.substr(script.rfind('\n', script.size() - 2) + 1)) + 1;
  const auto at = [&](double after, const std::string& step) { script += std::to_string(t + after) + " " + step + "\n"; };
  at(0, "tap " + std::to_string(kFirstCellX) + " " + std::to_string(kFirstCellY));
  at(0, "wait 60 Analytics event 'level_start'");
  at(1.5, "screenshot " + File("game.png").string());
  at(2, "quit");
  const MarkedScript marked = MarkTaps(script, dir.Path());

  RoadRun run{.step = "the mouse road", .script = marked.script, .seconds = 600, .headless = false};
  const Started started = Start(run);
  WindowPointer pointer(kWidth, kHeight);
  ASSERT_TRUE(pointer.Find(60)) << Engine::Files::ReadAllText(started.log);
  for (size_t i = 0; i < marked.taps.size(); ++i) {
    ASSERT_TRUE(WaitForMark(File("tap_" + std::to_string(i) + ".png"), started.pid, 120))
        << "tap " << i << ":\n" << Engine::Files::ReadAllText(started.log);
    EXPECT_TRUE(pointer.Tap(marked.taps[i].x, marked.taps[i].y)) << "tap " << i;
  }
  Finish(run, started);
  EXPECT_TRUE(fs::exists(File("game.png")));
  // The agreements, the picks and the opened artwork's creation are stored.
  const std::string settings = Engine::Files::ReadAllText(Data() / "settings.json");
  EXPECT_NE(settings.find("USER_AGREEMENTS"), std::string::npos);
  auto save = Engine::Sql::Database::Open((Data() / "SparvoSave.db").string(), Engine::Sql::Database::Mode::ReadOnly);
  EXPECT_EQ(save.Scalar<int>("SELECT COUNT(*) FROM Creation WHERE sparvo != 'tutonoheart_001'"), 1);
}

}  // namespace
}  // namespace Testing::Roads
