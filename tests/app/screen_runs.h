#pragma once
// Runs of the sparvo executable with --screen (or --open, to play the games a data folder
// keeps), headless at a fixed clock, against the built content served on loopback: each run
// takes its screenshots at script times counted from the end of the start-up, and they are
// compared at half size with the references under tests/fixtures/app/screens/
// (<name>_<language>.png; SPARVO_UPDATE_REFERENCES=1 writes them). Runs given together go side
// by side, each on its own data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "tests/game_screen/sparvo_process.h"
#include "tests/support/engine_test.h"
#include "tests/ui/controllers/screenshot_reference.h"

namespace Testing::Screens {

struct ScreenDevice {
  std::string name;
  std::vector<std::string> args;
};
// Half the phone's screen at half its scale, with its status and gesture bars.
inline const ScreenDevice kPhone{"phone", {"--screen", "540x1170", "--scale", "1.5"}};
inline const ScreenDevice kTabletLandscape{"tablet", {"--device", "tablet", "--screen", "1024x768", "--scale", "1"}};

struct Shot {
  double at;              // seconds after the start-up
  std::string reference;  // the name, without the device, the language and ".png"
  double maxDifferent = 0.005;  // the share of the pixels that may differ
  // The centred share of the width and height compared (1, 1: the whole screen). A popup over
  // a blurred capture of a screen still loading compares its own part only.
  Engine::Vector2 centre{1, 1};
};

// The centred part of a screenshot: `share` of its width and height, in even pixels (the
// references are half size).
inline std::shared_ptr<Engine::Texture2D> CentredPart(const Engine::Texture2D& screen, Engine::Vector2 share) {
  const int width = screen.Width(), height = screen.Height();
  const int partWidth = 2 * static_cast<int>(width * share.x / 2), partHeight = 2 * static_cast<int>(height * share.y / 2);
  const int left = (width - partWidth) / 2, bottom = (height - partHeight) / 2;
  const std::vector<Engine::Color32> pixels = screen.GetPixels32();
  std::vector<Engine::Color32> part;
  part.reserve(static_cast<size_t>(partWidth) * static_cast<size_t>(partHeight));
  for (int y = bottom; y < bottom + partHeight; ++y) {
    const auto row = pixels.begin() + static_cast<ptrdiff_t>(y) * width + left;
    part.insert(part.end(), row, row + partWidth);
  }
  auto texture = Engine::Texture2D::Create(partWidth, partHeight);
  texture->SetPixels32(part);
  texture->Apply();
  return texture;
}

struct SparvoRun {
  std::vector<std::string> hook;  // {"--screen", "library"}, {"--open", "fox_001", "--mode", "free"}
  ScreenDevice device = kPhone;
  std::string language = "en";
  std::string clock;
  std::filesystem::path data;
  std::string script;             // times from the end of the start-up
  std::vector<Shot> shots;
  double seconds = 0;             // how long the run goes on after the start-up
  std::string expectedOutput;     // a line the run prints ("sparvo: showing library")
};

class ScreenRunTest : public EngineTest {
 protected:
  // Runs them side by side, each to its end, then checks their output and screenshots.
  void RunAll(const std::vector<SparvoRun>& runs) {
    std::vector<pid_t> pids;
    for (size_t i = 0; i < runs.size(); ++i) pids.push_back(Spawn(runs[i], i));
    for (size_t i = 0; i < runs.size(); ++i) {
      int status = 0;
      waitpid(pids[i], &status, 0);
      Check(runs[i], i, WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
  }

  TempDir dir;

 private:
  std::filesystem::path RunFile(size_t i, const std::string& what) const {
    return dir.Path() / ("run" + std::to_string(i) + "_" + what);
  }
  std::filesystem::path ShotFile(size_t i, size_t shot) const { return RunFile(i, "shot" + std::to_string(shot) + ".png"); }

  pid_t Spawn(const SparvoRun& run, size_t i) {
    std::filesystem::create_directories(run.data);
    std::ofstream(RunFile(i, "script.txt")) << AfterSparvoStartup(run.script);
    std::vector<std::string> args = {"--headless", "--data-dir", run.data.string(), "--language", run.language,
                                     "--clock", run.clock, "--script", RunFile(i, "script.txt").string(), "--seconds",
                                     std::to_string(kSparvoStartupSeconds + run.seconds)};
    args.insert(args.end(), run.device.args.begin(), run.device.args.end());
    args.insert(args.end(), run.hook.begin(), run.hook.end());
    for (size_t s = 0; s < run.shots.size(); ++s)
      args.push_back("--screenshot"), args.push_back(std::to_string(kSparvoStartupSeconds + run.shots[s].at) + ":" +
                                                      ShotFile(i, s).string());
    return SpawnSparvo(args, RunFile(i, "log.txt"));
  }

  void Check(const SparvoRun& run, size_t i, bool exitedWell) {
    const std::string output = Engine::Files::ReadAllText(RunFile(i, "log.txt"));
    SCOPED_TRACE(run.hook.back() + " on the " + run.device.name + " in " + run.language);
    ASSERT_TRUE(exitedWell) << output;
    EXPECT_NE(output.find(run.expectedOutput), std::string::npos) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("Error: [ShowScreen]"), std::string::npos) << output;
    for (size_t s = 0; s < run.shots.size(); ++s) {
      Engine::Texture2D screen(1, 1);
      ASSERT_TRUE(screen.LoadImage(ReadFileBytes(ShotFile(i, s)))) << run.shots[s].reference;
      const std::shared_ptr<Engine::Texture2D> part = CentredPart(screen, run.shots[s].centre);
      EXPECT_TRUE(MatchesHalfSizeReference(*part, "app/screens/" + run.shots[s].reference + "_" + run.device.name + "_" +
                                                       run.language + ".png",
                                           24, run.shots[s].maxDifferent));
    }
  }
};

}  // namespace Testing::Screens
