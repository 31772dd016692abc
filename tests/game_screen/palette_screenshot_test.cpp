// A headless picture of the palette band as a number-colouring game shows it, against committed
// references in English and Chinese (tests/fixtures/game_screen; SPARVO_UPDATE_REFERENCES=1
// rewrites them): the tray with its gems under the title, the back and hint buttons, and the
// bonus-hint booster with its mascot, its fuse part burnt.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/random.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/shop/shop.h"
#include "gameplay/shop/shop_templates.h"
#include "gems/catalogue/gem_db.h"
#include "gems/puppets/puppet_db.h"
#include "tests/gameplay/board/board_test_support.h"
#include "tests/support/built_audio.h"
#include "tests/support/reference_image.h"
#include "tests/ui_components/screenshot_test.h"

namespace {

using Velmo::Gameplay::Sparvo::Shop;
using Velmo::Puppet::VareFrontHeadbandStarsPuppet;
using Velmo::Sparvo::SparvoShopView;
using Velmo::Sparvo::SparvoShopViewParam;
using Velmo::Sparvo::TimerBooster;

// Answers the palette with fixed values and ignores its requests, so the hint count in the picture
// stays at 3 and nothing on the board is needed.
struct Hints final : SparvoShopView::IHintButtonsDelegate {
  void DoHint() override {}
  int GetHintCount() override { return 3; }
  void GainHintCount(int, SparvoShopView::AnalyticsItemTypes) override {}
  void ConsumeHintCount(SparvoShopView::AnalyticsItemTypes) override {}
  void DisableGesture() override {}
  void EnableGesture() override {}
  void SetUserInteractions(bool) override {}
  bool CanDoHint() override { return true; }
};

// Supplies the booster's label and mascot pose. The label goes through localisation, so it follows
// the language under test, while the pose is the same for both.
struct Owner final : TimerBooster::ITimerBoosterDelegate {
  void DoBooster() override {}
  std::string GetButtonText() override { return Velmo::Loc::LocalisationPackageExtensions::Localized("controls.free.hint"); }
  VareFrontHeadbandStarsPuppet::Behavior GetPuppetBehaviour() override { return VareFrontHeadbandStarsPuppet::Behavior::Board_1_2; }
  std::string GetAdPlacement() override { return "Gameplay_BonusHint"; }
  void DisableGesture() override {}
  void EnableGesture() override {}
};

// Builds the palette without a game: the fixture itself receives the view's and the booster's
// events, and the two stub delegates stand in for the mode. They are members, so they outlive the
// test body that hands out their addresses.
class PaletteScreenshotTest : public Testing::BoardTest,
                              public SparvoShopView::ISparvoShopViewEvents,
                              public TimerBooster::ITimerBoosterViewEvents,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  // Language and fonts are set before any view is created, so its texts are built in the tested
  // language.
  PaletteScreenshotTest() {
    Engine::Device::Current().SetLanguageCode(GetParam());
    Testing::Screenshots::InstallFonts(GetParam());
    auto& bundles = *Velmo::AssetBundle::AssetBundleManager::Instance();  // the gems' manager
    auto load = bundles.StartRoutine(Velmo::Puppet::AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator());
    // The bundles load in a routine, so frames are run until it finishes, ten at most.
    for (int i = 0; i < 10 && load.IsRunning(); ++i) Frame();
    Testing::StartBuiltAudio([this] { Frame(); });
  }
  float GetBannerHeight() override { return 50; }

  // A root canvas in the main camera's view, as the game screen's.
  Engine::UI::Canvas& CameraCanvas() {
    auto& object = Engine::UI::CreateUIObject("Canvas");
    auto& canvas = object.AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(Engine::Camera::Main());
    object.AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(1);
    object.AddComponent<Engine::UI::GraphicRaycaster>();
    return canvas;
  }

