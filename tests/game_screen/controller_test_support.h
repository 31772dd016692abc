#pragma once
// The game screen as the launcher opens it: both databases set up on a scratch folder with the
// small catalogue (whose tutorial artwork "tutonoheart_001" has the packaged offline model),
// the gem bundles, a 360 x 640 headless phone screen at scale 1 with its main camera, the
// controller parameter bank, and a root screen that presents the game screen without
// animation. Analytics events are recorded by name.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "browsing/launcher/sparvo_model_loading.h"
#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "gems/catalogue/gem_db.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/io/asset_bundle.h"
#include "engine/text/text_styles.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/language_style_font.h"
#include "engine/tween/tweening.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/events/events_manager.h"
#include "game_screen/controller/game_view_controller.h"
#include "gameplay/board/board_templates.h"
#include "gameplay/paint/paint_engine.h"
#include "gems/catalogue/gem_assets.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/puppets/puppet_db.h"
#include "tests/services/analytics_recorder.h"
#include "tests/data/progression/progression_test_support.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/typed_views/param_controller_bank.h"

namespace Testing {

class ControllerTest : public DataTesting::ProgressionTest {
 protected:
  static constexpr int kWidth = 360, kHeight = 640;
  using GameViewController = Velmo::Sparvo::GameViewController;
  using GameMode = Velmo::Sparvo::GameMode;

  // The device's language and its shipped font bundle.
  explicit ControllerTest(const std::string& languageCode = "en", const std::string& fontBundle = "fonts_en") {
    Velmo::Utility::Events::EventsManager::ResetForTesting();
    Engine::Device::Current().SetLanguageCode(languageCode);
    // The built bundles beside the fixture's own content database (linked, not copied).
    for (const auto& entry : std::filesystem::directory_iterator(BuiltPackagedDir() / "Bundles"))
      if (entry.path().filename() != "database.velmobundle")
        std::filesystem::create_symlink(entry.path(), packaged.Path() / "Bundles" / entry.path().filename());
    Velmo::Gems::GemMaterial::ResetForTesting();
    Engine::GameObject::Create("Main").AddComponent<Velmo::Gems::GPUSpriteManager>();
    auto* bundles = Velmo::AssetBundle::AssetBundleManager::Instance();
    auto load = bundles->StartRoutine(Velmo::Gems::AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
    auto puppets = bundles->StartRoutine(Velmo::Puppet::AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator());
    for (int i = 0; i < 10 && (load.IsRunning() || puppets.IsRunning()); ++i) Frame();
    Engine::Device::Current().SetResolution(kWidth, kHeight);
    Engine::Device::Current().SetScaleFactor(1);
    Engine::Render::Renderer::Get().CreateHeadless(kWidth, kHeight);
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(kHeight / 2.0f);
    // The shipped fonts (the palette's and the messages' styles).
    auto fonts = Engine::AssetBundle::LoadFromFile((packaged.Path() / "Bundles" / (fontBundle + ".velmobundle")).string());
    Velmo::Loc::FontManager::Init(*fonts->LoadAsset<Velmo::Loc::LanguageStyleFont>("LanguageStyleFont"));
    Velmo::Gameplay::Sparvo::BoardTemplates::Register();
    Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
    Velmo::Sparvo::PreviewUtils::SetupPreviewDirectory();
    Engine::Time::SetFixedDeltaTime(0.02f);
  }
  ~ControllerTest() override {
    if (root) root->Dismiss(false);
    controller.reset();
    root.reset();
    DestroyDatabase();
    app.GetScene().DestroyEverything();
    Velmo::Gems::GemMaterial::ResetForTesting();
    Engine::TextStyles::SetResolver(nullptr);
    Velmo::Utility::Events::EventsManager::ResetForTesting();
  }

  // The tutorial artwork's level creation, with its model and steps decoded.
  std::shared_ptr<Velmo::Sparvo::Creation> TutorialCreation() {
    auto level = Velmo::Sparvo::SparvoDB::GetByNumbers("tutonoheart_001_l1");
    auto drawing = level->Drawing();
    EXPECT_TRUE(Velmo::Sparvo::SparvoModelLoading::LoadFromJson(drawing));
    return Velmo::Sparvo::Creation::Create(level);
  }

  // Presents the game screen over a plain root screen; its mode starts as it appears.
  GameViewController& Open(GameMode mode, std::shared_ptr<Velmo::Sparvo::Creation> creation = nullptr) {
    if (!creation) creation = TutorialCreation();
    root = std::make_shared<Velmo::UI::UIViewController>();
    Velmo::UI::UIViewController::SetRootController(root);
    controller = std::make_shared<GameViewController>(
        GameViewController::kParamsName, creation, mode,
        [this](GameViewController&, const std::shared_ptr<Velmo::Sparvo::Creation>&) { ++quits; });
    root->Present(controller, false);
    controller->Game()->Board()->WaitForIndex();
    Frames(3);
    return *controller;
  }

  // The first gem ids of the catalogue.
  static std::vector<std::string> GemIds(size_t n) {
    const auto& order = Velmo::Gems::GemDB::Instance().data().order;
    return {order.begin(), order.begin() + static_cast<long>(n)};
  }
  Velmo::Gameplay::Sparvo::BoardView& Board() { return *controller->Game()->Board(); }
  Engine::Vector2 ScreenOf(const Velmo::Gameplay::Sparvo::BoardSlot& slot) {
    return Engine::Vector2(Engine::Camera::Main()->WorldToScreenPoint(slot.GetTransform().Position()));
  }
  void Tap(Engine::Vector2 at) {
    Engine::Input::Current().Press(0, at);
    Frame();
    Engine::Input::Current().Release(0, at);
    Frames(2);
  }
  // Frames until the paint queue is empty and every flight has landed.
  void Settle(int limit = 2000) {
    auto* painter = controller->Game()->PaintEngine();
    for (int i = 0; i < limit && ((painter && painter->QueueLength() > 0) ||
                                  Engine::Tweening::IsTweening("PaintingSequence"));
         ++i)
      Frame();
    Frames(2);
  }

  AnalyticsRecorder analytics;
  std::shared_ptr<Velmo::UI::UIViewController> root;
  std::shared_ptr<GameViewController> controller;
  int quits = 0;
};

}  // namespace Testing
