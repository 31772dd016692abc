/*
 * Carries out start-up steps as static functions that keep no state of their own and act on shared
 * objects of the interface, the configuration and the services. The interface step puts the theme,
 * the parameters and the tab colours in place before it creates the tab bar. The orientation step
 * leaves a lasting subscription that updates the layout configuration and then tells the
 * controllers. The remaining steps report the device's identity and switch on the gyroscope.
 */
#include "shell/root/root_controller.h"

#include <memory>

#include "accounts/contact_form.h"
#include "engine/core/log.h"
#include "engine/input/gyroscope.h"
#include "engine/render/renderer.h"
#include "engine/sdk/analytics_sdk.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/build_config.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/device/screen_orientation_observer.h"
#include "foundation/prefs/player_props.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/remote_config/game_remote_config.h"
#include "shell/root/device_identity.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/tabbar/tab_bar_view.h"
#include "ui/theming/ui_theme_manager.h"
#include "ui/typed_views/param_controller_bank.h"
#include "ui_components/popups/loading_popup.h"

namespace Velmo::Sparvo {

using Utility::DeviceUtility;

void RootController::InitRootController() {
  UI::UIThemeManager::SetStartupTheme(GameRemoteConfig::DefaultTheme());
  UI::ParamControllerBank::LoadUIControllerParamBank();
  AudioManagerExtensions::Play(AudioEventID::MenuLoop, 0.5f, 1);
  const MainConfig& main = Facade::mainConfig();
  // The tints are static members shared by all tab bars, so they are written before the tab bar
  // controller below is created.
  UI::TabBarView::unselectedTextTintColor = main.tabBarUnSelectedTextColor;
  UI::TabBarView::selectedTextTintColor = main.tabBarSelectedTextColor;
  UI::UIViewController::SetRootController(std::make_shared<SparvoTabBarViewController>());
  // Hung from the root canvas once the root controller is set. The high order within the top layer
  // draws it over anything there with a lower one.
  Components::LoadingPopup::CreateInstance(UI::UIViewController::RootCanvas().GetTransform(),
                                           UI::SortingLayerExtensions::GetTopLayer(), kLoadingPopupOrder);
}

void RootController::InitScreenOrientationObserver() {
  auto* observer = Utility::ScreenOrientationObserver::Instance();
  // A missing observer costs only the reaction to rotation; a warning is logged and the caller
  // goes on.
  if (!observer) {
    Engine::Debug::LogWarning("[RootController] No orientation observer in the scene: orientation changes go unheard.");
    return;
  }
  // The orientation handed over is ignored: the device's current one is read instead.
  observer->OnOrientationDidChanged.Subscribe([](DeviceUtility::DeviceOrientation) {
    const DeviceUtility::DeviceOrientation orientation = DeviceUtility::Orientation();
    // The configuration has to change before the controllers are told, or they would lay
    // themselves out with the values of the previous orientation.
    Facade::configIndex().ChangeOrientation(DeviceUtility::DeviceType(), orientation);
    UI::UIViewController::OrientationDidChange();
    // Phones report nothing. Any orientation other than LANDSCAPE is reported as portrait.
    if (DeviceUtility::IsTablet())
      Analytics::VelmoAnalyticsEvents::LogWillRotate(orientation == DeviceUtility::DeviceOrientation::LANDSCAPE
                                                         ? Analytics::VelmoAnalyticsEvents::ScreenOrientation::Landscape
                                                         : Analytics::VelmoAnalyticsEvents::ScreenOrientation::Portrait);
  });
}

void RootController::SendDeviceIdentity() {
  const DeviceIdentity identity = DeviceIdentity::Fetch();
  // The log and the contact form get the identity with its letters as read, while the analytics
  // event gets lower-cased values: a model "X1 Pro" is sent there as "x1 pro".
  Engine::Debug::Log("DeviceIdentity: " + identity.ToString());
  Engine::Sdk::AnalyticsSdk::AddDesignEvent("HW:Session:API:" + Engine::Render::Renderer::Get().GraphicsApiName(), {},
                                            identity.ToCustomFields(true));
  Connect::ContactForm::Initialize(BuildConfig::BaseAPIURL() + "/contact", Engine::Sdk::AnalyticsSdk::GetUserId(),
                          identity.ToString());
}

void RootController::EnableSensors() {
  // Nothing here waits for the approval or tries again, so this has to be called once more after
  // the agreements are accepted.
  if (!PlayerProps::HasValidatedUserAgreements()) {
    Engine::Debug::Log("Chinese User has not validated user agreements. Sensor will be activated after approval.");
    return;
  }
  Engine::Gyroscope& gyroscope = Engine::Gyroscope::Current();
  // A device without a gyroscope is left alone, with no message.
  if (!gyroscope.IsSupported()) return;
  Engine::Debug::Log("System supports Gyroscope. Enabling it.");
  gyroscope.SetEnabled(true);
}

}  // namespace Velmo::Sparvo
