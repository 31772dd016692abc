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

#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/json.h"
#include "engine/io/sqlite_database.h"
#include "data/rows/creation.h"
#include "tests/roads/first_run.h"
#include "tests/roads/window_pointer.h"

namespace Testing::Roads {
namespace {

constexpr int kWidth = 360, kHeight = 780;
// The library's first cell (screen pixels).
constexpr float kFirstCellX = 100, kFirstCellY = 270;
constexpr const char* kFirstArtwork = "donut_001";

struct Tap {
  float x, y;
};

std::string Inflated(const std::string& base64) {
  const std::vector<uint8_t> bytes = Engine::Deflate::Inflate(Engine::Base64::Decode(base64));
  return {bytes.begin(), bytes.end()};
}

// The screen points of the served artwork's slots, step by step in the tray's order (its first
// level), as the game screen first lays the artwork out: the 800-unit drawing 310 pixels wide,
// centred 180 across and 392 up.
std::vector<std::vector<Tap>> StepTaps(const std::string& artworkId) {
  const auto package = Engine::Json::Parse(
      Engine::Files::ReadAllText(BuiltPackagedDir() / "ContentServer" / "modelsV2" / (artworkId + ".json")));
  const auto slots = Engine::Json::Parse(Inflated(package["drawing_model"].get<std::string>()))["slots"];
  constexpr float kPixelsPerUnit = 310.0f / 800.0f;
  std::vector<std::vector<Tap>> steps;
  std::istringstream text(Inflated(package["color_models"][artworkId + "_l1"].get<std::string>()));
  for (std::string step; std::getline(text, step, ';');) {
    std::istringstream fields(step);
    std::string index;
    std::getline(fields, index, ',');  // the gem's key
    auto& taps = steps.emplace_back();
    while (std::getline(fields, index, ',')) {
      const auto& p = slots[static_cast<size_t>(std::stoi(index))]["p"];
      taps.push_back({180 + p[0].get<float>() * kPixelsPerUnit, 392 + p[1].get<float>() * kPixelsPerUnit});
    }
  }
  return steps;
}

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

TEST_F(WindowRoadTest, AMouseTakesAFreshInstallThroughTheFirstRunAndPlaysAnArtworkOfTheLibraryToItsEnd) {
  servers.SetRemoteValue("category_ftue", true);
  // Hints without the interstitial at the end of each step: this road plays, the ad roads show ads.
  servers.SetRemoteValue("sparvo_hint", R"({"enabled":true,"since":0,"version":1,"free_stack":5})");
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
  at(1.5, "wait 300 Analytics event 'gem_collected'");  // the finished artwork's gems
  at(5, "screenshot " + File("finished.png").string());
  at(5.5, "quit");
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
  // Every slot clicked, step after step, a moment after each for the tray to bring the next gem.
  ASSERT_TRUE(WaitForMark(File("game.png"), started.pid, 120)) << Engine::Files::ReadAllText(started.log);
  for (const auto& step : StepTaps(kFirstArtwork)) {
    std::vector<std::pair<float, float>> points;
    for (const Tap& tap : step) points.emplace_back(tap.x, tap.y);
    ASSERT_TRUE(pointer.Taps(points, 0.04)) << Engine::Files::ReadAllText(started.log);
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
