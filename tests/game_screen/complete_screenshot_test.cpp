// Headless pictures of the game screen's overlays on the tutorial artwork against references in
// tests/fixtures/game_screen: the finished artwork on the black background with its symbolism
// message, then with the completion buttons (no text: one picture), and a game under way with
// the magic step's message (the palette hidden meanwhile), the messages in English and Chinese.
// Compared at half size. SPARVO_UPDATE_REFERENCES=1 rewrites them; SPARVO_KEEP_SCREENSHOTS=
// <folder> keeps the screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/config/color_theme.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/util/color_extensions.h"
#include "game_screen/complete/game_complete_view.h"
#include "game_screen/messages/info_message.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "tests/gameplay/play/play_test_support.h"
#include "tests/shell/tips_popup_fonts.h"
#include "tests/support/reference_image.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::Sparvo::GameCompleteView;
using Velmo::Sparvo::InfoMessage;
using Velmo::Sparvo::InfoMessageData;
using Velmo::Utility::ColorExtensions;

class OverlayScreens : public Testing::PlayTest {
 protected:
  explicit OverlayScreens(const char* code) : code_(code) {
    Engine::Device::Current().SetScaleFactor(1);
    Engine::Device::Current().SetInsets({48, 0, 0, 0});
    Engine::Device::Current().SetLanguageCode(code);
    Engine::Paths::SetPackaged(Testing::BuiltPackagedDir());
    Testing::Screenshots::InstallFonts(code, [code](Velmo::Loc::LanguageStyleFont& language) {
      Testing::Shell::AddTipsStyles(code, language);
    });
    Engine::Random::SetDefault(std::make_shared<Engine::Random>(29));
  }
  // The tutorial artwork finished, shown as the finished-artwork view shows it: on the dark
  // background, without embosses, numbers, shadows and palette.
  void BootFinished() {
    ByNumbersSteps steps;
    auto model = Tutorial(steps);
    std::map<int32_t, std::string> progress;
    for (const auto& step : steps)
      for (const int32_t slot : step.placements()) progress[slot] = step.key();
    Boot(model, progress);
    const Engine::Color dark = Velmo::Sparvo::ColorTheme::dark();
    Engine::Render::Renderer::Get().SetClearColor(dark);
    shop->GetGameObject().SetActive(false);
    Board().SetColor(dark, 0);
    Board().DisableEmbosses(Board().Slots());
    Board().DisableNumbers(Board().Slots());
    Board().SetShadowVisibility(false);
  }
  // The game screen's canvas: in the main camera's view, on the screens' layer over the board.
  Engine::UI::Canvas& ScreenCanvas() {
    Engine::GameObject& object = Engine::UI::CreateUIObject("Canvas");
    auto& canvas = object.AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(Engine::Camera::Main());
    canvas.SetSortingLayerName("UI");
    object.AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(1);
    object.AddComponent<Engine::UI::GraphicRaycaster>();
    return canvas;
  }
  InfoMessage& Banner(Engine::UI::Canvas& canvas, const InfoMessageData& data) {
    auto& banner = Velmo::UI::UIFactory::Create<InfoMessage>(&canvas.GetTransform());
    banner.SetRenderingCanvas(&canvas);
    banner.SetData(data);
    banner.Display(nullptr);
    return banner;
  }
  // `name`, with the language's code for a picture with text.
  bool Matches(const std::string& name, bool withText = true) {
    auto screen = Engine::Render::Renderer::Get().CaptureScreen();
    const std::string file = withText ? name + "_" + code_ : name;
    if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))
      Testing::WriteFileBytes(std::filesystem::path(keep) / (file + ".png"), screen->EncodeToPNG());
    return Testing::MatchesHalfSizeReference(*screen, "game_screen/" + file + ".png");
  }

 private:
  const char* code_;
};

class OverlayScreenshotTest : public OverlayScreens, public ::testing::WithParamInterface<const char*> {
 protected:
  OverlayScreenshotTest() : OverlayScreens(GetParam()) {}
};

class CompleteViewScreenshotTest : public OverlayScreens {
 protected:
  CompleteViewScreenshotTest() : OverlayScreens("en") {}
};

TEST_F(CompleteViewScreenshotTest, TheFinishedArtworkWithItsButtons) {
  BootFinished();
  Engine::UI::Canvas& canvas = ScreenCanvas();
  auto& view = Velmo::UI::UIFactory::Create<GameCompleteView>(&canvas.GetTransform());
  view.SetRenderingCanvas(&canvas);
  view.SetLayout();
  view.SetConfig(*Velmo::Sparvo::GameCompleteViewConfig::TryLoad(Velmo::Sparvo::GameCompleteViewConfig::kDefault));
  view.SetColor(Velmo::Sparvo::ColorTheme::dark());
  view.Show(true, nullptr);
  Frames(60);
  EXPECT_TRUE(view.IsVisible());
  EXPECT_TRUE(Matches("complete_view", false));
}

TEST_P(OverlayScreenshotTest, TheFinishedArtworksSymbolismMessage) {
  BootFinished();
  Engine::UI::Canvas& canvas = ScreenCanvas();
  // The symbolism message as the game screen writes it: the sentence in the format, the
  // two characters backslash-n made a line break.
  using Velmo::Loc::LocalizationManager;
  std::string text = LocalizationManager::Localize("sparvo.symbolizes", LocalizationManager::Localize("geminfo.symbolic.love.sentence"));
  text.replace(text.find("\\n"), 2, "\n");
  InfoMessageData symbolism(text, Engine::Color::White(), ColorExtensions::ToColor("#FA246E80"), "ScriptLargeOutline_Colored",
                            ColorExtensions::ToColor("#FF8FB4"), InfoMessageData::InfoLayoutPosition::Top);
  InfoMessage& banner = Banner(canvas, symbolism);
  Frames(20);  // popping in, among its sparkles
  EXPECT_TRUE(banner.IsSkippable());
  EXPECT_TRUE(Matches("symbolism_message"));
}

TEST_P(OverlayScreenshotTest, TheMagicStepsMessageOverAGameUnderWay) {
  ByNumbersSteps steps;
  auto model = Tutorial(steps);
  std::map<int32_t, std::string> progress;
  for (const int32_t slot : steps[0].placements()) progress[slot] = steps[0].key();
  Boot(model, progress);
  Engine::Render::Renderer::Get().SetClearColor({0.984f, 0.957f, 0.965f, 1});
  auto mode = std::make_shared<Velmo::Gameplay::Sparvo::ByNumbersMode>(steps, Velmo::Gameplay::Sparvo::ByNumbersMode::Config{});
  game->Start(mode);
  Frames(30);
  shop->GetGameObject().SetActive(false);  // the palette hides while the message shows
  Engine::UI::Canvas& canvas = ScreenCanvas();
  InfoMessageData magic("magic.gem", Engine::Color::White(), ColorExtensions::ToColor("#FA246E99"), "ScriptLargeOutline_Colored",
                        InfoMessageData::InfoLayoutPosition::Top, Velmo::Sparvo::AudioEventID::MagicalGemUp);
  InfoMessage& banner = Banner(canvas, magic);
  Frames(50);
  EXPECT_TRUE(banner.IsSkippable());
  EXPECT_TRUE(Matches("magic_step_message"));
}

INSTANTIATE_TEST_SUITE_P(Languages, OverlayScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
