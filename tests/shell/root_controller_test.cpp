// The start-up's root steps: the device identity's rules and its road to analytics and the
// contact form, the gyroscope behind the agreements, the reaction to orientation changes on a
// phone and a tablet, and the root made of the main tab bar with the loading popup over it.
#include <gtest/gtest.h>

#include "accounts/contact_form.h"
#include "engine/platform/android.h"
#include "engine/input/gyroscope.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/sdk/analytics_sdk.h"
#include "foundation/config/build_config.h"
#include "foundation/device/screen_orientation_observer.h"
#include "foundation/prefs/player_props.h"
#include "services/remote_config/game_remote_config.h"
#include "shell/root/device_identity.h"
#include "shell/root/root_controller.h"
#include "tests/services/analytics_recorder.h"
#include "tests/shell/tab_bar_test.h"
#include "ui/theming/customize_id_manager.h"
#include "ui/theming/ui_theme_manager.h"
#include "ui/typed_views/param_controller_bank.h"
#include "ui_components/popups/loading_popup.h"

namespace {

using Testing::Browsing::Language;
using Velmo::Sparvo::DeviceIdentity;
using Velmo::Sparvo::RootController;

// Runs the static steps of the start-up one at a time and checks what each leaves behind in the
// log, the analytics calls, the sensor, the layout configuration or the root controller. The
// identity is tested first as a plain value, then as read from the device and sent on. Many of
// these steps write to state shared by the process, such as the device, the preferences and the
// current tab bar, so tests set what they depend on and several put things back.
TEST(DeviceIdentityTest, ValuesAreTrimmedMissingOnesReadNAAndTheFieldsGoInLowerCase) {
  // Three raw values, the text form, then the lower-case fields. "  Samsung " is trimmed to
  // "Samsung" in the text and becomes "samsung" in the fields. A value that is empty or only
  // spaces becomes NA, which keeps its capitals even in lower case. Letters beyond ASCII are
  // lowered too: "É" gives "é".
  const struct {
    const char *brand, *product, *model;
    const char* text;
    const char *brandField, *productField, *modelField;
  } cases[] = {
      {"  Samsung ", "a52q\t", "SM-A525F", "brand=Samsung, product=a52q, model=SM-A525F", "samsung", "a52q", "sm-a525f"},
      {"Xiaomi", "", "   ", "brand=Xiaomi, product=NA, model=NA", "xiaomi", "NA", "NA"},
      {"ÉCLAIR", "Ölfarbe", "Mi 11", "brand=ÉCLAIR, product=Ölfarbe, model=Mi 11", "éclair", "ölfarbe", "mi 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const DeviceIdentity identity(c.brand, c.product, c.model);
    EXPECT_EQ(identity.ToString(), c.text);
    const Engine::Json::Value lower = identity.ToCustomFields(true);
    // Both sides are written out by the same JSON type, so equal text means the same keys and
    // values.
    EXPECT_EQ(lower.dump(), Engine::Json::Value({{"brand", c.brandField}, {"product", c.productField}, {"model", c.modelField}}).dump());
    // Without lower case the field is the trimmed value as stored.
    EXPECT_EQ(identity.ToCustomFields(false)["brand"], identity.Brand);
  }
}

// Adds the services that the root steps rely on to the tab bar's fixture: customisation, themes
// and the observer of the screen's orientation.
class RootControllerTest : public Testing::Shell::TabBarTest {
 protected:
  RootControllerTest() {
    auto& services = Engine::GameObject::Create("Services");
    services.AddComponent<Velmo::UI::CustomizeIdManager>();
    services.AddComponent<Velmo::UI::UIThemeManager>();
    observer = &services.AddComponent<Velmo::Utility::ScreenOrientationObserver>();
    Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();  // as the root step loads it
  }
  void TurnToLandscape(bool tablet);
  Velmo::Utility::ScreenOrientationObserver* observer = nullptr;
};

// Two kinds of gap: an empty model alone becomes NA, while an exception on reading one field turns
// the whole identity into NA.
TEST_P(RootControllerTest, FetchedIdentityFallsBackToNAWhenTheBuildCannotBeRead) {
  Engine::Device::Current().SetBuild({" Huawei ", "ELS-NX9", ""});
  const DeviceIdentity read = DeviceIdentity::Fetch();
  EXPECT_EQ(read.ToString(), "brand=Huawei, product=ELS-NX9, model=NA");

  // Registering hands back the getter it replaces. It is kept and registered again at the end, so
  // that later tests can read the model.
  auto previous = Engine::Android::RegisterStaticField("android.os.Build", "MODEL", []() -> Engine::Android::JavaValue {
    throw Engine::Android::JavaException("java.lang.SecurityException: no access");
  });
  EXPECT_EQ(DeviceIdentity::Fetch().ToString(), "brand=NA, product=NA, model=NA");
  Engine::Android::RegisterStaticField("android.os.Build", "MODEL", previous);
}

TEST_P(RootControllerTest, DeviceIdentityGoesToTheLogAnalyticsAndTheContactForm) {
  Engine::Device::Current().SetBuild({"Samsung ", "a52q", ""});
  RootController::SendDeviceIdentity();
  EXPECT_TRUE(log.Contains("DeviceIdentity: brand=Samsung, product=a52q, model=NA"));
  // The recorder may hold earlier calls, so the last one is taken as the one just sent.
  const auto calls = Engine::Sdk::AnalyticsSdk::Recorder().CallsNamed("DesignEvent");
  ASSERT_FALSE(calls.empty());
  const auto& event = calls.back();
  EXPECT_EQ(event["event_id"], "HW:Session:API:" + Engine::Render::Renderer::Get().GraphicsApiName());
  // The event carries the lower-case form, while the log line above keeps the capital of
  // "Samsung".
  EXPECT_EQ(event["custom_fields"].dump(), R"({"brand":"samsung","product":"a52q","model":"NA"})");
  EXPECT_TRUE(Velmo::Connect::ContactForm::IsInitialized());
  // The form's state is static and would otherwise still be initialised in the next test.
  Velmo::Connect::ContactForm::Reset();
}

// The sensor goes on only when both conditions hold; each of the first two cases lacks one of
// them.
TEST_P(RootControllerTest, GyroscopeWaitsForTheAgreementsAndADeviceThatHasOne) {
  const struct {
    bool agreed, hasGyroscope, enabled;
    const char* line;
  } cases[] = {
      {false, true, false, "Chinese User has not validated user agreements. Sensor will be activated after approval."},
      {true, false, false, nullptr},
      {true, true, true, "System supports Gyroscope. Enabling it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.agreed) + std::to_string(c.hasGyroscope));
    Velmo::Sparvo::PlayerProps::SetHasValidatedUserAgreements(c.agreed);
    Engine::Device::Current().SetHasGyroscope(c.hasGyroscope);
    // Switched off before each case, so an enabled sensor can only come from the call under test.
    Engine::Gyroscope::Current().SetEnabled(false);
    log.Clear();
    RootController::EnableSensors();
    EXPECT_EQ(Engine::Gyroscope::Current().Enabled(), c.enabled);
    // A null line means that the case makes no claim about the log.
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line));
    }
  }
}

