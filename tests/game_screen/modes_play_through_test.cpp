// The screen's own modes played to their end by the sparvo executable on the real sample
// content, headless on a 360 x 640 phone, by scripted taps: number colouring with one hint
// used, then free painting finished with the next button and taken back to the free game,
// then the finished artwork's view with a replay and the colour switch. The save database and
// the previews hold what the game showed.
//
// The taps sweep the artwork's box on a grid finer than its slots: in number colouring a tap
// fills the selected kind's empty slot under it, and each finished kind selects the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/files.h"
#include "engine/io/sqlite_database.h"
#include "gameplay/model/drawing_progress.h"
#include "tests/game_screen/sparvo_process.h"
#include "tests/support/engine_test.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;
using Testing::SweepArtworkBox;

class ModesPlayThroughTest : public ::testing::Test {
 protected:
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("sparvo-modes-" + std::to_string(::getpid()));
  ModesPlayThroughTest() { std::filesystem::create_directories(data); }
  ~ModesPlayThroughTest() override { std::filesystem::remove_all(data); }

  // One run of the game on the artwork in that mode with the script; its log is kept.
  void Play(const std::string& mode, const std::string& script, int seconds) {
    const auto scriptFile = data / (mode + ".txt");
    std::ofstream(scriptFile) << Testing::AfterSparvoStartup(script);
    seconds += static_cast<int>(Testing::kSparvoStartupSeconds);
    const std::string command = std::string(SPARVO_EXECUTABLE) + " --headless --data-dir " + data.string() +
                                " --screen 360x640 --scale 1 --open tutonoheart_001 --mode " + mode + " --script " +
                                scriptFile.string() + " --seconds " + std::to_string(seconds) + " > " +
                                (data / (mode + ".log")).string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  Engine::Sql::Database Save() {
    return Engine::Sql::Database::Open((data / "SparvoSave.db").string(), Engine::Sql::Database::Mode::ReadOnly);
  }
  int Events(const std::string& name) {
    const std::string text = Engine::Files::ReadAllText((data / "sdk" / "analytics.jsonl").string());
    int n = 0;
    for (size_t at = text.find("\"" + name + "\""); at != std::string::npos; at = text.find("\"" + name + "\"", at + 1)) ++n;
    return n;
  }
};

TEST_F(ModesPlayThroughTest, NumberColoringFreeAndTheFinishedViewPlayToTheirEnd) {
  // Number colouring: the hint first (the board moves onto an empty slot), pinched back out,
  // then every kind in turn.
  double t = 9.5;
  std::string script = "3 tap 42 168\n6 pinch 180 330 300 10 1\n7.5 pinch 180 330 300 10 1\n";
  for (int round = 0; round < 6; ++round) script += SweepArtworkBox(t, 8, 0.034);
  script += std::to_string(t + 16) + " quit\n";
  Play("number-coloring", script, static_cast<int>(t) + 20);
  {
    auto db = Save();
    EXPECT_EQ(db.Scalar<int64_t>("SELECT type FROM Creation WHERE id = ?", std::string("tutonoheart_001_l1")), 0)
        << "the level is complete";
    EXPECT_EQ(db.Scalar<int64_t>("SELECT COUNT(*) FROM unlocked_asset"), 3) << "three of its gems unlocked";
  }
  EXPECT_TRUE(std::filesystem::exists(data / "__creations__" / "tutonoheart_001_l1.jpg"));
  EXPECT_EQ(Events("consume_hint"), 1);
  EXPECT_GE(Events("replay_timelapse"), 1) << "the finish replays the painting";

  // Free painting with the unlocked gems, finished with next, then back to the free game.
  t = 6;
  script = SweepArtworkBox(t, 16, 0.05);
  script += std::to_string(t + 3) + " tap 290 563\n" + std::to_string(t + 22) + " tap 180 600\n" +
            std::to_string(t + 25) + " tap 42 553\n" + std::to_string(t + 31) + " quit\n";
  Play("free", script, static_cast<int>(t) + 35);
  std::string freeId, freeProgress;
  {
    auto db = Save();
    freeId = db.Scalar<std::string>("SELECT id FROM Creation WHERE type = 2").value_or("");
    freeProgress = db.Scalar<std::string>("SELECT progress FROM Creation WHERE type = 2").value_or("");
  }
  ASSERT_FALSE(freeId.empty()) << "a free creation was saved";
  const auto placed = GS::DrawingProgress::Deserialize(freeProgress).Content();
  EXPECT_GT(placed.size(), 10u);
  for (const auto& [slot, gem] : placed) EXPECT_EQ(gem.rfind("brillant-", 0), 0u) << "only the unlocked gems of the cut";
  EXPECT_TRUE(std::filesystem::exists(data / "__creations__" / (freeId + ".jpg")));

  // The finished level: a replay, the light background, then validate leaves.
  const int replays = Events("replay_timelapse");
  Play("visualize", "9 tap 42 553\n25 tap 180 600\n28 tap 40 142\n31 tap 320 553\n33 quit\n", 40);
  EXPECT_EQ(Events("replay_timelapse"), replays + 1);
  EXPECT_EQ(Events("change_background"), 1);
}

}  // namespace
