#include "app/open_artwork.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "browsing/launcher/sparvo_launcher_utils.h"
#include "browsing/launcher/sparvo_model_loading.h"
#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "data/migrations/migrations.h"
#include "data/models/serialized_models.h"
#include "data/progression/progression_startup.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/paths.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/language_style_font.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/config/build_config.h"
#include "foundation/config/layout_facade.h"
#include "foundation/network/velmo_network.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/controller/game_view_controller.h"
#include "gameplay/board/board_templates.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/puppets/puppet_db.h"
#include "shell/startup/main.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/typed_views/param_controller_bank.h"

namespace Velmo::Sparvo {

namespace {

struct ModeName {
  const char* name;
  GameMode mode;
};
constexpr ModeName kModes[] = {{"by-numbers", GameMode::ByNumbers},
                               {"number-coloring", GameMode::NumberColoring},
                               {"free", GameMode::Free},
                               {"visualize", GameMode::Visualize},
                               {"tutorial", GameMode::Tutorial}};

const char* NameOf(GameMode mode) {
  for (const ModeName& m : kModes)
    if (m.mode == mode) return m.name;
  return "?";
}

// Runs the data steps, then opens the artwork; keeps the screens it made for the run.
class ArtworkOpener final : public Engine::Component {
 public:
  OpenArtworkRequest request;

  void Start() override { StartRoutine(Run()); }

 private:
  Engine::Routine Run();
  Engine::Routine SetUpData();
  Engine::Routine LoadModel(std::shared_ptr<Drawing> drawing);
  std::shared_ptr<Creation> ResumedCreation(const std::shared_ptr<Drawing>& drawing, GameMode& mode);
  static void Fail(const std::string& what) { Engine::Debug::LogError("[OpenArtwork] " + what); }