// A device in portrait turned to landscape once the handler is connected.
void RootControllerTest::TurnToLandscape(bool tablet) {
  // Starts in portrait with sizes typical of each kind: 768 by 1024 for a tablet, 360 by 640 for a
  // phone.
  ShowTabBar(tablet ? 768 : 360, tablet ? 1024 : 640);
  RootController::InitScreenOrientationObserver();
  // Recording starts after the tab bar is up, so events from showing it are not mixed with those
  // of the turn.
  Testing::AnalyticsRecorder events;
  int heard = 0;
  auto token = Velmo::UI::UIViewController::OnOrientationDidChange().Subscribe([&] { ++heard; });
  Engine::Device::Current().Rotate(Engine::ScreenOrientation::LandscapeLeft);
  Frames(5);
  // Exactly one notice for one turn: neither missed nor repeated over the five frames.
  EXPECT_EQ(heard, 1);
  // The landscape value of the layout configuration (phone 0.6, tablet 0.5).
  EXPECT_FLOAT_EQ(Velmo::Sparvo::Facade::mainConfig().popupRelativeWidth(typeid(void)), tablet ? 0.5f : 0.6f);
  EXPECT_EQ(events.Has("will_rotate"), tablet);
  if (tablet) {
    EXPECT_EQ(events.last["will_rotate"]["screen_orientation"], "Landscape");
  }
  // The handler refers to a local counter and the event outlives this method, so it must be
  // removed before returning.
  Velmo::UI::UIViewController::OnOrientationDidChange().Unsubscribe(token);
}

TEST_P(RootControllerTest, APhoneTurnedUpdatesTheLayoutAndReportsNothing) { TurnToLandscape(false); }
TEST_P(RootControllerTest, ATabletTurnedUpdatesTheLayoutAndReportsTheRotation) { TurnToLandscape(true); }

TEST_P(RootControllerTest, TheMainTabBarBecomesTheRootUnderTheLoadingPopup) {
  Screen(360, 640);
  Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(true);
  Velmo::Sparvo::GameRemoteConfig::SetDefaultTheme("Dark");  // a first launch takes the remote default
  RootController::InitRootController();
  // The loading popup and the selected tab are looked at once these frames have run.
  Frames(2);
  EXPECT_EQ(Velmo::UI::UIThemeManager::GetCurrentTheme()->Id, "Dark");
  auto root = Velmo::UI::UIViewController::TabBarController();
  // The cast fails for any other kind of tab bar controller, so this checks the type as well as
  // the presence.
  ASSERT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::SparvoTabBarViewController>(root), nullptr);
  EXPECT_EQ(root->SelectedIndex(), 0);
  EXPECT_EQ(Velmo::UI::TabBarView::selectedTextTintColor, Velmo::Sparvo::Facade::mainConfig().tabBarSelectedTextColor);
  auto* popup = Velmo::Components::LoadingPopup::Instance();
  ASSERT_NE(popup, nullptr);
  // The top layer together with the high order is what keeps the popup drawn over the tab bar.
  EXPECT_EQ(popup->_canvas->SortingLayerID(), Engine::SortingLayers::TopLayer());
  EXPECT_EQ(popup->_canvas->SortingOrder(), 5000);
  // The current tab bar controller is held statically; clearing it keeps this one from reaching
  // the next test.
  Velmo::UI::UIViewController::SetTabBarController(nullptr);
}

// Parameterised tests run only once they are given values. One language is enough here, and the
// name function ends each test's name in "en".
INSTANTIATE_TEST_SUITE_P(English, RootControllerTest, ::testing::Values(Language{"en"}),
                         [](const auto&) { return std::string("en"); });

}  // namespace
