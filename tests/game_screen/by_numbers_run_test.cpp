// The by-numbers game and the tutorial played to their end by the sparvo executable on the real
// sample content: `--open tutonoheart_001` with scripted taps on every slot of every step, then
// the save database is read: the finished creation row with every slot, its preview, and the
// gems the by-numbers game unlocked (the tutorial unlocks none).
//
// The taps' screen points come from the same artwork laid out in this process on the same phone
// screen, played step by step alongside.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "engine/io/sqlite_database.h"
#include "engine/platform/device_profile.h"
#include "game_screen/modes/tutorial_mode.h"
#include "gameplay/model/drawing_progress.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "tests/game_screen/controller_test_support.h"
#include "tests/game_screen/sparvo_process.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;

struct PlayedRun {
  Velmo::Sparvo::GameMode mode;
  const char* name;
  double welcome;  // seconds before the first tap can paint
  bool unlocksGems;
};

class ByNumbersRunTest : public Testing::ControllerTest, public ::testing::WithParamInterface<PlayedRun> {
 protected:
  static constexpr int kScreenWidth = 360, kScreenHeight = 780;
  ByNumbersRunTest() {
    Engine::ApplyDeviceProfile("phone", kScreenWidth, kScreenHeight, 1);
    const Engine::Device& device = Engine::Device::Current();
    Engine::Render::Renderer::Get().CreateHeadless(device.ScreenWidth(), device.ScreenHeight());
    Engine::Camera::Main()->SetOrthographicSize(device.ScreenHeight() / device.ScaleFactor() / 2.0f);
  }
  GS::ByNumbersMode& Mode() { return *dynamic_cast<GS::ByNumbersMode*>(controller->Game()->GameMode()); }

  // Plays the artwork here, writing each tap with its moment in the run.
  std::string Script(double start, std::vector<std::string>* keys) {
    std::ostringstream script;
    double at = start;
    GS::ByNumbersMode& mode = Mode();  // a finished by-numbers game gives its place to the replay
    for (int s = 0; s < 20 && mode.CurrentStep(); ++s) {
      const GS::ByNumbersStep& step = *mode.CurrentStep();
      keys->push_back(step.key());
      for (GS::BoardSlot* slot : Board().GetSlotsById(step.placements())) {
        const Engine::Vector2 p = ScreenOf(*slot);
        script << at << " tap " << p.x << " " << p.y << "\n";
        at += 0.25;
        Tap(p);
      }
      Settle();
      Frames(180);
      at += 3;
    }
    end = at;
    return script.str();
  }
  double end = 0;
};

TEST_P(ByNumbersRunTest, TheArtworkPlaysToItsEndAndTheSaveHoldsWhatTheGameShowed) {
  const PlayedRun run = GetParam();
  Open(run.mode);
  Frames(60);
  if (run.mode == GameMode::Tutorial)
    for (int i = 0; i < 600 && !dynamic_cast<Velmo::Sparvo::TutorialMode&>(Mode()).Ready(); ++i) Frame();
  std::vector<std::string> keys;
  const std::string script = Script(4 + run.welcome, &keys);
  ASSERT_TRUE(Board().IsCompleted()) << "the taps finish the artwork in this process";

  Testing::TempDir dir;
  const auto scriptFile = dir.Path() / "play.txt";
  std::ofstream(scriptFile) << Testing::AfterSparvoStartup(script);
  const auto data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  const auto log = dir.Path() / "log.txt";
  const pid_t pid = Testing::SpawnSparvo({"--headless", "--data-dir", data.string(), "--open", "tutonoheart_001", "--mode", std::string(run.name), "--script",
                           scriptFile.string(), "--seconds", std::to_string(static_cast<int>(end + 15 + Testing::kSparvoStartupSeconds)), "--screen", "360x780",
                           "--scale", "1"},
                          log);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadAllText(log);

  auto db = Engine::Sql::Database::Open((data / "SparvoSave.db").string(), Engine::Sql::Database::Mode::ReadOnly);
  const auto type = db.Scalar<int>("SELECT type FROM Creation WHERE id = ?", std::string("tutonoheart_001_l1"));
  ASSERT_TRUE(type.has_value());
  EXPECT_EQ(*type, static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED));
  EXPECT_TRUE(std::filesystem::exists(data / "__creations__" / "tutonoheart_001_l1.jpg"));

  std::set<std::string> unlocked;
  auto rows = db.Prepare("SELECT asset_id FROM unlocked_asset WHERE asset_type = 1");
  rows.ForEach([&](const auto& row) { unlocked.insert(row.template Get<std::string>(0)); });
  // The game unlocks up to three of the artwork's gems that were still locked; the fresh
  // start-up unlocks none of them.
  const std::set<std::string> distinct(keys.begin(), keys.end());
  size_t keysUnlocked = 0;
  for (const std::string& key : distinct) keysUnlocked += unlocked.contains(key);
  EXPECT_EQ(keysUnlocked, run.unlocksGems ? std::min<size_t>(distinct.size(), 3) : 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ByNumbersRunTest,
                         ::testing::Values(PlayedRun{Velmo::Sparvo::GameMode::ByNumbers, "by-numbers", 0, true},
                                           PlayedRun{Velmo::Sparvo::GameMode::Tutorial, "tutorial", 4, false}),
                         [](const auto& info) { return std::string(info.param.unlocksGems ? "ByNumbers" : "Tutorial"); });

}  // namespace
