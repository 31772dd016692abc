#include "app/startup_scene.h"

#include "data/databases/sparvo_db.h"
#include "engine/core/game_object.h"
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
  camera.AddComponent<Engine::Camera>().SetOrthographicSize(device.ScreenHeight() / device.ScaleFactor() / 2.0f);

  Engine::GameObject& object = Engine::GameObject::Create("Main");
  Engine::DontDestroyOnLoad(object);
  Main& main = object.AddComponent<Main>();
  main.SetScreens(std::move(screens));
  object.AddComponent<DiskCache>();
  object.AddComponent<ImageProvider>();
  object.AddComponent<SparvoDB>();
  object.AddComponent<ThemeEventManager>();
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
  return main;
}

}  // namespace Velmo::Sparvo