  std::unique_ptr<GlyptarLevelManager> levels_;
  std::shared_ptr<UI::UIViewController> root_;
  std::shared_ptr<GameViewController> game_;
  bool modelLoaded_ = false;
  bool modelDone_ = false;
};

Engine::Routine ArtworkOpener::SetUpData() {
  Migrations::RunIOSToEngine();
  Engine::GameObject& services = GetGameObject();
  Main& main = services.AddComponent<Main>();
  main.SetEnabled(false);  // this hook runs the data steps itself
  services.AddComponent<Gems::GPUSpriteManager>();
  services.AddComponent<AssetBundle::AssetBundleManager>();
  // A model not yet cached comes from the content server: the network client, and the server's
  // address as the start-up stores it (a run's stored address is kept).
  services.AddComponent<Network::VelmoNetwork>();
  if (PlayerProps::BaseURLForAsset().empty()) PlayerProps::SetBaseURLForAsset(BuildConfig::ContentHostURL());
  auto& audio = services.AddComponent<Audio::AudioManager>();
  SerializedModels::DeleteLegacyModelsCache();
  SerializedModels::CleanExpiredCache();
  PreviewUtils::SetupPreviewDirectory();
  auto& db = Engine::GameObject::Create("SparvoDB").AddComponent<SparvoDB>();
  co_await db.Setup();
  if (!SparvoDB::IsInitialized()) co_return Fail("the databases did not set up");
  ProgressionStartup::Run(BuildConfig::BaseAPIURL());
  co_await Gems::AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator();
  co_await Puppet::AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator();
  co_await Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle();
  audio.Init();
  levels_ = GlyptarLevelManager::FromResource(Facade::mainConfig().glyptar_config_path);
  levels_->Init();
  Migrations::ReportIOSToEngineMigrationStatus();
  Migrations::RunUpdateByNumbersLegacyName();
  Migrations::RunVersioned();
  main.SetInitialized();
}

Engine::Routine ArtworkOpener::LoadModel(std::shared_ptr<Drawing> drawing) {
  if (SparvoModelLoading::LoadModelsFromCache(drawing)) {
    modelLoaded_ = true;
    co_return;
  }
  SparvoModelLoading::LoadFromServer(drawing, [this](std::optional<ResultMessage> failure) {
    modelLoaded_ = !failure.has_value();
    modelDone_ = true;
  });
  co_await Engine::WaitUntil([this] { return modelDone_; });
}

std::shared_ptr<Creation> ArtworkOpener::ResumedCreation(const std::shared_ptr<Drawing>& drawing, GameMode& mode) {
  if (request.mode == GameMode::Free) {
    auto stored = SparvoDB::GetDrawingFreeCreation(drawing->id);
    mode = GameMode::Free;
    return stored ? stored : Creation::Create(std::nullopt, drawing);
  }
  auto level = drawing->GetFirstByNumbers();
  if (!level) {
    mode = GameMode::Free;
    return Creation::Create(std::nullopt, drawing);
  }
  auto creation = Creation::Create(level);
  creation->SetDrawing(drawing);
  mode = request.mode ? *request.mode
                      : SparvoLauncherUtils::GetImplicitGameMode(*creation, drawing->id == Facade::mainConfig().TutoDrawingID);
  return creation;
}

Engine::Routine ArtworkOpener::Run() {
  co_await SetUpData();
  if (!SparvoDB::IsInitialized()) co_return;
  auto drawing = SparvoDB::GetDrawing(request.artworkId);
  if (!drawing) co_return Fail("no artwork " + request.artworkId + " in the catalogue");
  co_await LoadModel(drawing);
  if (!modelLoaded_) co_return Fail("the model of " + request.artworkId + " could not be loaded");

  UI::ParamControllerBank::LoadUIControllerParamBank();
  Gameplay::Sparvo::BoardTemplates::Register();
  // The current language's fonts.
  const std::string fontBundle = Loc::LocalizationManager::CurrentLanguage().assetBundle;
  auto fonts = Engine::AssetBundle::LoadFromFile(Engine::Paths::Join(Engine::Paths::Bundles(), fontBundle + ".velmobundle"));
  auto language = fonts ? fonts->LoadAsset<Loc::LanguageStyleFont>("LanguageStyleFont") : nullptr;
  if (!language) co_return Fail("no fonts in the bundle " + fontBundle);
  Loc::FontManager::Init(*language);
  if (!Engine::Camera::Main()) {
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    // One world unit per scaled UI unit, as the board is laid out in the main view's units.
    const Engine::Device& device = Engine::Device::Current();
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(device.ScreenHeight() / device.ScaleFactor() / 2.0f);
  }

  GameMode mode = GameMode::ByNumbers;
  auto creation = ResumedCreation(drawing, mode);
  root_ = std::make_shared<UI::UIViewController>();
  UI::UIViewController::SetRootController(root_);
  game_ = std::make_shared<GameViewController>(
      GameViewController::kParamsName, creation, mode,
      [this](GameViewController&, const std::shared_ptr<Creation>&) { root_->Dismiss(true); });
  root_->Present(game_, true);
  std::printf("sparvo: opened %s in %s\n", request.artworkId.c_str(), NameOf(mode));
  std::fflush(stdout);
}

}  // namespace

std::optional<GameMode> ParseOpenMode(const std::string& name) {
  for (const ModeName& m : kModes)
    if (name == m.name) return m.mode;
  return std::nullopt;
}

std::optional<OpenArtworkRequest> TakeOpenArtworkOptions(std::vector<std::string>& args) {
  std::optional<std::string> id, modeName;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--open" && arg != "--mode") {
      rest.push_back(arg);
      continue;
    }
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) throw std::invalid_argument(arg + " needs a value");
    (arg == "--open" ? id : modeName) = args[++i];
  }
  args = std::move(rest);
  if (!id) {
    if (modeName) throw std::invalid_argument("--mode needs --open");
    return std::nullopt;
  }
  OpenArtworkRequest request{*id, std::nullopt};
  if (modeName) {
    request.mode = ParseOpenMode(*modeName);
    if (!request.mode)
      throw std::invalid_argument("--mode must be by-numbers, number-coloring, free, visualize or tutorial, got '" +
                                  *modeName + "'");
  }
  return request;
}

void StartOpeningArtwork(const OpenArtworkRequest& request) {
  Engine::GameObject::Create("Main").AddComponent<ArtworkOpener>().request = request;
}

}  // namespace Velmo::Sparvo
