// Headless screenshots of the settings screen on a phone and on a tablet, in English and
// Chinese.
#include <gtest/gtest.h>

#include "engine/io/settings_store.h"
#include "foundation/prefs/player_props.h"
#include "shell/settings/settings_view_controller.h"
#include "tests/shell/consent_screens.h"
#include "tests/ui/theming/shipped_themes.h"

namespace {

class SettingsScreenshotTest : public Testing::Shell::ConsentScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  SettingsScreenshotTest() : ConsentScreenTest(GetParam()) {
    Engine::SettingsStore::DeleteAll();
    themes.Use("Default");
    Velmo::Sparvo::PlayerProps::SetMusic(true);  // one switch on, one off
    Velmo::Sparvo::PlayerProps::SetSounds(false);
  }
  Testing::ShippedThemes themes;
};

// The device is read once per run: one test each.
TEST_P(SettingsScreenshotTest, OnAPhone) {
  Device(Engine::DeviceKind::Phone, 360, 640);
  PresentOverRoot(std::make_shared<Velmo::Sparvo::SettingsViewController>());
  EXPECT_TRUE(MatchesShell("settings_phone"));
}

TEST_P(SettingsScreenshotTest, OnATabletInLandscape) {
  Device(Engine::DeviceKind::Tablet, 1024, 768);
  PresentOverRoot(std::make_shared<Velmo::Sparvo::SettingsViewController>());
  EXPECT_TRUE(MatchesShell("settings_tablet"));
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param == std::string("en") ? "en" : "zh"); });

}  // namespace
