// The completion view: overlay placement by device, the QR code's recolouring and the icons'
// colour fade, the slides in and out, the presses and the two packaged configurations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "foundation/config/color_theme.h"
#include "foundation/config/layout_facade.h"
#include "game_screen/complete/game_complete_view.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::Sparvo::ColorTheme;
using Velmo::Sparvo::GameCompleteView;
using Velmo::Sparvo::GameCompleteViewConfig;
using Velmo::Sparvo::OverlaysData;

// On the built packaged folder, which holds the overlays' pictures.
class GameCompleteViewTest : public Testing::ComponentTest {
 protected:
  // The pictures are found through this global path, so it is set before Make builds a view.
  GameCompleteViewTest() { Engine::Paths::SetPackaged(Testing::BuiltPackagedDir()); }
  // Builds a view under the fixture's canvas and lays it out. Tests that need another device kind
  // or other insets set them before this call, because the layout is made here.
  GameCompleteView& Make() {
    auto& view = Velmo::UI::UIFactory::Create<GameCompleteView>(&canvas.GetTransform());
    view.SetRenderingCanvas(&canvas);
    view.SetLayout();
    return view;
  }
  static float X(const Velmo::UI::RectFrame& rect) { return rect.AnchoredPosition().x; }
  // The channels are compared with a small tolerance, because the colours checked here are the end
  // values of a fade computed in floats.
  static void ExpectColor(Engine::Color actual, Engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
  }
  // Counts 60 frames to the second and rounds to the nearest whole frame: 0.45 s gives 27.5, cut
  // to 27. Without the added half, a product just under a whole number would lose a frame.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

// The device type is read once per run: the tablet has a test of its own.
TEST_F(GameCompleteViewTest, OnAPhoneTheQRCodeAndLogoSitLowAndTheTitleHigh) {
  GameCompleteView& view = Make();
  const std::vector<OverlaysData>& overlays = view.OverlaysDataList();
  // An ASSERT, because the lines below index the list. The order is fixed: QR code, logo, title.
  ASSERT_EQ(overlays.size(), 3u);
  EXPECT_EQ(overlays[0].texture, nullptr);  // the QR code waits for the first colour
  EXPECT_FLOAT_EQ(overlays[0].centerPosX, 0.5f);
  EXPECT_FLOAT_EQ(overlays[0].centerPosY, 0.1f);
  EXPECT_FLOAT_EQ(overlays[0].scaleFactor, 0.75f);
  // Raw pointers are compared: the overlay refers to the very texture the logo image shows, not to
  // a copy of it.
  EXPECT_EQ(overlays[1].texture, view.logoSparvo->GetTexture().get());
  EXPECT_FLOAT_EQ(overlays[1].centerPosY, 0.1f);
  EXPECT_FLOAT_EQ(overlays[1].scaleFactor, 1.2f);
  EXPECT_EQ(overlays[2].texture, view.logoSparvoTitle->GetTexture().get());
  EXPECT_FLOAT_EQ(overlays[2].centerPosX, 0.5f);
  EXPECT_FLOAT_EQ(overlays[2].centerPosY, 0.85f);
  EXPECT_FLOAT_EQ(overlays[2].scaleFactor, 1.5f);
}

TEST_F(GameCompleteViewTest, OnATabletTheOverlaysSitNearerTheEdgesAndSmaller) {
  // Set before Make, so that the layout picks the tablet's positions and scales.
  Engine::Device::Current().SetKind(Engine::DeviceKind::Tablet);
  GameCompleteView& view = Make();
  const std::vector<OverlaysData>& overlays = view.OverlaysDataList();
  EXPECT_FLOAT_EQ(overlays[0].centerPosY, 0.06f);
  EXPECT_FLOAT_EQ(overlays[0].scaleFactor, 0.45f);
  EXPECT_FLOAT_EQ(overlays[1].scaleFactor, 0.55f);
  EXPECT_FLOAT_EQ(overlays[2].centerPosY, 0.935f);
  EXPECT_FLOAT_EQ(overlays[2].scaleFactor, 0.6f);
  // The device object is shared by the tests of a run, so the phone is put back for those that
  // follow.
  Engine::Device::Current().SetKind(Engine::DeviceKind::Phone);
}

TEST_F(GameCompleteViewTest, TheLightBackgroundDarkensTheQRCodeAndTheIconsFadeToTheBackground) {
  GameCompleteView& view = Make();
  ASSERT_TRUE(view.qrCode);
  // The cast gives access to the pixels. The pointer is kept as well, to tell the picture's own
  // texture from a recoloured one further down.
  const auto* source = dynamic_cast<const Engine::Texture2D*>(view.qrCode->GetTexture().get());
  ASSERT_TRUE(source);

  const Engine::Color light = ColorTheme::light();
  view.SetColor(light);
  const Engine::Texture2D* dark = view.QROverlayData().texture;
  ASSERT_TRUE(dark);
  // Recolouring must produce a second texture of the same size. The source stays as it was, since
  // a later change of background goes back to it.
  ASSERT_NE(dark, source);
  ASSERT_EQ(dark->Width(), source->Width());
  ASSERT_EQ(dark->Height(), source->Height());
  int opaque = 0, clear = 0;
  for (int y = 0; y < source->Height(); ++y)
    for (int x = 0; x < source->Width(); ++x) {
      const Engine::Color32 from = source->GetPixel32(x, y), to = dark->GetPixel32(x, y);
      // Opacity is all or nothing here: a pixel with alpha 1 and one with alpha 255 both become
      // solid black, while a fully clear pixel keeps its four values.
      if (from.a != 0) {
        ++opaque;
        EXPECT_EQ(to, (Engine::Color32{0, 0, 0, 255}));
      } else {
        ++clear;
        EXPECT_EQ(to, from);
      }
      // Stops at the first wrong pixel instead of reporting thousands of them.
      if (HasFailure()) return;
    }
  // Both kinds of pixel must occur, otherwise the loop would have checked just one of its two
  // branches.
  EXPECT_GT(opaque, 0);
  EXPECT_GT(clear, 0);
  // The icons fade over the configured time; the extra 0.1 s makes sure the end colour has been
  // reached.
  Run(Velmo::Sparvo::Facade::mainConfig().SparvoColorFadeDuration + 0.1);
  // The complement of each channel, fully opaque: a red of 0.9 becomes 0.1.
  const Engine::Color inverted{1 - light.r, 1 - light.g, 1 - light.b, 1};
  ExpectColor(view.switchColorImage->Color(), inverted);
  ExpectColor(view.shareImage->Color(), ColorTheme::ButtonColor(light));

  // Any other background gives the QR picture's own texture and the other text colour.
  const Engine::Color black{0, 0, 0, 1};
  view.SetColor(black);
  EXPECT_EQ(view.QROverlayData().texture, source);
  Run(Velmo::Sparvo::Facade::mainConfig().SparvoColorFadeDuration + 0.1);
  ExpectColor(view.switchColorImage->Color(), Engine::Color::White());
  ExpectColor(view.shareImage->Color(), ColorTheme::ButtonColor(black));
  // Makes sure the two backgrounds call for different button colours; if they were equal, the
  // checks on the share icon could not show that it had changed.
  EXPECT_NE(ColorTheme::ButtonColor(black), ColorTheme::ButtonColor(light));
}

TEST_F(GameCompleteViewTest, ButtonsSlideInToTheSafeAreaMarginsAndOutBeyondTheEdges) {
  // Two pixels make one unit on this canvas. The insets must be in place before Make reads them
  // for the layout.
  Engine::Device::Current().SetInsets({60, 40, 0, 0});  // 30 and 20 units
  GameCompleteView& view = Make();
  EXPECT_FALSE(view.IsVisible());
  // Positions count from the container's own edge, so left containers hide at negative x and right
  // ones at positive x, 40 units out.
  EXPECT_FLOAT_EQ(X(*view.topLeftContainer), -40);
  EXPECT_FLOAT_EQ(X(*view.topRightContainer), 40);
  EXPECT_FLOAT_EQ(X(*view.bottomLeftContainer), -40);
  EXPECT_FLOAT_EQ(X(*view.bottomRightContainer), 40);
  EXPECT_FLOAT_EQ(view.bottomCenterContainer->AnchoredPosition().y, -40);
  EXPECT_FALSE(view.btnRecord->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(view.btnShare->GetTransform().Parent(), view.bottomRightContainer.Get());

  int shown = 0, ignored = 0;
  view.Show(true, [&] { ++shown; });
  // Requests made during a slide are dropped, not queued: their callbacks never run, and the Hide
  // does not undo the Show.
  view.Show(true, [&] { ++ignored; });  // while the first slides
  view.Hide(true, [&] { ++ignored; });
  // 12 frames in, the slide is still going; the next 15 bring it to 0.45 s, by which time it has
  // ended.
  Run(0.2);
  EXPECT_TRUE(view.IsVisibilityChanging());
  Run(0.25);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ignored, 0);
  EXPECT_TRUE(view.IsVisible());
  EXPECT_FLOAT_EQ(X(*view.topLeftContainer), 20);
  EXPECT_FLOAT_EQ(X(*view.topRightContainer), -20);
  EXPECT_FLOAT_EQ(X(*view.bottomLeftContainer), 20);
  EXPECT_FLOAT_EQ(X(*view.bottomRightContainer), -20);
  EXPECT_FLOAT_EQ(view.bottomCenterContainer->AnchoredPosition().y, 40);
  // The corners keep the safe area's margins: 30 + 20 from the top, 20 + 20 from the bottom.
  const Engine::Rect topLeft = Velmo::UI::RectExtensions::GetWorldRect(*view.topLeftContainer);
  // World coordinates are twice the canvas units, on a canvas 200 wide and 400 high. The expected
  // edges are therefore 700 for the top, 80 for the bottom and 360 for the right.
  const Engine::Rect bottomRight = Velmo::UI::RectExtensions::GetWorldRect(*view.bottomRightContainer);
  EXPECT_FLOAT_EQ(topLeft.y + topLeft.height, 2 * (400 - 50));
  EXPECT_FLOAT_EQ(bottomRight.y, 2 * 40);
  EXPECT_FLOAT_EQ(bottomRight.x + bottomRight.width, 2 * (200 - 20));
  EXPECT_EQ(ignored, 0);
  // Leaves time for a queued request to show itself, should one have been kept.
  Run(1);
  EXPECT_EQ(ignored, 0);

  // Toggle hides a visible view and shows a hidden one.
  int toggled = 0;
  view.Toggle(true, [&] { ++toggled; });
  Run(0.45);
  EXPECT_FALSE(view.IsVisible());
  EXPECT_FLOAT_EQ(X(*view.topLeftContainer), -40);
  // Without animation the change and its callback happen inside the call, so no frame is run
  // before the checks.
  view.Toggle(false, [&] { ++toggled; });
  EXPECT_TRUE(view.IsVisible());
  EXPECT_EQ(toggled, 2);
}

struct Presses : GameCompleteView::IBasicButtonsDelegate {
  void ConfigSpecificButtonPressed() override { log.push_back("config"); }
  void ValidateButtonPressed() override { log.push_back("validate"); }
  void SwitchColorButtonPressed() override { log.push_back("switch"); }
  void RecordButtonPressed() override { log.push_back("record"); }
  // Keeps the address of the list, not a copy, so that the test can check that the view hands over
  // its own list. It is valid while the view lives.
  void ShareButtonPressed(const std::vector<OverlaysData>& overlays) override {
    log.push_back("share");
    shared = &overlays;
  }
  std::vector<std::string> log;
  const std::vector<OverlaysData>* shared = nullptr;
};

TEST_F(GameCompleteViewTest, PressesReachTheReceiverWhileOneIsSet) {
  // Clears insets that an earlier test may have left on the shared device.
  Engine::Device::Current().SetInsets({});
  GameCompleteView& view = Make();
  // Shown without animation, so the containers are already at their final places when their
  // centres are measured.
  view.Show(false, nullptr);
  const auto centre = [](const Velmo::UI::RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    return Engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
  };
  // The order of the corners sets the order expected in the log: config, validate, switch, share.
  const Engine::Vector2 corners[] = {centre(*view.topLeftContainer), centre(*view.topRightContainer),
                                     centre(*view.bottomLeftContainer), centre(*view.bottomRightContainer)};
  Presses presses;
  for (const Engine::Vector2 at : corners) Tap(at);  // no receiver: nothing happens
  view.SetBasicButtonsDelegate(&presses);
  for (const Engine::Vector2 at : corners) Tap(at);
  EXPECT_EQ(presses.log, (std::vector<std::string>{"config", "validate", "switch", "share"}));
  EXPECT_EQ(presses.shared, &view.OverlaysDataList());
  view.SetBasicButtonsDelegate(nullptr);
  // With the receiver taken away, a tap on the validate button adds nothing and the log stays at
  // four entries.
  Tap(corners[1]);
  EXPECT_EQ(presses.log.size(), 4u);
}

TEST_F(GameCompleteViewTest, ThePackagedConfigurationsGiveTheTopLeftButtonItsLook) {
  Engine::Device::Current().SetInsets({60, 0, 0, 0});  // 30 units
  GameCompleteView& view = Make();
  struct Case {
    std::string_view name;
    const char* sprite;
  };
  // Both configurations are applied to the same view in turn, so the second pass also shows that a
  // new one replaces the look of the one before.
  for (const Case c : {Case{GameCompleteViewConfig::kDefault, "CompleteReplay"}, Case{GameCompleteViewConfig::kFree, "CompleteBackToGame"}}) {
    SCOPED_TRACE(std::string(c.name));
    auto config = GameCompleteViewConfig::TryLoad(c.name);
    ASSERT_TRUE(config);
    view.SetConfig(*config);
    EXPECT_EQ(view.configSpecificImage->GetSprite(), Velmo::UI::PackagedSprites::Load(c.sprite));
    EXPECT_EQ(view.shareImage->GetSprite(), Velmo::UI::PackagedSprites::Load("IconShareAndroid"));
    // The container takes the button's size, and its hidden position follows from the width: a
    // button 50 units wide hides at -50.
    EXPECT_EQ(view.topLeftContainer->SizeDelta(), config->configButtonSize);
    // Hidden wholly beyond the left edge, whatever its size.
    EXPECT_FLOAT_EQ(X(*view.topLeftContainer), -config->configButtonSize.x);
    // The top edge lies below the inset and the configuration's own margin: a margin of 20 gives 2
    // * (400 - 30 - 20) = 700.
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(*view.topLeftContainer);
    EXPECT_FLOAT_EQ(r.y + r.height, 2 * (400 - 30 - config->configButtonMargin));
  }
  // An unknown name gives an empty result rather than a default configuration.
  EXPECT_FALSE(GameCompleteViewConfig::TryLoad("GameCompleteViewConfigMissing"));
}

}  // namespace
