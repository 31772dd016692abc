/*
 * Builds the small world in which a launch runs: temporary folders, a loopback server with two
 * artwork packages, the start-up services, and two tabs with the launcher on the first. Tests
 * damage or restore the served copies, stop and restart the server, then pump frames with Until
 * and look at what the launcher presents. Input goes through real taps at screen positions, so
 * anything lying over the grid shows up as a tap that does not arrive. The order of the
 * constructor matters, since URLs need the server's port and the popups need the root canvas.
 */
#include "tests/browsing/launcher_test_support.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "browsing/popups/result_message_popup_view_controller.h"
#include "browsing/previews/preview_utils.h"
#include "data/models/serialized_models.h"
#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/device/device_utility_runner.h"
#include "foundation/images/image_provider.h"
#include "foundation/network/velmo_network.h"
#include "foundation/prefs/player_props.h"
#include "foundation/prefs/secured_prefs.h"
#include "services/ads/ad_controller.h"
#include "services/ads/csj_controller.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/browsing/browsing_screenshots.h"
#include "ui/buttons/loading_ring.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/layout/rect_extensions.h"
#include "ui_components/popups/loading_popup.h"

namespace Testing::Launcher {
namespace {

namespace fs = std::filesystem;
using Velmo::Sparvo::SparvoLauncherUIViewController;

// Works on the world rectangle, so the result can be tapped directly: a frame at x 140 that is 120
// wide gives 140 + 60 = 200.
Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The second tab.
class OtherTab : public Velmo::UI::UIViewController, public Velmo::UI::ITabBarControllable {
 public:
  std::string TabBarItemLabel() override { return "other"; }
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return nullptr; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return nullptr; }
  void TabBarOnClickAction() override {}
};

}  // namespace

// Records what the launcher hands over and does no more than that. animated turns true when the
// launcher runs the show animation, which is how tests tell an animated opening from a direct one.
GameScreen::GameScreen(std::shared_ptr<Velmo::Sparvo::Creation> creation, Velmo::Sparvo::GameMode mode,
                       Velmo::Sparvo::GameViewControllerQuitCallback quit)
    : creation(std::move(creation)), mode(mode), quit(std::move(quit)) {
  showAnimation = [this](Callback done) {
    animated = true;
    // Still runs the default animation and passes done on to it, so the presentation can complete.
    DefaultShowAnimation(std::move(done));
  };
}

// Puts one counting button in the middle of the launcher as its grid. It serves both as the place
// for the loading ring and as the target that shows whether touches get through.
void TestLauncher::ViewDidLoad() {
  // The base goes first, as the button is placed inside the view.
  SparvoLauncherUIViewController::ViewDidLoad();
  Engine::GameObject& object = Engine::Templates::Instantiate("VelmoButton", &MainView().RectFrame());
  auto& rect = Engine::UI::RequireRectTransform(object);
  rect.SetSizeDelta({120, 48});
  rect.SetAnchoredPosition({0, 0});
  button = object.GetComponent<Velmo::UI::VelmoButton>();
  button->OnClick.Subscribe([this] { ++clicks; });
}

