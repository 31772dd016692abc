// Headless pictures of the by-numbers game at a magic step (its button beside the tray, the
// step's gem name in the title) and of the tutorial while the hand shows how to drag the tray gem
// onto a slot, in English and Chinese, against committed references.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "game_screen/modes/by_numbers_tutorial_watcher.h"
#include "game_screen/modes/custom_by_numbers_mode.h"
#include "game_screen/modes/tutorial_mode.h"
#include "tests/game_screen/controller_test_support.h"
#include "tests/support/reference_image.h"
#include "tests/ui/controllers/screenshot_reference.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;

struct Language {
  const char* code;
  const char* fonts;
};

class ByNumbersScreenshotTest : public Testing::ControllerTest, public ::testing::WithParamInterface<Language> {
 protected:
  ByNumbersScreenshotTest() : ControllerTest(GetParam().code, GetParam().fonts) {
    Engine::Device::Current().SetInsets({24, 0, 0, 0});
    Engine::Random::SetDefault(std::make_shared<Engine::Random>(29));
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  bool Matches(const std::string& scene) {
    auto picture = Engine::Render::Renderer::Get().CaptureScreen();
    const std::string name = scene + "_" + GetParam().code;
    if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))
      Testing::WriteFileBytes(std::filesystem::path(keep) / (name + ".png"), picture->EncodeToPNG());
    return Testing::MatchesHalfSizeReference(*picture, "game_screen/" + name + ".png");
  }
};

TEST_P(ByNumbersScreenshotTest, AMagicStepWithItsButtonBesideTheTray) {
  auto creation = TutorialCreation();
  auto level = creation->ExpectByNumbers();
  std::vector<GS::ByNumbersStep> steps;
  for (const GS::ByNumbersStep& s : *level->ExpectSteps())
    steps.emplace_back(s.index(), s.key() + (s.index() == 1 ? "M" : ""), s.placements());
  level->SetSteps(std::make_shared<GS::ByNumbersSteps>(std::move(steps)));
  auto& screen = Open(GameMode::ByNumbers, creation);
  auto& mode = *dynamic_cast<Velmo::Sparvo::CustomByNumbersMode*>(screen.Game()->GameMode());
  Seconds(1);
  for (GS::BoardSlot* slot : Board().GetSlotsById(mode.CurrentStep()->placements())) Tap(ScreenOf(*slot));
  Settle();
  Seconds(5);  // the magic step's message has gone; the button has slid in
  ASSERT_TRUE(screen.ShopWrapper()->IsMagicButtonDisplayed());
  EXPECT_TRUE(Matches("by_numbers_magic_step"));
}

TEST_P(ByNumbersScreenshotTest, TheTutorialHandDraggingTheTrayGemOntoASlot) {
  auto& screen = Open(GameMode::Tutorial);
  auto& mode = *dynamic_cast<Velmo::Sparvo::TutorialMode*>(screen.Game()->GameMode());
  for (int i = 0; i < 600 && !mode.Ready(); ++i) Frame();
  // The watcher starts with the gem name; a second later the hand fades in over the tray gem
  // and drags it towards the first slot.
  Seconds(3.3);
  ASSERT_EQ(mode.Watcher()->CurrentState(), Velmo::Sparvo::ByNumbersTutorialWatcher::State::DragGem);
  EXPECT_TRUE(Matches("tutorial_hand"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ByNumbersScreenshotTest,
                         ::testing::Values(Language{"en", "fonts_en"}, Language{"zh-CN", "fonts_zh"}),
                         [](const auto& info) { return std::string(info.param.code[0] == 'e' ? "English" : "Chinese"); });

}  // namespace
