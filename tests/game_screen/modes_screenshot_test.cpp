// The screen's own modes mid-game and the finished artwork's completion view, against
// references in tests/fixtures/game_screen, in English and Chinese on a 360 x 640 phone:
// number colouring with its numbered tray and a step partly painted, free painting with its
// counter and next button, and the completion buttons over the finished tutorial artwork.
// Compared at half size. SPARVO_UPDATE_REFERENCES=1 rewrites them;
// SPARVO_KEEP_SCREENSHOTS=<folder> keeps the screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/modes/number_coloring_mode.h"
#include "gems/catalogue/pack_extensions.h"
#include "tests/game_screen/modes_test_support.h"
#include "tests/support/reference_image.h"
#include "tests/ui/controllers/screenshot_reference.h"

namespace {

struct Language {
  const char* code;
  const char* fonts;
};

class ModesScreenshotTest : public Testing::ModesTest, public ::testing::WithParamInterface<Language> {
 protected:
  ModesScreenshotTest() : ModesTest(GetParam().code, GetParam().fonts) {
    Engine::Device::Current().SetInsets({24, 0, 0, 0});
    Engine::Random::SetDefault(std::make_shared<Engine::Random>(29));
  }
  void Matches(const std::string& what) {
    auto picture = Engine::Render::Renderer::Get().CaptureScreen();
    const std::string name = what + "_" + GetParam().code;
    if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))
      Testing::WriteFileBytes(std::filesystem::path(keep) / (name + ".png"), picture->EncodeToPNG());
    EXPECT_TRUE(Testing::MatchesHalfSizeReference(*picture, "game_screen/" + name + ".png"));
  }
};

TEST_P(ModesScreenshotTest, NumberColoringWithAStepPartlyPainted) {
  Velmo::Sparvo::PlayerProps::SetFindGemCount(3);
  Open(GameMode::NumberColoring);
  const auto& steps = TutorialSteps();
  TapStep(steps[0], steps[0].placements().size() / 2);
  Seconds(2);
  Matches("number_coloring");
}

TEST_P(ModesScreenshotTest, FreePaintingWithItsCounterAndNextButton) {
  std::vector<std::string> unlocked;
  for (const auto* gem : Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo))
    if (unlocked.size() < 600 && gem->key.back() % 3 == 0) unlocked.push_back(gem->key);
  Velmo::Sparvo::SparvoDB::UnlockGems(unlocked);
  Open(GameMode::Free, CreationWithStepsDone({1}));
  Seconds(5);  // the greeting has gone
  for (size_t i = 0; i < 3; ++i) Tap(ScreenOf(*Board().GetSlotsById(TutorialSteps()[0].placements())[i]));
  Settle();
  Seconds(1);
  Matches("free_mode");
}

TEST_P(ModesScreenshotTest, TheCompletionViewOverTheFinishedArtwork) {
  std::vector<size_t> all;
  for (size_t i = 0; i < TutorialCreation()->ExpectByNumbers()->ExpectSteps()->size(); ++i) all.push_back(i);
  Open(GameMode::Visualize, CreationWithStepsDone(all));
  Seconds(9);  // the fade, the symbolism message, the buttons' slide
  ASSERT_TRUE(controller->CompleteView()->IsVisible());
  Matches("completion_view");
}

INSTANTIATE_TEST_SUITE_P(Languages, ModesScreenshotTest,
                         ::testing::Values(Language{"en", "fonts_en"}, Language{"zh-CN", "fonts_zh"}),
                         [](const auto& info) { return std::string(info.param.code[0] == 'e' ? "English" : "Chinese"); });

}  // namespace