  // The game's viewport mask over the whole screen: the tray's items show inside it.
  void ViewportMask() {
    // One white pixel at one pixel per unit makes a sprite one unit wide and high, so the scale
    // set below is directly the size of the masked area.
    auto texture = Engine::Texture2D::Create(1, 1);
    texture->SetPixel(0, 0, Engine::Color::White());
    texture->Apply();
    auto& object = Engine::GameObject::Create("GameMask");
    auto& mask = object.AddComponent<Engine::SpriteMask>();
    // Limits the mask to the sorting range set next, from the board layer at -10 up to the effects
    // layer at 100.
    mask.SetCustomRangeActive(true);
    mask.SetFrontSorting(Engine::SortingLayers::IdOrDefault("Sparvo VFX", "[Test]"), 100);
    mask.SetBackSorting(Engine::SortingLayers::IdOrDefault("Sparvo Board", "[Test]"), -10);
    mask.SetSprite(Engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f));
    object.GetTransform().SetLocalScale({kWidth, kHeight, 1});
  }

  Hints hints;
  Owner owner;
};

TEST_P(PaletteScreenshotTest, TheBandWithItsTrayHintButtonAndBooster) {
  // A fixed seed, set before the view exists, makes random choices repeat from run to run;
  // otherwise the picture could differ from its reference.
  Engine::Random::SetDefault(std::make_shared<Engine::Random>(28));
  auto& renderer = Engine::Render::Renderer::Get();
  renderer.SetClearColor(Testing::Screenshots::kPaper);
  Engine::UI::Canvas& canvas = CameraCanvas();
  ViewportMask();

  auto params = Engine::EditorAssets::Load<SparvoShopViewParam>("ParamViews/Game/SparvoShopView");
  // The callback receives the view as its base type, hence the cast. It fills in the sub-views
  // from the same parameters and names this fixture as their events receiver.
  auto& view = SparvoShopView::CreateInstance<SparvoShopView>("SparvoShopView", params, this, [&](Velmo::UI::UIView& v) {
    SparvoShopView::SetupSubInstances(static_cast<SparvoShopView&>(v), *params, this);
  });
  view.RectFrame().SetParent(&canvas.GetTransform(), false);
  view.SetRenderingCanvas(&canvas);
  // Templates are looked up by name, so they have to be registered before "Shop" is instantiated.
  Velmo::Gameplay::Sparvo::ShopTemplates::Register();
  Shop& shop = *Engine::Templates::Instantiate("Shop").GetComponent<Shop>();
  shop.Init();
  view.Attach(shop);
  Frame();
  // Layout comes after the view has its canvas and its attached shop, and before the gems are
  // added.
  view.SetLayout();
  const std::vector<std::string> gems = GemIds(6);
  // Only the first gem gets true as its last argument, and the title shown further down is that
  // same gem's name.
  for (size_t i = 0; i < gems.size(); ++i)
    shop.SilentAdd(gems[i], Velmo::Gameplay::Sparvo::ShopItemType::GEM, {}, i == 0);

  // Both delegates are in place before the buttons and the booster appear, since these take their
  // count and label from them.
  view.SetHintButtonsDelegate(&hints);
  view.SetBonusHintDelegate(&owner);
  view.ToggleShop(true, false);
  view.ToggleHint(true, false);
  view.UpdateHintButtonState(false, false);
  view.DisplayGemName(*Velmo::Gems::GemDB::Instance().FindInfos(gems[0]), 0, 0, 0, false, nullptr);
  view.TriggerBonusHint(10);
  // These 240 frames are four seconds at 60 frames a second. The booster must still be Visible
  // afterwards, or the picture would miss it.
  Frames(60 * 4);  // shown, and the fuse well on its way
  EXPECT_EQ(view.BonusHint()->State(), TimerBooster::BoosterState::Visible);
  // A logged error or warning fails the test even when the picture matches, for instance one about
  // a resource that hardly shows.
  for (auto type : {Engine::LogType::Error, Engine::LogType::Warning})
    for (const auto& message : log.Messages(type)) ADD_FAILURE() << message;
  // The reference keeps the full language code, giving palette_en.png and palette_zh-CN.png.
  EXPECT_TRUE(Testing::MatchesReference(*renderer.CaptureScreen(), std::string("game_screen/palette_") + GetParam() + ".png"));
}

// GoogleTest does not accept a hyphen in a parameter name, so "zh-CN" is shortened to "zh" for the
// test's name only.
INSTANTIATE_TEST_SUITE_P(Languages, PaletteScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "en" : "zh"; });

}  // namespace
