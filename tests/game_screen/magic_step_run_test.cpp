// A by-numbers artwork that starts with a magic step, played to its end by the sparvo
// executable on the built content: `--open tower_001 --mode by-numbers` fetches the model from a
// loopback content server, a scripted tap on the magic-gem button fills the first step (a new
// player's magic gem needs no ad), scripted taps paint the other steps, and the save database
// then holds the finished creation, its preview and the gems the game unlocked.
//
// The taps' screen points and moments come from the same artwork laid out and played in this
// process on the same phone screen.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/time.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/sqlite_database.h"
#include "engine/platform/device_profile.h"
#include "game_screen/modes/custom_by_numbers_mode.h"
#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/model/drawing_model.h"
#include "tests/game_screen/controller_test_support.h"
#include "tests/game_screen/sparvo_process.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;
using Velmo::Sparvo::CustomByNumbersMode;

constexpr const char* kArtwork = "tower_001";
constexpr const char* kLevel = "tower_001_l1";

std::string Inflated(const Engine::Json::Value& packed) {
  const auto bytes = Engine::Deflate::Inflate(Engine::Base64::Decode(Engine::Json::ToString(packed)));
  return std::string(bytes.begin(), bytes.end());
}

class MagicStepRunTest : public Testing::ControllerTest {
 protected:
  static constexpr int kScreenWidth = 360, kScreenHeight = 780;
  MagicStepRunTest() {
    Engine::ApplyDeviceProfile("phone", kScreenWidth, kScreenHeight, 1);
    const Engine::Device& device = Engine::Device::Current();
    Engine::Render::Renderer::Get().CreateHeadless(device.ScreenWidth(), device.ScreenHeight());
    Engine::Camera::Main()->SetOrthographicSize(device.ScreenHeight() / device.ScaleFactor() / 2.0f);
  }

  // The built artwork's first level, from its model package as the content server serves it.
  std::shared_ptr<Velmo::Sparvo::Creation> BuiltLevel() {
    const auto package = Engine::Json::Parse(Engine::Files::ReadAllText(
        Testing::BuiltPackagedDir() / "ContentServer" / "modelsV2" / (std::string(kArtwork) + ".json")));
    auto drawing = std::make_shared<Velmo::Sparvo::Drawing>();
    drawing->id = kArtwork;
    drawing->status = "FREE";
    drawing->SetModel(std::make_shared<GS::DrawingModel>(GS::DrawingModel::Deserialize(Inflated(package["drawing_model"]))));
    auto level = std::make_shared<Velmo::Sparvo::ByNumbers>();
    level->id = kLevel;
    level->drawingID = kArtwork;
    level->isDefault = true;
    level->SetSteps(std::make_shared<GS::ByNumbersSteps>(
        GS::ByNumbersSteps::Parse(Inflated(package["color_models"][std::string(kLevel)]))));
    level->SetDrawing(drawing);
    return Velmo::Sparvo::Creation::Create(level);
  }

  CustomByNumbersMode& Mode() { return *dynamic_cast<CustomByNumbersMode*>(controller->Game()->GameMode()); }
  double Now() const { return Engine::Time::UnscaledTime() - opened; }
  Engine::Vector2 ScreenOfWorld(Engine::Vector3 world) {
    return Engine::Vector2(Engine::Camera::Main()->WorldToScreenPoint(world));
  }
  void Line(double at, Engine::Vector2 p) { script << at << " tap " << p.x << " " << p.y << "\n"; }

  double opened = 0;
  std::ostringstream script;
};

TEST_F(MagicStepRunTest, TheMagicStepFillsFromItsButtonAndTheArtworkPlaysToItsEnd) {
  auto creation = BuiltLevel();
  ASSERT_TRUE((*creation->ByNumbers()->Steps())[0].magicFill()) << "the first step is magic";
  opened = Engine::Time::UnscaledTime();
  Open(GameMode::ByNumbers, creation);
  // The executable opens the screen a few seconds into its run; every moment here is shifted by
  // that much and a margin, so a tap never comes before the game is ready for it.
  constexpr double kShift = 4;
  for (int i = 0; i < 1200 && !controller->ShopWrapper()->IsMagicButtonDisplayed(); ++i) Frame();
  ASSERT_TRUE(controller->ShopWrapper()->IsMagicButtonDisplayed());
  Frames(30);
  const GS::ByNumbersStep magic = *Mode().CurrentStep();
  const Engine::Vector2 button = ScreenOfWorld(Mode().MagicFillButtonPosition());
  Line(kShift + Now(), button);
  Tap(button);
  ASSERT_TRUE(analytics.Has("start_magic_gem")) << "the tap reaches the magic-gem button";
  for (int i = 0; i < 6000 && Mode().CurrentStep() && Mode().CurrentStep()->index() == magic.index(); ++i) Frame();
  ASSERT_NE(Mode().CurrentStep()->index(), magic.index()) << "the magic gem fills its step";
  Frames(120);

  std::set<std::string> keys = {magic.key()};
  double at = kShift + Now() + 2;
  CustomByNumbersMode& mode = Mode();  // a finished game gives its place to the replay
  for (int s = 0; s < 40 && mode.CurrentStep(); ++s) {
    const GS::ByNumbersStep& step = *mode.CurrentStep();
    keys.insert(step.key());
    for (GS::BoardSlot* slot : Board().GetSlotsById(step.placements())) {
      const Engine::Vector2 p = ScreenOf(*slot);
      Line(at, p);
      at += 0.2;
      Tap(p);
    }
    Settle();
    Frames(120);
    at += 2.5;
  }
  ASSERT_TRUE(Board().IsCompleted()) << "the taps finish the artwork in this process";

  Testing::TempDir dir;
  const auto data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  Testing::BuiltContentServer server(dir.Path() / "inbox.jsonl");
  const auto scriptFile = dir.Path() / "play.txt";
  std::ofstream(scriptFile) << Testing::AfterSparvoStartup(script.str());
  const auto log = dir.Path() / "log.txt";
  const pid_t pid = Testing::SpawnSparvo({"--headless", "--data-dir", data.string(), "--open", kArtwork, "--mode",
                                          "by-numbers", "--script", scriptFile.string(), "--seconds",
                                          std::to_string(static_cast<int>(at + 15 + Testing::kSparvoStartupSeconds)), "--screen", "360x780", "--scale", "1"},
                                         log);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string output = Engine::Files::ReadAllText(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find(std::string("sparvo: opened ") + kArtwork + " in by-numbers"), std::string::npos) << output;

  auto db = Engine::Sql::Database::Open((data / "SparvoSave.db").string(), Engine::Sql::Database::Mode::ReadOnly);
  const auto type = db.Scalar<int>("SELECT type FROM Creation WHERE id = ?", std::string(kLevel));
  ASSERT_TRUE(type.has_value()) << output;
  EXPECT_EQ(*type, static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED)) << output;
  EXPECT_TRUE(std::filesystem::exists(data / "__creations__" / (std::string(kLevel) + ".jpg")));
  // Up to three of the artwork's gems that were still locked are unlocked at the end.
  std::set<std::string> unlocked;
  auto rows = db.Prepare("SELECT asset_id FROM unlocked_asset WHERE asset_type = 1");
  rows.ForEach([&](const auto& row) { unlocked.insert(row.template Get<std::string>(0)); });
  size_t keysUnlocked = 0;
  for (const std::string& key : keys) keysUnlocked += unlocked.contains(key);
  EXPECT_EQ(keysUnlocked, std::min<size_t>(keys.size(), 3));
}

}  // namespace
