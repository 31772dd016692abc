// The game screen under way, against references in tests/fixtures/game_screen: the tutorial
// artwork with its first step painted, the palette band holding the tray, the hint button with
// its count and the bonus-hint booster slid in with its mascot, in English and Chinese, on a
// 360 x 640 phone. Compared at half size. SPARVO_UPDATE_REFERENCES=1 rewrites them;
// SPARVO_KEEP_SCREENSHOTS=<folder> keeps the screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "foundation/localisation/localization_manager.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "tests/game_screen/controller_test_support.h"
#include "tests/support/reference_image.h"
#include "tests/ui/controllers/screenshot_reference.h"

namespace {

namespace GS = Velmo::Gameplay::Sparvo;
using Velmo::Sparvo::SparvoShopView;
using Velmo::Sparvo::TimerBooster;

// What the number-colouring mode answers the palette's hint button and the booster.
struct Hints final : SparvoShopView::IHintButtonsDelegate, TimerBooster::ITimerBoosterDelegate {
  void DoHint() override {}
  int GetHintCount() override { return 3; }
  void GainHintCount(int, SparvoShopView::AnalyticsItemTypes) override {}
  void ConsumeHintCount(SparvoShopView::AnalyticsItemTypes) override {}
  void DisableGesture() override {}
  void EnableGesture() override {}
  void SetUserInteractions(bool) override {}
  bool CanDoHint() override { return true; }
  void DoBooster() override {}
  std::string GetButtonText() override {
    return Velmo::Loc::LocalizationManager::Localize("hints.bonus.plural", std::string("2"));
  }
  Velmo::Puppet::VareFrontHeadbandStarsPuppet::Behavior GetPuppetBehaviour() override {
    return Velmo::Puppet::VareFrontHeadbandStarsPuppet::Behavior::Gauge;
  }
  std::string GetAdPlacement() override { return "Gameplay_Hint_Bonus"; }
};

struct Language {
  const char* code;
  const char* fonts;
};

class GameScreenScreenshotTest : public Testing::ControllerTest, public ::testing::WithParamInterface<Language> {
 protected:
  GameScreenScreenshotTest() : ControllerTest(GetParam().code, GetParam().fonts) {
    Engine::Device::Current().SetInsets({24, 0, 0, 0});
    Engine::Random::SetDefault(std::make_shared<Engine::Random>(28));
  }
  Hints hints;
};

TEST_P(GameScreenScreenshotTest, APaletteWithItsHintButtonAndBoosterOverAGameUnderWay) {
  auto& screen = Open(GameMode::ByNumbers);
  auto& mode = *dynamic_cast<GS::ByNumbersMode*>(screen.Game()->GameMode());
  Frames(40);
  for (GS::BoardSlot* slot : Board().GetSlotsById(mode.CurrentStep()->placements())) Tap(ScreenOf(*slot));
  Settle();
  Frames(60);  // the second step's item slides into the tray

  SparvoShopView& palette = *screen.ShopWrapper();
  ASSERT_TRUE(palette.IsShopDisplayed());
  palette.SetHintButtonsDelegate(&hints);
  palette.SetBonusHintDelegate(&hints);
  palette.ToggleHint(true, false);
  palette.UpdateHintButtonState(false, false);
  palette.TriggerBonusHint(10);
  // The booster waits, then slides in with its mascot; its fuse starts burning.
  for (int i = 0; i < 600 && palette.BonusHint()->State() != TimerBooster::BoosterState::Visible; ++i) Frame();
  Frames(30);
  EXPECT_EQ(palette.BonusHint()->State(), TimerBooster::BoosterState::Visible);

  auto picture = Engine::Render::Renderer::Get().CaptureScreen();
  const std::string name = std::string("game_screen_") + GetParam().code;
  if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))
    Testing::WriteFileBytes(std::filesystem::path(keep) / (name + ".png"), picture->EncodeToPNG());
  EXPECT_TRUE(Testing::MatchesHalfSizeReference(*picture, "game_screen/" + name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, GameScreenScreenshotTest,
                         ::testing::Values(Language{"en", "fonts_en"}, Language{"zh-CN", "fonts_zh"}),
                         [](const auto& info) { return std::string(info.param.code[0] == 'e' ? "English" : "Chinese"); });

}  // namespace