// Paths and settings are redirected before any service is created, so that what the services read
// and write lands in this test's own folder.
LauncherTest::LauncherTest() {
  Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  Engine::Paths::SetPackaged(BuiltPackagedDir());
  Engine::Paths::SetPersistent(persistent_.Path());
  Engine::SettingsStore::UseFile(persistent_.Path() / "settings.json");
  Velmo::Sparvo::DataSources::Reset();
  Browsing::InstallBrowsingFonts("en");
  Engine::Render::Renderer::Get().CreateHeadless(400, 800);

  // The content server over a few of the built packages.
  fs::create_directories(served_.Path() / "modelsV2");
  const fs::path built = BuiltPackagedDir() / "ContentServer";
  fs::copy_file(built / "ping.txt", served_.Path() / "ping.txt");
  fs::create_directories(served_.Path() / "previews");
  // These two are the packages a test can download; other artworks have to come from the offline
  // data or be added with Serve.
  for (const std::string id : {"fox_001", "cat_001"}) {
    fs::copy_file(built / "modelsV2" / (id + ".json"), served_.Path() / "modelsV2" / (id + ".json"));
    fs::copy_file(built / "previews" / (id + ".jpg"), served_.Path() / "previews" / (id + ".jpg"));
  }
  server_ = std::make_unique<ContentServer::Server>(served_.Path());
  // Port 0 lets the system pick a free one. The chosen port is kept, because the URLs below
  // contain it and a restarted server must listen on it again.
  port_ = server_->Start(0);
  const std::string base = "http://127.0.0.1:" + std::to_string(port_);
  Velmo::Sparvo::PlayerProps::SetBaseURLForAsset(base);
  // The probe asks the same server as the downloads, so StopServer also takes away the internet
  // access that DeviceUtility reports.
  Velmo::Utility::DeviceUtility::SetConnectivityProbeURL(base + "/ping.txt");

  // The services a launch meets, as the start-up makes them.
  auto& main = Engine::GameObject::Create("Main");
  auto& bundles = main.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  auto& db = main.AddComponent<Velmo::Sparvo::SparvoDB>();
  main.AddComponent<Velmo::Sparvo::GameRemoteConfig>();
  main.AddComponent<Velmo::Network::VelmoNetwork>();
  main.AddComponent<Velmo::Utility::DeviceUtilityRunner>();
  main.AddComponent<Velmo::Sparvo::ImageProvider>();
  auto& audio = main.AddComponent<Velmo::Audio::AudioManager>();
  auto setup = db.StartRoutine(db.Setup());
  bundles.StartRoutine(Velmo::Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle());
  // Runs frames until the database setup has finished, twenty at most. The same frames drive the
  // audio bundle's load, which is why the audio is initialised after them.
  for (int i = 0; i < 20 && setup.IsRunning(); ++i) Frame();
  audio.Init();
  Velmo::Audio::AudioManager::Play("MenuLoop");
  menu = audio.FindPlayer("MenuLoop");

  tabs = std::make_shared<Velmo::UI::TabBarViewController>();
  Velmo::UI::UIViewController::SetRootController(tabs);
  launcher = std::make_shared<TestLauncher>();
  // The order fixes the indices tests use: the launcher is tab 0, the other tab is 1.
  tabs->AddController(launcher);
  tabs->AddController(std::make_shared<OtherTab>());
  tabs->SetSelectedIndex(0);
  // Needs the root canvas, so it comes after SetRootController.
  Velmo::Components::LoadingPopup::CreateInstance(Velmo::UI::UIViewController::RootCanvas().GetTransform(),
                                                  Velmo::UI::SortingLayerExtensions::GetTopLayer(), 5000);
  // Replaces the real game screen and keeps each one built in games, so tests can count openings
  // even after a screen has been dismissed. The factory captures the fixture and must be cleared
  // before it dies.
  SparvoLauncherUIViewController::SetGameScreenFactory(
      [this](const std::string& params, const std::shared_ptr<Velmo::Sparvo::Creation>& creation,
             Velmo::Sparvo::GameMode mode, Velmo::Sparvo::GameViewControllerQuitCallback quit) {
        EXPECT_EQ(params, "GameViewControllerParams");
        auto game = std::make_shared<GameScreen>(creation, mode, std::move(quit));
        games.push_back(game);
        return game;
      });
  fox = Velmo::Sparvo::Drawing::Get("fox_001");
  cat = Velmo::Sparvo::Drawing::Get("cat_001");
  // Launches are meant to start online, so this waits for the first successful probe.
  Until([] { return Velmo::Utility::DeviceUtility::InternetAccess(); });
}

// The factory goes first because it points at this fixture. The controllers are released before
// the server stops and before the paths return to their defaults.
LauncherTest::~LauncherTest() {
  SparvoLauncherUIViewController::SetGameScreenFactory(nullptr);
  launcher.reset();
  tabs.reset();
  if (server_) server_->Stop();
  Velmo::Sparvo::DataSources::Reset();
  Engine::SettingsStore::UseFile();
  Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  Engine::Paths::Reset();
}

// Tests the condition before each frame and once more after the last: a limit of 3 means up to
// four tests and three frames. The short real sleep gives the server time to answer, which engine
// time alone would not do.
bool LauncherTest::Until(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frame();
  }
  return condition();
}

// Sets the outcomes before the SDK starts, since the first ads are loaded during start-up and
// would otherwise use the old ones. Without firstInterstitialAtOnce the local state is not
// initialised, and the first interstitial is refused by its cool-down.
void LauncherTest::StartAds(Engine::Sdk::AdOutcome rewarded, Engine::Sdk::AdOutcome interstitial,
                            bool firstInterstitialAtOnce) {
  using Velmo::Sparvo::AdController;
  Engine::Sdk::AdSdk::Controls().rewarded.outcome = rewarded;
  Engine::Sdk::AdSdk::Controls().interstitial.outcome = interstitial;
  auto& csj = Engine::GameObject::Create("Ads").AddComponent<Velmo::Sparvo::CSJController>();
  if (firstInterstitialAtOnce) AdController::Instance().InitializeLocal();
  // The controller becomes the mediation once the SDK reports that it is ready, which is why the
  // frames below are needed.
  csj.InitializeSdk(&AdController::Instance(), true, [&csj] { AdController::Instance().SetMediation(&csj); });
  Seconds(2);  // the first ads are loaded
}

// Uses a third artwork, so that the fox and the cat stay unplayed.
void LauncherTest::PlayedBefore() {
  auto level = Velmo::Sparvo::Drawing::Get("dog_001")->GetFirstByNumbers();
  auto creation = Velmo::Sparvo::Creation::Create(level);
  creation->progress = "1";
  creation->Save();
}

