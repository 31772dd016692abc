// The game screen survives a kill: the sparvo executable opens the tutorial artwork on the real
// data, two steps are painted by scripted taps, the process is killed with SIGKILL once the
// second step is written, and the next start finds the creation row and its preview holding
// both steps (the resumed game saves again, so a lost resume would show as lost gems).
//
// The taps' screen points come from the same artwork laid out in this process on the same
// phone screen.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/io/files.h"
#include "engine/io/sqlite_database.h"
#include "engine/platform/device_profile.h"
#include "engine/render/texture.h"
#include "gameplay/model/drawing_progress.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "tests/game_screen/controller_test_support.h"
#include "tests/game_screen/sparvo_process.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;

// The row's filled slots, read while the game may still be writing.
std::set<int> StoredSlots(const std::filesystem::path& folder) {
  const auto file = folder / "SparvoSave.db";
  if (!std::filesystem::exists(file)) return {};
  try {
    auto db = Engine::Sql::Database::Open(file.string(), Engine::Sql::Database::Mode::ReadOnly);
    const auto progress =
        db.Scalar<std::string>("SELECT progress FROM Creation WHERE id = ?", std::string("tutonoheart_001_l1"));
    if (!progress) return {};
    std::set<int> slots;
    const GS::DrawingProgress read = GS::DrawingProgress::Deserialize(*progress);
    for (const auto& [slot, gem] : read.Content())
      slots.insert(slot);
    return slots;
  } catch (const std::exception&) {
    return {};  // a write under way
  }
}

bool Covers(const std::set<int>& stored, const std::vector<int>& wanted) {
  for (int slot : wanted)
    if (!stored.contains(slot)) return false;
  return true;
}

class OpenAndKillTest : public Testing::ControllerTest {
 protected:
  static constexpr int kScreenWidth = 360, kScreenHeight = 780;
  static constexpr float kScale = 1;
  static std::vector<std::string> ScreenOptions() { return {"--screen", "360x780", "--scale", "1"}; }
  static std::vector<std::string> With(std::vector<std::string> args) {
    for (const auto& o : ScreenOptions()) args.push_back(o);
    return args;
  }
  OpenAndKillTest() {
    // The runner's phone on a small screen (what the runs below ask for), one world unit per
    // scaled unit.
    Engine::ApplyDeviceProfile("phone", kScreenWidth, kScreenHeight, kScale);
    const Engine::Device& device = Engine::Device::Current();
    Engine::Render::Renderer::Get().CreateHeadless(device.ScreenWidth(), device.ScreenHeight());
    Engine::Camera::Main()->SetOrthographicSize(device.ScreenHeight() / device.ScaleFactor() / 2.0f);
  }
};

TEST_F(OpenAndKillTest, TwoPaintedStepsSurviveAKillAndTheNextStart) {
  Open(GameMode::ByNumbers);
  auto& mode = *dynamic_cast<GS::ByNumbersMode*>(controller->Game()->GameMode());
  Frames(60);
  // The first two steps, and where their slots are on the screen once each comes up.
  std::vector<std::vector<int>> steps;
  std::ostringstream script;
  double at = 4;  // after the start-up and the screen's appearance
  for (int s = 0; s < 2; ++s) {
    const GS::ByNumbersStep* step = mode.CurrentStep();
    ASSERT_NE(step, nullptr);
    steps.push_back(step->placements());
    for (GS::BoardSlot* slot : Board().GetSlotsById(step->placements())) {
      const Engine::Vector2 p = ScreenOf(*slot);
      script << at << " tap " << p.x << " " << p.y << "\n";
      at += 0.25;
      Tap(p);
    }
    Settle();
    Frames(120);
    at += 3;
  }
  std::vector<int> both = steps[0];
  both.insert(both.end(), steps[1].begin(), steps[1].end());
  ASSERT_TRUE(Covers(StoredSlots(persistent.Path()), both))
      << "the taps paint both steps in this process: " << StoredSlots(persistent.Path()).size() << " stored of "
      << steps[0].size() << " + " << steps[1].size() << ", " << Board().Pairs.size() << " on the board; " << SavePath();

  Testing::TempDir run;
  const auto scriptFile = run.Path() / "two-steps.txt";
  std::ofstream(scriptFile) << Testing::AfterSparvoStartup(script.str());
  const auto data = run.Path() / "data";
  std::filesystem::create_directories(data);
  const auto log = run.Path() / "log.txt";
  const pid_t first = Testing::SpawnSparvo(With({"--headless", "--data-dir", data.string(), "--open", "tutonoheart_001", "--mode",
                             "by-numbers", "--script", scriptFile.string(), "--seconds", "100000"}),
                            log);
  // Waits as long as a loaded machine may need (the run's start-up alone is 11 s of its loop).
  bool written = false;
  for (int i = 0; i < 3600 && !written; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    written = Covers(StoredSlots(data), both);
  }
  // The preview follows the row within the same save.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  ASSERT_TRUE(written) << StoredSlots(data).size() << " slots stored of " << both.size() << "\n"
                       << Engine::Files::ReadAllText(log);
  ASSERT_TRUE(WIFSIGNALED(status));

  // The next start resumes the creation and saves it again.
  const pid_t second = Testing::SpawnSparvo(With({"--headless", "--data-dir", data.string(), "--open", "tutonoheart_001", "--frames",
                                                   std::to_string(200 + static_cast<int>(60 * Testing::kSparvoStartupSeconds))}),
                                             log);
  waitpid(second, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadAllText(log);
  EXPECT_NE(Engine::Files::ReadAllText(log).find("sparvo: opened tutonoheart_001 in by-numbers"), std::string::npos);
  EXPECT_TRUE(Covers(StoredSlots(data), both));

  const auto bytes = Engine::Files::ReadAllBytes(data / "__creations__" / "tutonoheart_001_l1.jpg");
  auto picture = Engine::Texture2D::Create(1, 1, Engine::TextureFormat::RGBA32);
  ASSERT_TRUE(picture->LoadImage(bytes));
  EXPECT_EQ(picture->Width(), picture->Height());
  if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))  // to look at
    Engine::Files::WriteAllBytes(std::filesystem::path(keep) / "killed_game_preview.png", picture->EncodeToPNG());
  // The board on its background: the paper, the grey embosses and the gems' colours.
  std::set<uint32_t> colours;
  for (const Engine::Color32& c : picture->GetPixels32()) colours.insert((c.r >> 5) << 6 | (c.g >> 5) << 3 | (c.b >> 5));
  EXPECT_GT(colours.size(), 20u);
}

}  // namespace
