/*
 * Builds the objects the game starts with: the camera, the loading screen unless the caller brings
 * its own screens, the "Main" object with its components, and the destroyer for number texts. They
 * are marked to survive scene loads. MakeStartupScene does this at once and returns the Main
 * component, while MakeStartupSceneOnFirstFrame leaves the call to a short-lived component.
 */
#include "app/startup_scene.h"

#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/io/editor_asset.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/device/device_utility_runner.h"
#include "foundation/device/screen_orientation_observer.h"
#include "foundation/images/disk_cache.h"
#include "foundation/images/image_provider.h"
#include "foundation/network/velmo_network.h"
#include "gems/themes/theme_events.h"
#include "services/aws/aws_manager.h"
#include "services/aws/game_time_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "shell/loading/loading_foreground.h"
#include "shell/notifications/notifications_manager.h"
#include "shell/startup/shell_startup_screens.h"
#include "ui/layout/async_destroyer.h"
#include "ui/theming/customize_id_manager.h"
#include "ui/theming/ui_theme_manager.h"

namespace Velmo::Sparvo {

Main& MakeStartupScene(std::shared_ptr<StartupScreens> screens) {
  // The camera of the scene's world: one world unit per scaled UI unit, as the board is laid out
  // in the main view's units.
  auto& camera = Engine::GameObject::Create("Main Camera");
  Engine::DontDestroyOnLoad(camera);
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({0, 0, -10});
  const Engine::Device& device = Engine::Device::Current();
  // The orthographic size is half the visible height. A screen 2048 pixels high with a scale
  // factor of 2 gives 2048 / 2 / 2 = 512, so the view spans 1024 units from top to bottom.
  camera.AddComponent<Engine::Camera>().SetOrthographicSize(device.ScreenHeight() / device.ScaleFactor() / 2.0f);

  // Every launcher opens the game's own game screen (tests of a launch put another in).
  SparvoLauncherUIViewController::SetGameScreenFactory(nullptr);
  // Screens passed in by the caller replace the loading screen altogether: the template is then
  // not instantiated. Otherwise the template must carry a LoadingForeground, as the component
  // found is dereferenced at once.
  if (!screens) {
    Engine::GameObject& loading = Engine::Templates::Instantiate(LoadingForeground::kTemplate, nullptr);
    Engine::DontDestroyOnLoad(loading);
    screens = std::make_shared<ShellStartupScreens>(*loading.GetComponent<LoadingForeground>());
  }
  Engine::GameObject& object = Engine::GameObject::Create("Main");
  Engine::DontDestroyOnLoad(object);
  Main& main = object.AddComponent<Main>();
  // Main has its screens before this call returns, and so before its sequence starts.
  main.SetScreens(std::move(screens));
  // The components are added within this one call, so their instances are there when Main's
  // sequence begins on the next frame.
  object.AddComponent<NotificationsManager>();
  object.AddComponent<DiskCache>();
  object.AddComponent<ImageProvider>();
  object.AddComponent<SparvoDB>();
  // The list is assigned once AddComponent has returned, so ThemeEventManager cannot rely on it
  // while it is being created.
  object.AddComponent<ThemeEventManager>().EventsList = Engine::EditorAssets::Load<ThemeEventsList>("ThemeEventsList");
  object.AddComponent<UI::UIThemeManager>();
  object.AddComponent<UI::CustomizeIdManager>();
  object.AddComponent<GameRemoteConfig>();
  object.AddComponent<Analytics::AWSManager>();
  object.AddComponent<Analytics::GameTimeManager>();
  object.AddComponent<AssetBundle::AssetBundleManager>();
  object.AddComponent<Audio::AudioManager>();
  object.AddComponent<Utility::DeviceUtilityRunner>();
  object.AddComponent<Utility::ScreenOrientationObserver>();
  object.AddComponent<Network::VelmoNetwork>();
  // The one destroyer of the scene, to which the game screen hands its number texts as it goes.
  Engine::GameObject& destroyer = Engine::GameObject::Create("AsyncDestroyer");
  Engine::DontDestroyOnLoad(destroyer);
  destroyer.AddComponent<Components::AsyncDestroyer>();
  return main;
}

namespace {

class StartupSceneMaker final : public Engine::Component {
 public:
  void Start() override {
    MakeStartupScene();
    // Removes only the maker's own object; the scene it made consists of separate objects and
    // stays.
    Engine::Destroy(GetGameObject());
  }
};

}  // namespace

void MakeStartupSceneOnFirstFrame() { Engine::GameObject::Create("StartupSceneMaker").AddComponent<StartupSceneMaker>(); }

}  // namespace Velmo::Sparvo