// Deletes the served copy; the built one stays, and RestorePackage copies it back.
void LauncherTest::RemovePackage(const std::string& id) { fs::remove(served_.Path() / "modelsV2" / (id + ".json")); }

void LauncherTest::RestorePackage(const std::string& id) {
  const std::string file = id + ".json";
  // Overwrites, so it repairs a damaged file as well as a missing one.
  fs::copy_file(BuiltPackagedDir() / "ContentServer" / "modelsV2" / file, served_.Path() / "modelsV2" / file,
                fs::copy_options::overwrite_existing);
}

void LauncherTest::TruncatePackage(const std::string& id) {
  const fs::path file = served_.Path() / "modelsV2" / (id + ".json");
  const std::string text = Engine::Files::ReadAllText(file.string());
  // Keeps the first half, rounded down: 1001 bytes become 500. The text ends midway and no longer
  // parses as a whole package.
  Engine::Files::WriteAllText(file.string(), text.substr(0, text.size() / 2));
}

// Goes through the model class and back, so the result is still well-formed and fails when it is
// applied, not when it is parsed.
void LauncherTest::BreakPackage(const std::string& id) {
  const fs::path file = served_.Path() / "modelsV2" / (id + ".json");
  Velmo::Sparvo::SerializedModels package = Velmo::Sparvo::SerializedModels::FromJson(Engine::Files::ReadAllText(file.string()));
  package.colorModels.clear();  // no level can be coloured
  Engine::Files::WriteAllText(file.string(), package.ToJson());
}

// Saves the fox picture whatever the creation shows. The span points into the local string, which
// lives until the call returns.
void LauncherTest::WritePreview(const Velmo::Sparvo::Creation& creation) {
  const std::string jpeg = Engine::Files::ReadAllText((BuiltPackagedDir() / "ContentServer" / "previews" / "fox_001.jpg").string());
  Velmo::Sparvo::PreviewUtils::SavePreview(creation, std::span(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()));
}

void LauncherTest::Serve(const std::string& path) {
  // copy_file does not make missing folders, so the parents are created first.
  fs::create_directories((served_.Path() / path).parent_path());
  fs::copy_file(BuiltPackagedDir() / "ContentServer" / path, served_.Path() / path, fs::copy_options::overwrite_existing);
}

void LauncherTest::StopServer() { server_->Stop(); }

// A new server over the same folder, so packages changed while it was down are served as they are
// now. It must get the old port back, or the URLs already handed out would lead nowhere.
void LauncherTest::RestartServer() {
  server_ = std::make_unique<ContentServer::Server>(served_.Path());
  ASSERT_EQ(server_->Start(port_), port_);
}

std::string LauncherTest::CacheFile(const std::string& id) const { return Velmo::Sparvo::SerializedModels::GetCacheFileName(id); }

// Draws on the launcher's button, the same one RingTurns looks at, and counts its own starts and
// stops. Take a new one per launch to count from zero.
std::shared_ptr<CountingIndicator> LauncherTest::Indicator() { return std::make_shared<CountingIndicator>(*launcher->button); }

// Null when nothing is presented, and also when something else is, such as the error popup.
std::shared_ptr<GameScreen> LauncherTest::Game() const {
  return std::dynamic_pointer_cast<GameScreen>(launcher->presentedViewController());
}

bool LauncherTest::ErrorPopupShown() const {
  return std::dynamic_pointer_cast<Velmo::Sparvo::ResultMessagePopupViewController>(launcher->presentedViewController()) !=
         nullptr;
}

// Taps the button's position and does not call its handler, so the tap fails if anything lies over
// the popup. The second afterwards lets the retry and the dismissal get under way.
void LauncherTest::PressErrorButton() {
  auto popup = std::dynamic_pointer_cast<Velmo::Sparvo::ResultMessagePopupViewController>(launcher->presentedViewController());
  ASSERT_NE(popup, nullptr);
  Tap(Centre(popup->View()->button->GetRectFrame()));
  Seconds(1);
}

void LauncherTest::TapErrorBackdrop() {
  Tap(Px(100, 20));
  Seconds(1);
}

void LauncherTest::TapOn(const Velmo::UI::RectFrame& rect) { Tap(Centre(rect)); }

// Needs exactly one more click: a covered button leaves the count unchanged, and a tap delivered
// twice would fail too.
bool LauncherTest::TouchReachesTheGrid() {
  const int before = launcher->clicks;
  Tap(Centre(launcher->button->GetRectFrame()));
  Seconds(0.5);
  return launcher->clicks == before + 1;
}

// An animating ring under an inactive object is not visible, so it does not count as turning.
bool LauncherTest::RingTurns() const {
  auto* ring = launcher->button->LoadingRingComponent();
  return ring && ring->IsAnimating() && ring->GetGameObject().ActiveInHierarchy();
}

// A launch pauses the menu loop for a video, so a player left paused means the music was not given
// back. A missing player counts as silence.
bool LauncherTest::MenuMusicPlays() const { return menu && !menu->IsPaused(); }

}  // namespace Testing::Launcher
